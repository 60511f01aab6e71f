// The primitive meshes: closed, consistently wound outward (face culling relies on it), sized
// as documented, merged with their offsets, and their coarser stand-ins: fewer triangles, the
// same size, and never further from the ideal shape than the error they claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/render/MeshFactory.h"

using namespace pw;

namespace {

Vec3 RightHandedCross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Every triangle's winding agrees with its vertices' normals, and every index is in range.
void ExpectWellFormed(const Mesh& m, const char* name) {
    // A fatal failure leaves only this helper, and the calling test goes on with its own checks.
    ASSERT_GT(m.triangleCount(), 0) << name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << name;
    // Must come before the loop below, which uses the indices to look up vertices. The multiple of
    // three checked above likewise keeps t + 2 in range.
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << name;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
        Vec3 face = RightHandedCross(b.position - a.position, c.position - a.position);
        // Corners (0,0,0), (0,0,1), (1,0,0) give the cross product (0,1,0), so in that order they
        // face up; swapping the last two gives (0,-1,0). The summed normals stand for the face's
        // outward direction. The comparison is strict, so a triangle without area, whose cross
        // product is zero, fails as well.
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
    // The capsule is twice as tall as it is wide, and the plane has no thickness, hence its
    // expected height of 0.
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
        // One magnitude covers the three axes: a shift along any of them makes it positive.
        Vec3 centre = (m->boundsMax() + m->boundsMin()) * 0.5f;
        EXPECT_NEAR(centre.Magnitude(), 0.0f, 1e-3f) << c.name << " is centred";
    }
}

TEST(MeshFactory, RoundedBoxKeepsItsSizeWhateverTheRadius) {
    // The radii run from sharp corners to the impossible: 0.5 is exactly half the shortest side,
    // and 2 is more than half of even the longest, so an oversized radius must not make the box
    // grow.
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
    // The mirrored box has a scale of -1 on x, which turns its triangles inside out unless the
    // merge also reverses their order. ExpectWellFormed below would catch that, or normals left
    // unmirrored.
    std::array<MeshPart, 3> parts{MeshPart{sphere, {0, 2, 0}},
                                  MeshPart{box, {3, 0, 0}, AngleAxis(45, Vec3::Up()), {1, 2, 1}},
                                  MeshPart{box, {-3, 0, 0}, QuatIdentity(), {-1, 1, 1}}};
    auto m = MeshFactory::Merge(parts);
    EXPECT_EQ(m->kind(), MeshKind::Merged);
    // The exact sums show that no part's vertices are dropped or shared with another part's.
    EXPECT_EQ(m->vertices.size(), sphere->vertices.size() + 2 * box->vertices.size());
    EXPECT_EQ(m->indices.size(), sphere->indices.size() + 2 * box->indices.size());
    ExpectWellFormed(*m, "merged");
    // The sphere of radius 0.5 centred at y = 2 reaches 2.5.
    EXPECT_NEAR(m->boundsMax().y, 2.5f, 1e-3f);
    EXPECT_NEAR(m->boundsMin().y, -1.0f, 1e-3f);  // the stretched box
    // The mirrored unit box centred at x = -3 spans -3.5 to -2.5.
    EXPECT_NEAR(m->boundsMin().x, -3.5f, 1e-3f);
}

// How far a point lies outside (positive) or inside the ideal shape of a unit primitive: a
// rounded shape is the points at its radius from a core (a point, a segment, a box).
float DistanceToCore(const Vec3& p, const Vec3& coreHalf) {
    // Clamping each axis gives the nearest point of the core, and a half extent of 0 flattens that
    // axis. For the capsule's core {0, 0.5, 0}, the top point (0, 1, 0) clamps to (0, 0.5, 0): the
    // distance is 0.5, the capsule's radius. Any point inside the core gives 0.
    const Vec3 q{std::clamp(p.x, -coreHalf.x, coreHalf.x), std::clamp(p.y, -coreHalf.y, coreHalf.y),
                 std::clamp(p.z, -coreHalf.z, coreHalf.z)};
    return (p - q).Magnitude();
}

struct Curved {
    const char* name;
    MeshKind kind;
    std::function<float(const Vec3&)> outside;  // signed distance from the ideal surface, where it is curved
    std::function<bool(const Vec3&)> onCurve;   // whether a point lies on the curved part
};

TEST(MeshFactory, CoarserStandInsKeepTheShapeWithinTheirClaimedError) {
    const float r = 0.15f;  // the unit rounded box's corner radius
    // The rounded box's core has half extents of 0.5 - 0.15 = 0.35, so flat faces measure 0 too:
    // (0.5, 0, 0) is 0.15 from the core. The cylinder and cone functions know only the distance
    // from the axis, so onCurve keeps them to the rims; a cap's centre would otherwise read as 0.5
    // too deep.
    const std::array<Curved, 5> cases{
        Curved{"sphere", MeshKind::Sphere, [](const Vec3& p) { return p.Magnitude() - 0.5f; }, [](const Vec3&) { return true; }},
        Curved{"capsule", MeshKind::Capsule, [](const Vec3& p) { return DistanceToCore(p, {0, 0.5f, 0}) - 0.5f; },
               [](const Vec3&) { return true; }},
        Curved{"rounded box", MeshKind::RoundedBox,
               [r](const Vec3& p) { return DistanceToCore(p, Vec3::One() * (0.5f - r)) - r; }, [](const Vec3&) { return true; }},
        Curved{"cylinder", MeshKind::Cylinder, [](const Vec3& p) { return std::hypot(p.x, p.z) - 0.5f; },
               [](const Vec3& p) { return std::abs(p.y) > 0.49f && std::hypot(p.x, p.z) > 0.2f; }},
        Curved{"cone", MeshKind::Cone, [](const Vec3& p) { return std::hypot(p.x, p.z) - 0.5f; },
               [](const Vec3& p) { return p.y < -0.49f && std::hypot(p.x, p.z) > 0.2f; }},
    };
    for (const Curved& c : cases) {
        const auto fine = MeshFactory::Unit(c.kind);
        int levels = 0;
        // The count includes the finest mesh itself.
        for (auto m = fine; m; m = m->coarser, ++levels) {
            SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(levels));
            ExpectWellFormed(*m, c.name);
            EXPECT_EQ(m->kind(), c.kind);
            EXPECT_TRUE(m->closed);
            EXPECT_NEAR((m->boundsMax() - m->boundsMin() - (fine->boundsMax() - fine->boundsMin())).Magnitude(), 0, 1e-3f)
                << "every level keeps the size";
            // The last level has nothing to compare with. Before it, both orders are strict, so a
            // level that saves no triangles or claims no greater error fails.
            if (m->coarser) {
                EXPECT_LT(m->coarser->triangleCount(), m->triangleCount());
                EXPECT_GT(m->coarser->shapeError, m->shapeError);
            }
            // Vertices lie on the shape; the deepest point between two of them on the curve (an
            // edge's or a quad's diagonal's middle) stays within the claimed error of it, and the
            // claim is not loose.
            for (const MeshVertex& v : m->vertices)
                if (c.onCurve(v.position)) ASSERT_NEAR(c.outside(v.position), 0, 1e-4f);
            // Starts at 0 and takes the negated distance, so only middles inside the ideal shape
            // count.
            float deepest = 0;
            for (size_t t = 0; t < m->indices.size(); t += 3)
                for (size_t k = 0; k < 3; ++k) {
                    const Vec3 a = m->vertices[m->indices[t + k]].position;
                    const Vec3 b = m->vertices[m->indices[t + (k + 1) % 3]].position;
                    // Two rim points 60 degrees apart at radius 0.5 have their middle at 0.5 * cos
                    // 30 = 0.433, about 0.067 deep. A diagonal on a cylinder's side, from one rim
                    // to the other, has the same depth as the rim edge spanning the same angle.
                    if (c.onCurve(a) && c.onCurve(b)) deepest = std::max(deepest, -c.outside((a + b) * 0.5f));
                }
            EXPECT_LE(deepest, m->shapeError * 1.01f + 1e-5f);
            // An exaggerated claim would keep a level from being picked where it is good enough.
            EXPECT_GE(deepest, m->shapeError * 0.5f);
        }
        EXPECT_GE(levels, c.kind == MeshKind::RoundedBox ? 2 : 3) << c.name;
        EXPECT_LE(Mesh::Coarsest(fine, 1)->triangleCount(), fine->triangleCount() / 2) << c.name << " coarsest is far lighter";
    }
}

TEST(MeshFactory, ALongRoundedBoxBuiltToSizeStandsInWhereAStretchedUnitOneCannot) {
    const Vec3 size{0.2f, 0.28f, 12};
    const auto bar = MeshFactory::RoundedBoxLevels(size, 0.035f);
    ASSERT_TRUE(bar->coarser);
    for (auto m = bar; m; m = m->coarser) {
        ExpectWellFormed(*m, "rounded bar");
        // Each end of an axis may fall short by the level's error, so the whole extent may lose
        // twice that.
        const Vec3 shrink = size - (m->boundsMax() - m->boundsMin());
        for (float axis : {shrink.x, shrink.y, shrink.z})
            EXPECT_NEAR(axis, 0, 2 * m->shapeError + 1e-4f) << "every level keeps the size within its error";
        if (m->coarser) {
            EXPECT_LT(m->coarser->triangleCount(), m->triangleCount());
            EXPECT_GT(m->coarser->shapeError, m->shapeError);
        }
    }
    // Six faces of two triangles each.
    EXPECT_EQ(bar->coarser->coarser->triangleCount(), 12) << "a plain box last";
    // The renderer divides what a pixel allows by the largest stretch: 12 for the unit box made that long.
    const float allowed = 0.01f;
    // The bar is already at its real size, so the allowance applies undivided: the second level
    // fits within 0.01 and the plain box does not.
    EXPECT_EQ(Mesh::Coarsest(bar, allowed), bar->coarser);
    const auto unit = MeshFactory::Unit(MeshKind::RoundedBox);
    EXPECT_EQ(Mesh::Coarsest(unit, allowed / size.z), unit);
}

TEST(MeshFactory, CoarsestPicksTheLastLevelWithinTheAllowedError) {
    const auto sphere = MeshFactory::Unit(MeshKind::Sphere);
    const auto& second = sphere->coarser;
    struct Case {
        float allowed;
        const Mesh* picked;
    };
    // An allowance of 0 still gives the finest mesh, not null. An allowance equal to a level's
    // error admits that level, and one halfway to the next error does not admit the next. The null
    // in the last row means the end of the chain.
    const std::array<Case, 5> cases{{{0, sphere.get()},
                                     {sphere->shapeError, sphere.get()},
                                     {second->shapeError, second.get()},
                                     {(second->shapeError + second->coarser->shapeError) / 2, second.get()},
                                     {1e9f, nullptr}}};
    for (const Case& c : cases) {
        // The raw pointer stays valid after the temporary is gone because sphere owns the chain.
        const Mesh* got = Mesh::Coarsest(sphere, c.allowed).get();
        if (c.picked) EXPECT_EQ(got, c.picked) << c.allowed;
        else EXPECT_FALSE(got->coarser) << "anything goes: the coarsest level";
    }
    EXPECT_EQ(Mesh::Coarsest(MeshFactory::Unit(MeshKind::Box), 1e9f), MeshFactory::Unit(MeshKind::Box)) << "no stand-ins";
}

TEST(MeshFactory, MergedMeshStandsInWithItsPartsStandIns) {
    auto sphere = MeshFactory::Unit(MeshKind::Sphere);
    auto box = MeshFactory::Unit(MeshKind::Box);
    std::array<MeshPart, 2> parts{MeshPart{sphere, {0, 2, 0}, QuatIdentity(), {3, 1, 1}}, MeshPart{box, {3, 0, 0}}};
    auto m = MeshFactory::Merge(parts);
    EXPECT_TRUE(m->closed);
    // The error grows with the largest stretch, here 3 on x, not with the average of the three.
    EXPECT_NEAR(m->shapeError, sphere->shapeError * 3, 1e-6f) << "the stretched sphere strays three times as far";
    ASSERT_TRUE(m->coarser);
    EXPECT_EQ(m->coarser->triangleCount(), sphere->coarser->triangleCount() + box->triangleCount());
    EXPECT_NEAR(m->coarser->shapeError, sphere->coarser->shapeError * 3, 1e-6f);
    EXPECT_NEAR(m->coarser->boundsMax().y, m->boundsMax().y, 1e-4f);
    int levels = 0;
    for (std::shared_ptr<const Mesh> l = m; l; l = l->coarser) ++levels;
    int sphereLevels = 0;
    for (auto l = sphere; l; l = l->coarser) ++sphereLevels;
    // The merged chain is as long as the sphere's; a part whose own chain has ended does not cut
    // it short.
    EXPECT_EQ(levels, sphereLevels);

    std::array<MeshPart, 2> open{MeshPart{box}, MeshPart{MeshFactory::Unit(MeshKind::Plane), {0, 1, 0}}};
    // One open part is enough to make the whole merge open, though the box is closed.
    EXPECT_FALSE(MeshFactory::Merge(open)->closed) << "a plane has a back";
    EXPECT_FALSE(MeshFactory::Merge(open)->coarser);
}

TEST(MeshFactory, EveryMeshHasItsOwnId) {
    // Box builds a new mesh on each call, while Unit hands out one shared mesh per kind, so its id
    // repeats.
    auto a = MeshFactory::Box(), b = MeshFactory::Box();
    EXPECT_NE(a->id(), b->id());
    EXPECT_EQ(MeshFactory::Unit(MeshKind::Box)->id(), MeshFactory::Unit(MeshKind::Box)->id());
}

}  // namespace
