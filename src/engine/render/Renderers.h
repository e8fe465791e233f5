#pragma once
// Components that put things on screen in the 3D world.

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace engine {

class MeshRenderer final : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    bool flatShadow = false;   ///< Draws a soft dark footprint on the ground under the mesh.
    float shadowHeight = 0.f;  ///< World height of the ground the shadow lies on.

    static void Describe(Fields<MeshRenderer>& fields);

    /// This renderer's own copy of its material, made on first use, for per-object values.
    Material& OwnMaterial();
    const std::shared_ptr<Material>& SharedMaterial() const { return material; }
    void SetSharedMaterial(std::shared_ptr<Material> shared);
    Bounds WorldBounds() const;

private:
    bool m_ownsMaterial = false;
};

/// A flat picture in the world (billboarded or lying in its object's x-y plane).
class SpriteRenderer final : public Component {
public:
    std::shared_ptr<class Sprite> sprite;
    Color color = Color::White;
    Vec2 size{1.f};        ///< World units.
    bool billboard = false;
    int sortingOrder = 0;

    static void Describe(Fields<SpriteRenderer>& fields);
};

/// Text in the world, facing the camera when `billboard`.
class TextMesh final : public Component {
public:
    std::string text;
    float fontSize = 1.f;  ///< World units per line.
    Color color = Color::White;
    Color outline = Color::Clear;
    bool billboard = true;

    static void Describe(Fields<TextMesh>& fields);
};

enum class LightKind { Directional, Point };

class Light final : public Component {
public:
    LightKind kind = LightKind::Directional;
    Color color = Color::Hex("#FFF1DC");
    float intensity = 1.f;
    float range = 10.f;  ///< Point lights only.

    static void Describe(Fields<Light>& fields);
};

/// Scene-wide look, set from the scene file's `render:` block.
struct RenderSettings {
    Color ambientSky = Color::Hex("#B8D4FF");     ///< Cool fill from above.
    Color ambientGround = Color::Hex("#8C7A6B");  ///< Warm bounce from below.
    float ambientIntensity = 0.55f;
    bool fog = false;
    Color fogColor = Color::Hex("#DCE8F5");
    float fogStart = 60.f;
    float fogEnd = 200.f;
    float glowIntensity = 0.8f;
    float glowThreshold = 0.f;

    static void Describe(class Fields<RenderSettings>& fields);
    static RenderSettings& Current();
};

}  // namespace engine
