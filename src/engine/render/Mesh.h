#pragma once
// Meshes and materials. Models are built from coloured primitives (boxes with bevels,
// cylinders, cones, spheres...) and merged into one mesh; see assets/models/*.yaml.

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    Vec3 position{0.f};
    Vec3 normal{0.f, 1.f, 0.f};
    Vec2 uv{0.f};
    Color color = Color::White;
};

class Mesh {
public:
    using IsAsset = void;
    static constexpr const char* KindName = "mesh";

    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    // Flat-shaded primitives centred on the origin.
    static std::shared_ptr<Mesh> Cube(Vec3 size = Vec3{1.f}, float bevel = 0.f, Color color = Color::White);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, Color color = Color::White);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.f, int segments = 20,
                                          Color color = Color::White);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.f, int segments = 20,
                                      Color color = Color::White);
    /// A square in the x-z plane facing up.
    static std::shared_ptr<Mesh> Plane(Vec2 size = Vec2{1.f}, Color color = Color::White);
    /// A square in the x-y plane facing -z (towards a default camera).
    static std::shared_ptr<Mesh> Quad(Vec2 size = Vec2{1.f}, Color color = Color::White);
    static std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 32, Color color = Color::White);
    /// A flat ring in the x-z plane.
    static std::shared_ptr<Mesh> Ring(float inner, float outer, int segments = 48, Color color = Color::White);

    /// Appends another mesh moved by `transform`.
    void Merge(const Mesh& other, const Mat4& transform = Mat4{1.f});
    Bounds GetBounds() const;
    /// Replaces the texture coordinates (same count as vertices).
    void SetUVs(const std::vector<Vec2>& uvs);
    /// Call after editing vertices so the GPU copy is refreshed.
    void MarkChanged() { ++m_version; }
    uint64_t Version() const { return m_version; }

private:
    uint64_t m_version = 1;
    mutable Bounds m_bounds;             ///< Cached by GetBounds for the version it was made at.
    mutable uint64_t m_boundsVersion = 0;
};

enum class ShaderKind {
    Lit,          ///< Key light, sky fill and fog.
    Unlit,        ///< Colour (and texture) as they are.
    Gradient,     ///< Vertical blend of `color` (bottom) and `color2` (top) in screen space.
};

enum class BlendMode { Opaque, Transparent, Additive };

class Material {
public:
    using IsAsset = void;
    static constexpr const char* KindName = "material";

    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    Color color = Color::White;
    Color color2 = Color::White;          ///< Second colour of gradients.
    std::shared_ptr<Texture> texture;
    Vec2 textureScale{1.f};
    Vec2 textureOffset{0.f};
    Color emission = Color::Black;        ///< Drawn into the glow pass when not black.
    bool doubleSided = false;
    bool depthWrite = true;
    int renderQueue = 0;                  ///< Later queues draw later within their blend group.

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

}  // namespace engine
