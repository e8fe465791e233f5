/*
 * Builds basic solids and flat shapes as triangle meshes centred on the origin, and merges,
 * measures and re-textures existing ones. The shape builders work out corner positions and an
 * outward direction, then leave normals, winding and indices to AddFace. Faces share no vertices,
 * which gives every facet a hard edge and one normal. Merge and SetUVs end by marking the mesh
 * changed, because GetBounds and the GL copy both rely on the version to notice new data.
 */
#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

/// Adds a flat polygon (a fan from its first corner). The corners may come in either order:
/// they are turned so that the face looks along `outward`.
void AddFace(Mesh& mesh, std::initializer_list<Vec3> corners, Vec3 outward, Color color,
             std::initializer_list<Vec2> uvs = {}) {
    // At least three corners are needed, forming a convex polygon, and the first three must not
    // lie on one line, as they alone decide the winding.
    std::vector<Vec3> points(corners);
    std::vector<Vec2> coords(uvs);
    // Missing or miscounted texture coordinates all become zero.
    if (coords.size() != points.size()) coords.assign(points.size(), Vec2{0.f});
    Vec3 normal = glm::normalize(outward);
    Vec3 cross = glm::cross(points[1] - points[0], points[2] - points[0]);
    // The result runs counter-clockwise seen from outside. Coordinates are reversed with the
    // points so that each corner keeps its own.
    if (glm::dot(cross, normal) < 0.f) {
        std::reverse(points.begin(), points.end());
        std::reverse(coords.begin(), coords.end());
    }
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t i = 0; i < points.size(); ++i) {
        mesh.vertices.push_back({points[i], normal, coords[i], color});
    }
    // A fan of n corners gives n - 2 triangles: four corners from base 8 become 8, 9, 10 and 8,
    // 10, 11.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
    }
}

/// A triangle whose facing comes from the centre it should look away from.
void AddTriangleAway(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 centre, Color color) {
    Vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, (a + b + c) / 3.f - centre) < 0.f) normal = -normal;
    // The cross product's length is twice the area. A triangle without area has no direction to
    // normalise, so it is dropped.
    if (glm::length(normal) < 1e-12f) return;
    AddFace(mesh, {a, b, c}, normal, color);
}

Vec3 OnCircle(float radius, float angle, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

std::shared_ptr<Mesh> Named(const char* name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    return mesh;
}

}  // namespace

// With a bevel the cube has 96 vertices and 44 triangles; without one, 24 and 12.
std::shared_ptr<Mesh> Mesh::Cube(Vec3 size, float bevel, Color color) {
    auto mesh = Named("Cube");
    Vec3 h = size * 0.5f;
    // The cap leaves every flat face at least a twentieth of its width along the shortest side. A
    // size of 1 with bevel 0.1 gives h = 0.5 and in = 0.4; a bevel of 2 is cut to 0.475.
    float b = std::clamp(bevel, 0.f, std::min({h.x, h.y, h.z}) * 0.95f);
    Vec3 in = h - Vec3{b};
    // Six faces, inset by the bevel.
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float sign : {-1.f, 1.f}) {
            Vec3 corner[4];
            // These signs walk round the square, so the outline never crosses itself.
            const float du[4] = {-1, 1, 1, -1}, dv[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                corner[i][axis] = sign * h[axis];
                corner[i][u] = du[i] * in[u];
                corner[i][v] = dv[i] * in[v];
            }
            Vec3 normal{0.f};
            normal[axis] = sign;
            AddFace(*mesh, {corner[0], corner[1], corner[2], corner[3]}, normal, color,
                    {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        }
    }
    // Without a bevel the chamfers and corner triangles would have no area.
    if (b <= 0.f) return mesh;
    // Twelve chamfers along the edges.
    for (int along = 0; along < 3; ++along) {
        // The edge runs along one axis; the signs on the other two pick one of its four parallel
        // copies.
        int p = (along + 1) % 3, q = (along + 2) % 3;
        for (float sp : {-1.f, 1.f}) {
            for (float sq : {-1.f, 1.f}) {
                Vec3 c[4];
                for (int i = 0; i < 4; ++i)
                    c[i][along] = (i < 2 ? -1.f : 1.f) * in[along];
                // Corners 0 and 3 lie on the rim of the p face, 1 and 2 on the rim of the q face,
                // so the chamfer closes the gap between them exactly.
                c[0][p] = c[3][p] = sp * h[p];
                c[0][q] = c[3][q] = sq * in[q];
                c[1][p] = c[2][p] = sp * in[p];
                c[1][q] = c[2][q] = sq * h[q];
                Vec3 normal{0.f};
                normal[p] = sp;
                normal[q] = sq;
                AddFace(*mesh, {c[0], c[1], c[2], c[3]}, normal, color);
            }
        }
    }
    // Eight corner triangles.
    for (float sx : {-1.f, 1.f}) {
        for (float sy : {-1.f, 1.f}) {
            for (float sz : {-1.f, 1.f}) {
                // Each corner of this triangle touches one of the three neighbouring faces. Its
                // winding flips with the signs, which AddFace puts right.
                Vec3 s{sx, sy, sz};
                Vec3 a = s * Vec3{h.x, in.y, in.z};
                Vec3 bb = s * Vec3{in.x, h.y, in.z};
                Vec3 c = s * Vec3{in.x, in.y, h.z};
                AddFace(*mesh, {a, bb, c}, s, color);
            }
        }
    }
    return mesh;
}

// There are half as many rings as segments: 16 segments give 8 rings and 224 triangles.
std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, Color color) {
    auto mesh = Named("Sphere");
    segments = std::max(segments, 6);
    int rings = std::max(segments / 2, 3);
    auto point = [&](int ring, int seg) {
        float polar = math::Pi * float(ring) / float(rings);
        float azimuth = 2.f * math::Pi * float(seg) / float(segments);
        return Vec3{std::sin(polar) * std::cos(azimuth) * radius, std::cos(polar) * radius,
                    std::sin(polar) * std::sin(azimuth) * radius};
    };
    // A picture wraps once around the equator and runs from the top pole (v = 1) to the bottom.
    auto uv = [&](int ring, int seg) {
        // The last column lies where the first does but has u = 1 instead of 0; wrapping the index
        // would squeeze the whole picture backwards into the last strip.
        return Vec2{float(seg) / float(segments), 1.f - float(ring) / float(rings)};
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            Vec2 ua = uv(r, s), ub = uv(r, s + 1), uc = uv(r + 1, s + 1), ud = uv(r + 1, s);
            Vec3 centre = (a + b + c + d) * 0.25f;
            // At a pole two of the four corners meet, so one triangle is enough. In the top row a
            // and b coincide, and passing both would leave AddFace no winding to measure.
            if (r == 0) {
                AddFace(*mesh, {a, c, d}, (a + c + d) / 3.f, color, {ua, uc, ud});
            } else if (r == rings - 1) {
                AddFace(*mesh, {a, b, d}, (a + b + d) / 3.f, color, {ua, ub, ud});
            } else {
                AddFace(*mesh, {a, b, c, d}, centre, color, {ua, ub, uc, ud});
            }
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments, Color color) {
    auto mesh = Named("Cylinder");
    segments = std::max(segments, 3);
    float top = height * 0.5f, bottom = -height * 0.5f;
    float step = 2.f * math::Pi / float(segments);
    for (int s = 0; s < segments; ++s) {
        float a0 = step * float(s), a1 = step * float(s + 1);
        // The side's normal points through the middle of the segment: with 8 segments the first
        // faces 22.5 degrees.
        Vec3 mid = OnCircle(1.f, (a0 + a1) * 0.5f, 0.f);
        AddFace(*mesh,
                {OnCircle(radius, a0, bottom), OnCircle(radius, a1, bottom),
                 OnCircle(radius, a1, top), OnCircle(radius, a0, top)},
                mid, color);
        AddFace(*mesh, {Vec3{0.f, top, 0.f}, OnCircle(radius, a0, top), OnCircle(radius, a1, top)},
                Vec3{0.f, 1.f, 0.f}, color);
        AddFace(
            *mesh,
            {Vec3{0.f, bottom, 0.f}, OnCircle(radius, a0, bottom), OnCircle(radius, a1, bottom)},
            Vec3{0.f, -1.f, 0.f}, color);
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments, Color color) {
    auto mesh = Named("Cone");
    segments = std::max(segments, 3);
    float bottom = -height * 0.5f;
    Vec3 apex{0.f, height * 0.5f, 0.f};
    float step = 2.f * math::Pi / float(segments);
    for (int s = 0; s < segments; ++s) {
        float a0 = step * float(s), a1 = step * float(s + 1);
        Vec3 p0 = OnCircle(radius, a0, bottom), p1 = OnCircle(radius, a1, bottom);
        // The reference point has the height of the triangle's own centroid, so the direction away
        // from it is purely horizontal. For height 2 that is y = -1/3.
        AddTriangleAway(*mesh, p0, p1, apex, Vec3{0.f, (2.f * bottom + apex.y) / 3.f, 0.f}, color);
        AddFace(*mesh, {Vec3{0.f, bottom, 0.f}, p0, p1}, Vec3{0.f, -1.f, 0.f}, color);
    }
    return mesh;
}

// Lies in the xz plane and faces +y, with u growing along x and v along z.
std::shared_ptr<Mesh> Mesh::Plane(Vec2 size, Color color) {
    auto mesh = Named("Plane");
    Vec2 h = size * 0.5f;
    AddFace(*mesh, {{-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}}, {0, 1, 0},
            color, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    return mesh;
}

// Stands in the xy plane and faces -z, with u growing along x and v along y.
std::shared_ptr<Mesh> Mesh::Quad(Vec2 size, Color color) {
    auto mesh = Named("Quad");
    Vec2 h = size * 0.5f;
    AddFace(*mesh, {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}}, {0, 0, -1},
            color, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Disc(float radius, int segments, Color color) {
    auto mesh = Named("Disc");
    segments = std::max(segments, 3);
    float step = 2.f * math::Pi / float(segments);
    for (int s = 0; s < segments; ++s) {
        Vec3 p0 = OnCircle(radius, step * float(s), 0.f),
             p1 = OnCircle(radius, step * float(s + 1), 0.f);
        // The circle is fitted into the unit square of the texture: with radius 2, x from -2 to 2
        // becomes u from 0 to 1. The radius must not be 0.
        AddFace(*mesh, {Vec3{0.f}, p0, p1}, {0, 1, 0}, color,
                {{0.5f, 0.5f},
                 Vec2{p0.x, p0.z} / (2.f * radius) + 0.5f,
                 Vec2{p1.x, p1.z} / (2.f * radius) + 0.5f});
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Ring(float inner, float outer, int segments, Color color) {
    auto mesh = Named("Ring");
    segments = std::max(segments, 3);
    float step = 2.f * math::Pi / float(segments);
    for (int s = 0; s < segments; ++s) {
        float a0 = step * float(s), a1 = step * float(s + 1);
        // Starting with both radii at a0 keeps the first three corners off one line even when
        // inner is 0.
        AddFace(*mesh,
                {OnCircle(inner, a0, 0.f), OnCircle(outer, a0, 0.f), OnCircle(outer, a1, 0.f),
                 OnCircle(inner, a1, 0.f)},
                {0, 1, 0}, color);
    }
    return mesh;
}

// Appends a transformed copy of another mesh. It must not be this mesh, as the index loop reads
// the other list while this one grows.
void Mesh::Merge(const Mesh& other, const Mat4& transform) {
    const auto base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.f;
    // Grow by doubling: batches merge thousands of meshes one after another, and reserving
    // just enough each time would copy the whole list on every merge.
    auto reserveFor = [](auto& list, size_t more) {
        if (list.size() + more > list.capacity())
            list.reserve(std::max(list.size() + more, list.capacity() * 2));
    };
    reserveFor(vertices, other.vertices.size());
    for (const Vertex& v : other.vertices) {
        Vertex moved = v;
        moved.position = Vec3(transform * Vec4(v.position, 1.f));
        Vec3 n = normalMatrix * v.normal;
        float length = glm::length(n);
        // A normal that comes out with no length cannot be normalised, so the original is kept.
        moved.normal = length > 0.f ? n / length : v.normal;
        vertices.push_back(moved);
    }
    reserveFor(indices, other.indices.size());
    // An incomplete triangle at the end is left out: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        uint32_t a = other.indices[i] + base, b = other.indices[i + 1] + base,
                 c = other.indices[i + 2] + base;
        // Mirroring, such as a scale of -1 along x, turns the winding round; swapping two corners
        // restores it.
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    MarkChanged();
}

// Scans the vertices only when the version differs from the cached one, so direct edits to them go
// unnoticed until the version changes.
Bounds Mesh::GetBounds() const {
    if (m_boundsVersion == m_version) return m_bounds;
    Bounds bounds;
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it. An
    // empty mesh keeps the default Bounds.
    if (!vertices.empty()) bounds.min = bounds.max = vertices.front().position;
    for (const Vertex& v : vertices) {
        bounds.min = glm::min(bounds.min, v.position);
        bounds.max = glm::max(bounds.max, v.position);
    }
    m_bounds = bounds;
    m_boundsVersion = m_version;
    return bounds;
}

void Mesh::SetUVs(const std::vector<Vec2>& uvs) {
    // Coordinates pair with vertices by index. Surplus ones are ignored, and vertices beyond the
    // list keep what they had.
    const size_t count = std::min(uvs.size(), vertices.size());
    for (size_t i = 0; i < count; ++i)
        vertices[i].uv = uvs[i];
    MarkChanged();
}

}  // namespace engine
