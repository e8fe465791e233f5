/*
 * Registers the fields of the world's visual components under names, and implements the parts of
 * them that need code. A MeshRenderer starts with a material that may be shared and switches to a
 * private copy when OwnMaterial is called. Its world bounds are computed afresh from the mesh and
 * the object's transform on each call. RenderSettings is a single instance shared by the whole
 * program.
 */
#include "engine/render/Renderers.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"

namespace engine {

void MeshRenderer::Describe(Fields<MeshRenderer>& fields) {
    fields.Add("mesh", &MeshRenderer::mesh)
        .Add("material", &MeshRenderer::material)
        .Add("flatShadow", &MeshRenderer::flatShadow)
        .Add("shadowHeight", &MeshRenderer::shadowHeight);
}

// Clones on the first call and returns the same copy afterwards, so edits do not reach other
// renderers holding the shared material. Without a material it creates a default one.
Material& MeshRenderer::OwnMaterial() {
    if (!m_ownsMaterial || !material) {
        material = material ? material->Clone() : std::make_shared<Material>();
        m_ownsMaterial = true;
    }
    return *material;
}

// Clearing the flag makes the next OwnMaterial call clone again instead of editing the shared
// material.
void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> shared) {
    material = std::move(shared);
    m_ownsMaterial = false;
}

Bounds MeshRenderer::WorldBounds() const {
    const SceneObject& object = Object();
    // Without a mesh the box is a single point at the object's position.
    if (!mesh) return {object.Position(), object.Position()};
    Bounds local = mesh->GetBounds();
    const Mat4& m = object.LocalToWorld();
    Vec3 centre = Vec3(m * Vec4(local.Center(), 1.f));
    Vec3 half = local.Size() * 0.5f;
    Vec3 extent{0.f};
    // Each world axis sums the absolute contributions of the three local half sizes, giving an
    // axis-aligned box that encloses the rotated one without transforming eight corners. Half
    // sizes of 1 turned 45 degrees about z give 0.707 + 0.707 = 1.414 in x and y, and 1 in z.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            extent[i] += std::abs(m[j][i]) * half[j];
    }
    return {centre - extent, centre + extent};
}

void SpriteRenderer::Describe(Fields<SpriteRenderer>& fields) {
    fields.Add("sprite", &SpriteRenderer::sprite)
        .Add("color", &SpriteRenderer::color)
        .Add("size", &SpriteRenderer::size)
        .Add("billboard", &SpriteRenderer::billboard)
        .Add("sortingOrder", &SpriteRenderer::sortingOrder);
}

void TextMesh::Describe(Fields<TextMesh>& fields) {
    fields.Add("text", &TextMesh::text)
        .Add("fontSize", &TextMesh::fontSize)
        .Add("color", &TextMesh::color)
        .Add("outline", &TextMesh::outline)
        .Add("billboard", &TextMesh::billboard);
}

void Light::Describe(Fields<Light>& fields) {
    fields.Add("kind", &Light::kind)
        .Add("color", &Light::color)
        .Add("intensity", &Light::intensity)
        .Add("range", &Light::range);
}

void RenderSettings::Describe(Fields<RenderSettings>& fields) {
    fields.Add("ambientSky", &RenderSettings::ambientSky)
        .Add("ambientGround", &RenderSettings::ambientGround)
        .Add("ambientIntensity", &RenderSettings::ambientIntensity)
        .Add("fog", &RenderSettings::fog)
        .Add("fogColor", &RenderSettings::fogColor)
        .Add("fogStart", &RenderSettings::fogStart)
        .Add("fogEnd", &RenderSettings::fogEnd)
        .Add("glowIntensity", &RenderSettings::glowIntensity)
        .Add("glowThreshold", &RenderSettings::glowThreshold);
}

RenderSettings& RenderSettings::Current() {
    // Created with its defaults on the first call and kept until the program ends. Callers share
    // the one mutable object, so a changed glowIntensity shows in the next glow composited.
    static RenderSettings settings;
    return settings;
}

}  // namespace engine
