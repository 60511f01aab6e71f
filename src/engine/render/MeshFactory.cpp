#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace pw {
namespace {

constexpr float kPi = 3.14159265358979f;

// Appends vertices and triangles; every triangle is wound so that its right-handed cross
// product points along its vertices' normals, which the renderer's face culling relies on.
class Builder {
public:
    explicit Builder(Mesh& m) : mesh_(m) {}

    uint32_t Vertex(const Vec3& p, const Vec3& n) {
        mesh_.vertices.push_back({p, n.Normalized()});
        return uint32_t(mesh_.vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& v = mesh_.vertices;
        Vec3 pa = v[a].position, pb = v[b].position, pc = v[c].position;
        Vec3 rhCross = RightHandedCross(pb - pa, pc - pa);
        if (rhCross.SqrMagnitude() < 1e-14f) return;  // degenerate (a pole): nothing to draw
        Vec3 n = v[a].normal + v[b].normal + v[c].normal;
        if (Vec3::Dot(rhCross, n) < 0) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    static Vec3 RightHandedCross(const Vec3& x, const Vec3& y) {
        return {x.y * y.z - x.z * y.y, x.z * y.x - x.x * y.z, x.x * y.y - x.y * y.x};
    }

private:
    Mesh& mesh_;
};

// A grid of rows x cols vertices from a position/normal function, stitched into quads.
template <class Fn>
void Grid(Builder& b, int rows, int cols, Fn&& at) {
    std::vector<uint32_t> idx(size_t(rows * cols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            auto [p, n] = at(r, c);
            idx[size_t(r * cols + c)] = b.Vertex(p, n);
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c)
            b.Quad(idx[size_t(r * cols + c)], idx[size_t(r * cols + c + 1)], idx[size_t((r + 1) * cols + c + 1)],
                   idx[size_t((r + 1) * cols + c)]);
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, float shapeError = 0, bool closed = true) {
    m->RecalculateBounds();
    m->shapeError = shapeError;
    m->closed = closed;
    return m;
}

// How far a chord across `angle` radians of a circle of radius r dips below the arc.
float Sagitta(float r, float angle) { return r * (1 - std::cos(angle / 2)); }

// The same kind of shape from fine to coarse, each level holding the next as its stand-in.
std::shared_ptr<const Mesh> Chain(std::initializer_list<std::shared_ptr<Mesh>> levels) {
    std::shared_ptr<Mesh> next;
    for (auto it = std::rbegin(levels); it != std::rend(levels); ++it) {
        (*it)->coarser = next;
        next = *it;
    }
    return next;
}

// A flat disc at height y facing `up` (+1 or -1).
void Disc(Builder& b, float radius, float y, float up, int slices) {
    uint32_t centre = b.Vertex({0, y, 0}, {0, up, 0});
    for (int i = 0; i <= slices; ++i) {
        float a = 2 * kPi * float(i) / float(slices);
        uint32_t v = b.Vertex({radius * std::sin(a), y, radius * std::cos(a)}, {0, up, 0});
        if (i > 0) b.Triangle(centre, v - 1, v);
    }
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Box(const Vec3& size) {
    auto m = std::make_shared<Mesh>(MeshKind::Box);
    Builder b(*m);
    Vec3 h = size * 0.5f;
    const std::array<Vec3, 6> normals{Vec3::Right(), Vec3::Left(), Vec3::Up(), Vec3::Down(), Vec3::Forward(), Vec3::Back()};
    for (const Vec3& n : normals) {
        // Two axes spanning the face.
        Vec3 u = std::abs(n.y) > 0.5f ? Vec3::Right() : Vec3::Up();
        Vec3 w = Builder::RightHandedCross(n, u);
        auto corner = [&](float su, float sw) {
            Vec3 p = n + u * su + w * sw;
            return b.Vertex(Vec3::Scale(p, h), n);
        };
        b.Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
    }
    return Finish(m);
}

std::shared_ptr<Mesh> MeshFactory::RoundedBox(const Vec3& size, float radius, int segments) {
    auto m = std::make_shared<Mesh>(MeshKind::RoundedBox);
    Builder b(*m);
    Vec3 h = size * 0.5f;
    float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    Vec3 inner{h.x - r, h.y - r, h.z - r};
    segments = std::max(1, segments);
    // Face coordinates from -1 to 1: the rounded band at each edge gets `segments` steps of
    // equal angle (a face's band turns 45 degrees, to where the next face's band begins).
    std::vector<float> steps;
    auto bend = [&](int i) { return std::tan(0.25f * kPi * float(segments - i) / float(segments)); };
    for (int i = 0; i <= segments; ++i) steps.push_back(-bend(i));
    for (int i = segments; i >= 0; --i) steps.push_back(bend(i));
    auto coord = [&](int i, float half, float in) {
        float s = steps[size_t(i)];
        int n = int(steps.size()) / 2;
        return i < n ? -in + s * (half - in) : in + s * (half - in);
    };
    const std::array<Vec3, 6> normals{Vec3::Right(), Vec3::Left(), Vec3::Up(), Vec3::Down(), Vec3::Forward(), Vec3::Back()};
    int count = int(steps.size());
    for (const Vec3& n : normals) {
        Vec3 u = std::abs(n.y) > 0.5f ? Vec3::Right() : Vec3::Up();
        Vec3 w = Builder::RightHandedCross(n, u);
        auto axisHalf = [&](const Vec3& axis) { return std::abs(Vec3::Dot(axis, h)); };
        auto axisInner = [&](const Vec3& axis) { return std::abs(Vec3::Dot(axis, inner)); };
        Grid(b, count, count, [&](int row, int col) {
            Vec3 onBox = n * axisHalf(n) + u * coord(row, axisHalf(u), axisInner(u)) + w * coord(col, axisHalf(w), axisInner(w));
            Vec3 q{std::clamp(onBox.x, -inner.x, inner.x), std::clamp(onBox.y, -inner.y, inner.y), std::clamp(onBox.z, -inner.z, inner.z)};
            Vec3 dir = (onBox - q).Normalized();
            if (dir.SqrMagnitude() < 0.5f) dir = n;
            return std::pair{q + dir * r, dir};
        });
    }
    // The corner patches bend both ways unevenly: measure how deep the triangles' edges (a quad's
    // diagonal passes its deepest point) dip below the rounding.
    float deepest = 0;
    for (size_t t = 0; t < m->indices.size(); t += 3)
        for (size_t k = 0; k < 3; ++k) {
            const Vec3 mid = (m->vertices[m->indices[t + k]].position + m->vertices[m->indices[t + (k + 1) % 3]].position) * 0.5f;
            const Vec3 q{std::clamp(mid.x, -inner.x, inner.x), std::clamp(mid.y, -inner.y, inner.y), std::clamp(mid.z, -inner.z, inner.z)};
            deepest = std::max(deepest, r - (mid - q).Magnitude());
        }
    return Finish(m, deepest);
}

std::shared_ptr<const Mesh> MeshFactory::RoundedBoxLevels(const Vec3& size, float radius) {
    // The coarsest is the plain box whose corners lie on the rounded corners, so it sits just
    // inside the shape: its faces are in by r (1 - 1/sqrt 3).
    const float r = std::clamp(radius, 0.0f, 0.5f * std::min({size.x, size.y, size.z}));
    const float inset = r * (1 - 1 / std::sqrt(3.0f));
    auto plain = Box(size - Vec3::One() * (2 * inset));
    plain->shapeError = inset;
    return Chain({RoundedBox(size, radius, 2), RoundedBox(size, radius, 1), plain});
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int slices, int stacks) {
    auto m = std::make_shared<Mesh>(MeshKind::Sphere);
    Builder b(*m);
    Grid(b, stacks + 1, slices + 1, [&](int row, int col) {
        float polar = kPi * float(row) / float(stacks);
        float az = 2 * kPi * float(col) / float(slices);
        Vec3 n{std::sin(polar) * std::sin(az), std::cos(polar), std::sin(polar) * std::cos(az)};
        return std::pair{n * radius, n};
    });
    return Finish(m, radius * (1 - std::cos(kPi / float(slices)) * std::cos(0.5f * kPi / float(stacks))));
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int slices) {
    auto m = std::make_shared<Mesh>(MeshKind::Cylinder);
    Builder b(*m);
    float hh = height * 0.5f;
    Grid(b, 2, slices + 1, [&](int row, int col) {
        float a = 2 * kPi * float(col) / float(slices);
        Vec3 n{std::sin(a), 0, std::cos(a)};
        return std::pair{Vec3{n.x * radius, row == 0 ? hh : -hh, n.z * radius}, n};
    });
    Disc(b, radius, hh, 1, slices);
    Disc(b, radius, -hh, -1, slices);
    return Finish(m, Sagitta(radius, 2 * kPi / float(slices)));
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int slices, int stacks) {
    auto m = std::make_shared<Mesh>(MeshKind::Capsule);
    Builder b(*m);
    float body = std::max(0.0f, height * 0.5f - radius);
    int half = std::max(2, stacks / 2);
    // Rows: the upper hemisphere down to its equator, then the lower one from its equator.
    Grid(b, 2 * (half + 1), slices + 1, [&](int row, int col) {
        bool upper = row <= half;
        int k = upper ? row : row - 1;
        float polar = kPi * float(k) / float(2 * half);
        float az = 2 * kPi * float(col) / float(slices);
        Vec3 n{std::sin(polar) * std::sin(az), std::cos(polar), std::sin(polar) * std::cos(az)};
        return std::pair{n * radius + Vec3{0, upper ? body : -body, 0}, n};
    });
    return Finish(m, radius * (1 - std::cos(kPi / float(slices)) * std::cos(0.5f * kPi / float(2 * half))));
}

std::shared_ptr<Mesh> MeshFactory::Cone(float radius, float height, int slices) {
    auto m = std::make_shared<Mesh>(MeshKind::Cone);
    Builder b(*m);
    float hh = height * 0.5f;
    float slope = radius / std::max(height, 1e-4f);
    for (int i = 0; i < slices; ++i) {
        float a0 = 2 * kPi * float(i) / float(slices), a1 = 2 * kPi * float(i + 1) / float(slices);
        float am = 0.5f * (a0 + a1);
        auto side = [&](float a) { return Vec3{std::sin(a), slope, std::cos(a)}; };
        uint32_t tip = b.Vertex({0, hh, 0}, side(am));
        uint32_t v0 = b.Vertex({radius * std::sin(a0), -hh, radius * std::cos(a0)}, side(a0));
        uint32_t v1 = b.Vertex({radius * std::sin(a1), -hh, radius * std::cos(a1)}, side(a1));
        b.Triangle(tip, v0, v1);
    }
    Disc(b, radius, -hh, -1, slices);
    return Finish(m, Sagitta(radius, 2 * kPi / float(slices)));
}

std::shared_ptr<Mesh> MeshFactory::Plane(float width, float depth, int subdivisions) {
    auto m = std::make_shared<Mesh>(MeshKind::Plane);
    Builder b(*m);
    int n = std::max(1, subdivisions) + 1;
    Grid(b, n, n, [&](int row, int col) {
        float x = (float(col) / float(n - 1) - 0.5f) * width;
        float z = (float(row) / float(n - 1) - 0.5f) * depth;
        return std::pair{Vec3{x, 0, z}, Vec3::Up()};
    });
    return Finish(m, 0, false);
}

std::shared_ptr<Mesh> MeshFactory::Merge(std::span<const MeshPart> parts) {
    auto m = std::make_shared<Mesh>(MeshKind::Merged);
    float error = 0;
    bool anyCoarser = false, closed = true;
    for (const MeshPart& part : parts) {
        if (!part.mesh) continue;
        closed = closed && part.mesh->closed;
        const Vec3& s = part.scale;
        error = std::max(error, part.mesh->shapeError * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}));
        anyCoarser = anyCoarser || part.mesh->coarser;
        auto base = uint32_t(m->vertices.size());
        Vec3 inv{1 / part.scale.x, 1 / part.scale.y, 1 / part.scale.z};
        for (const MeshVertex& v : part.mesh->vertices) {
            Vec3 p = part.offset + Rotate(part.rotation, Vec3::Scale(v.position, part.scale));
            Vec3 n = Rotate(part.rotation, Vec3::Scale(v.normal, inv)).Normalized();
            m->vertices.push_back({p, n});
        }
        bool mirrored = part.scale.x * part.scale.y * part.scale.z < 0;
        const auto& src = part.mesh->indices;
        for (size_t i = 0; i + 2 < src.size(); i += 3) {
            m->indices.push_back(base + src[i]);
            m->indices.push_back(base + src[mirrored ? i + 2 : i + 1]);
            m->indices.push_back(base + src[mirrored ? i + 1 : i + 2]);
        }
    }
    if (anyCoarser) {
        // The stand-in merges each part's stand-in (a part without one stays as it is).
        std::vector<MeshPart> coarse(parts.begin(), parts.end());
        for (MeshPart& part : coarse)
            if (part.mesh && part.mesh->coarser) part.mesh = part.mesh->coarser;
        m->coarser = Merge(coarse);
    }
    return Finish(m, error, closed && !m->vertices.empty());
}

std::shared_ptr<const Mesh> MeshFactory::Unit(MeshKind kind) {
    // Each curved primitive also comes coarser, down to where it still reads as its shape a few
    // pixels across. Every level's vertices lie on the shape, so each level sits just inside it
    // and a coarse shadow caster does not darken the finer surface it stands for.
    static const std::array<std::shared_ptr<const Mesh>, 7> unit{
        Box(),
        // Two equal steps per band already bend less sharply than the finest step of uneven ones.
        Chain({RoundedBox(Vec3::One(), 0.15f, 2), RoundedBox(Vec3::One(), 0.15f, 1)}),
        Chain({Sphere(), Sphere(0.5f, 16, 10), Sphere(0.5f, 12, 8), Sphere(0.5f, 8, 6), Sphere(0.5f, 8, 4)}),
        Chain({Cylinder(), Cylinder(0.5f, 1, 16), Cylinder(0.5f, 1, 12), Cylinder(0.5f, 1, 8), Cylinder(0.5f, 1, 4)}),
        Chain({Capsule(), Capsule(0.5f, 2, 16, 10), Capsule(0.5f, 2, 12, 8), Capsule(0.5f, 2, 8, 6)}),
        Chain({Cone(), Cone(0.5f, 1, 16), Cone(0.5f, 1, 12), Cone(0.5f, 1, 8), Cone(0.5f, 1, 4)}),
        Plane()};
    auto i = size_t(kind);
    return i < unit.size() ? unit[i] : unit[0];
}

}  // namespace pw
