// The primitive meshes: closed, consistently wound outward (face culling relies on it), sized
// as documented, and merged with their offsets.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/render/MeshFactory.h"

using namespace pw;

namespace {

Vec3 RightHandedCross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Every triangle's winding agrees with its vertices' normals, and every index is in range.
void ExpectWellFormed(const Mesh& m, const char* name) {
    ASSERT_GT(m.triangleCount(), 0) << name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << name;
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << name;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
        Vec3 face = RightHandedCross(b.position - a.position, c.position - a.position);
        ASSERT_GT(Vec3::Dot(face, a.normal + b.normal + c.normal), 0) << name << " triangle " << t / 3 << " faces inward";
    }
    for (const MeshVertex& v : m.vertices) ASSERT_NEAR(v.normal.Magnitude(), 1.0f, 1e-4f) << name;
}

struct Case {
    const char* name;
    MeshKind kind;
    Vec3 size;  // extent of the bounds
};

TEST(MeshFactory, UnitPrimitivesAreWoundOutwardAndSizedAsDocumented) {
    const std::array<Case, 7> cases{Case{"box", MeshKind::Box, {1, 1, 1}},
                                    Case{"rounded box", MeshKind::RoundedBox, {1, 1, 1}},
                                    Case{"sphere", MeshKind::Sphere, {1, 1, 1}},
                                    Case{"cylinder", MeshKind::Cylinder, {1, 1, 1}},
                                    Case{"capsule", MeshKind::Capsule, {1, 2, 1}},
                                    Case{"cone", MeshKind::Cone, {1, 1, 1}},
                                    Case{"plane", MeshKind::Plane, {1, 0, 1}}};
    for (const Case& c : cases) {
        auto m = MeshFactory::Unit(c.kind);
        ExpectWellFormed(*m, c.name);
        EXPECT_EQ(m->kind(), c.kind) << c.name;
        Vec3 extent = m->boundsMax() - m->boundsMin();
        EXPECT_NEAR(extent.x, c.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(extent.y, c.size.y, 1e-3f) << c.name;
        EXPECT_NEAR(extent.z, c.size.z, 1e-3f) << c.name;
        Vec3 centre = (m->boundsMax() + m->boundsMin()) * 0.5f;
        EXPECT_NEAR(centre.Magnitude(), 0.0f, 1e-3f) << c.name << " is centred";
    }
}

TEST(MeshFactory, RoundedBoxKeepsItsSizeWhateverTheRadius) {
    for (float r : {0.0f, 0.1f, 0.5f, 2.0f}) {
        auto m = MeshFactory::RoundedBox({2, 1, 3}, r, 4);
        ExpectWellFormed(*m, "rounded box");
        Vec3 extent = m->boundsMax() - m->boundsMin();
        EXPECT_NEAR(extent.x, 2, 1e-3f);
        EXPECT_NEAR(extent.y, 1, 1e-3f);
        EXPECT_NEAR(extent.z, 3, 1e-3f);
    }
}

TEST(MeshFactory, MergePlacesPartsAndKeepsMirroredPartsOutward) {
    auto sphere = MeshFactory::Unit(MeshKind::Sphere);
    auto box = MeshFactory::Unit(MeshKind::Box);
    std::array<MeshPart, 3> parts{MeshPart{sphere, {0, 2, 0}},
                                  MeshPart{box, {3, 0, 0}, AngleAxis(45, Vec3::Up()), {1, 2, 1}},
                                  MeshPart{box, {-3, 0, 0}, QuatIdentity(), {-1, 1, 1}}};
    auto m = MeshFactory::Merge(parts);
    EXPECT_EQ(m->kind(), MeshKind::Merged);
    EXPECT_EQ(m->vertices.size(), sphere->vertices.size() + 2 * box->vertices.size());
    EXPECT_EQ(m->indices.size(), sphere->indices.size() + 2 * box->indices.size());
    ExpectWellFormed(*m, "merged");
    EXPECT_NEAR(m->boundsMax().y, 2.5f, 1e-3f);
    EXPECT_NEAR(m->boundsMin().y, -1.0f, 1e-3f);  // the stretched box
    EXPECT_NEAR(m->boundsMin().x, -3.5f, 1e-3f);
}

TEST(MeshFactory, EveryMeshHasItsOwnId) {
    auto a = MeshFactory::Box(), b = MeshFactory::Box();
    EXPECT_NE(a->id(), b->id());
    EXPECT_EQ(MeshFactory::Unit(MeshKind::Box)->id(), MeshFactory::Unit(MeshKind::Box)->id());
}

}  // namespace
