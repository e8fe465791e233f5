#include "puzzle/stacking/StackMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tessarun::Modules::StackMeshes {

using engine::Color;
using engine::Vec3;

namespace {
constexpr float H = 0.5f;

struct Corner {
    float x, y, z;  ///< -1 or +1 on each axis.
};

// Corners of the 24 vertices, as the texture-window table names them (xMin is -x, yMin is
// -z, vMin the bottom).
constexpr std::array<Corner, 24> CubeCorners = {{
    {-1, -1, -1}, {+1, -1, -1}, {-1, +1, -1}, {+1, +1, -1},   // 0-3: face at -z
    {-1, +1, +1}, {+1, +1, +1},                               // 4, 5: top
    {-1, -1, +1}, {+1, -1, +1},                               // 6, 7: face at +z
    {-1, +1, -1}, {+1, +1, -1},                               // 8, 9: top
    {-1, +1, +1}, {+1, +1, +1},                               // 10, 11: face at +z
    {+1, -1, -1}, {+1, -1, +1}, {-1, -1, +1}, {-1, -1, -1},   // 12-15: bottom
    {-1, -1, -1}, {-1, +1, -1}, {-1, +1, +1}, {-1, -1, +1},   // 16-19: face at -x
    {+1, -1, +1}, {+1, +1, +1}, {+1, +1, -1}, {+1, -1, -1},   // 20-23: face at +x
}};

// The four vertices of each face, in the order corner 0, 1, 2, 3 of a quad (two triangles
// 0-1-2 and 0-2-3 after winding is fixed), with its outward normal.
struct FaceDef {
    std::array<int, 4> loop;
    Vec3 normal;
};
constexpr std::array<FaceDef, 6> CubeFaces = {{
    {{0, 1, 3, 2}, {0, 0, -1}},
    {{6, 7, 11, 10}, {0, 0, 1}},
    {{8, 9, 5, 4}, {0, 1, 0}},
    {{15, 12, 13, 14}, {0, -1, 0}},
    {{16, 19, 18, 17}, {-1, 0, 0}},
    {{23, 20, 21, 22}, {1, 0, 0}},
}};

Vec3 Position(const Corner& corner) { return {corner.x * H, corner.y * H, corner.z * H}; }

void AddQuad(engine::Mesh& mesh, const std::array<uint32_t, 4>& loop, Vec3 normal) {
    Vec3 a = mesh.vertices[loop[0]].position;
    Vec3 b = mesh.vertices[loop[1]].position;
    Vec3 c = mesh.vertices[loop[2]].position;
    bool flip = glm::dot(glm::cross(b - a, c - a), normal) < 0.f;
    if (!flip) {
        mesh.indices.insert(mesh.indices.end(), {loop[0], loop[1], loop[2], loop[0], loop[2], loop[3]});
    } else {
        mesh.indices.insert(mesh.indices.end(), {loop[0], loop[2], loop[1], loop[0], loop[3], loop[2]});
    }
}

// Quads of separate faces: vertex 0-3 at the corners the quad table names, for each child.
struct QuadDef {
    std::array<Corner, 4> corners;
    Vec3 normal;
};
constexpr std::array<QuadDef, 6> Quads = {{
    {{{{+1, -1, -1}, {-1, +1, -1}, {+1, +1, -1}, {-1, -1, -1}}}, {0, 0, -1}},
    {{{{-1, -1, +1}, {+1, +1, +1}, {-1, +1, +1}, {+1, -1, +1}}}, {0, 0, 1}},
    {{{{+1, -1, -1}, {+1, +1, +1}, {+1, +1, -1}, {+1, -1, +1}}}, {1, 0, 0}},
    {{{{-1, -1, +1}, {-1, +1, -1}, {-1, +1, +1}, {-1, -1, -1}}}, {-1, 0, 0}},
    {{{{+1, +1, -1}, {-1, +1, +1}, {+1, +1, +1}, {-1, +1, -1}}}, {0, 1, 0}},
    {{{{-1, -1, -1}, {+1, -1, +1}, {-1, -1, +1}, {+1, -1, -1}}}, {0, -1, 0}},
}};
}  // namespace

Color ToneFor(Vec3 normal) {
    if (normal.y > 0.5f) return Color::White;
    if (normal.z > 0.5f) return {0.84f, 0.85f, 0.9f, 1.f};
    if (normal.x > 0.5f) return {0.68f, 0.7f, 0.78f, 1.f};
    return {0.6f, 0.62f, 0.7f, 1.f};
}

std::shared_ptr<engine::Mesh> Cube() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "StackCube";
    mesh->vertices.resize(CubeCorners.size());
    for (const FaceDef& face : CubeFaces) {
        for (int index : face.loop) {
            engine::Vertex& vertex = mesh->vertices[static_cast<size_t>(index)];
            vertex.position = Position(CubeCorners[static_cast<size_t>(index)]);
            vertex.normal = face.normal;
            vertex.color = ToneFor(face.normal);
        }
    }
    for (const FaceDef& face : CubeFaces) {
        AddQuad(*mesh,
                {static_cast<uint32_t>(face.loop[0]), static_cast<uint32_t>(face.loop[1]),
                 static_cast<uint32_t>(face.loop[2]), static_cast<uint32_t>(face.loop[3])},
                face.normal);
    }
    return mesh;
}

std::shared_ptr<engine::Mesh> Face(int child) {
    const QuadDef& quad = Quads[static_cast<size_t>(std::clamp(child, 0, 5))];
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "StackFace" + std::to_string(child);
    for (const Corner& corner : quad.corners) {
        mesh->vertices.push_back({Position(corner), quad.normal, {0.f, 0.f}, ToneFor(quad.normal)});
    }
    // Vertices 0 and 1 sit on opposite corners: the loop around the quad is 0, 2, 1, 3.
    AddQuad(*mesh, {0, 2, 1, 3}, quad.normal);
    return mesh;
}

Vec3 Slerp(Vec3 from, Vec3 to, float t) {
    float lengthFrom = glm::length(from);
    float lengthTo = glm::length(to);
    constexpr float Tiny = 1e-6f;
    if (lengthFrom < Tiny || lengthTo < Tiny) return from + (to - from) * t;
    Vec3 a = from / lengthFrom;
    Vec3 b = to / lengthTo;
    float cosine = std::clamp(glm::dot(a, b), -1.f, 1.f);
    float angle = std::acos(cosine);
    float sine = std::sin(angle);
    if (sine < 1e-4f) return from + (to - from) * t;
    Vec3 direction = a * (std::sin((1.f - t) * angle) / sine) + b * (std::sin(t * angle) / sine);
    return direction * (lengthFrom + (lengthTo - lengthFrom) * t);
}

}  // namespace Tessarun::Modules::StackMeshes
