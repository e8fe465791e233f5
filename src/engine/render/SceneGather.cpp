// What a frame draws: one pass over the shown objects, lights, static batches.
#include "engine/render/RenderState.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <typeindex>

namespace engine::render {

// ---------------------------------------------------------------------------------------------
// Gathering once a frame.

namespace {

/// One pass over the shown objects finds everything drawn this frame; the classes are final, so
/// their type records identify them.
void GatherComponents() {
    g_render->meshRenderers.clear();
    g_render->lights.clear();
    g_render->sprites.clear();
    g_render->texts.clear();
    g_render->particles.clear();
    g_render->cameras.clear();
    for (SceneObject* object : AllObjects(false)) {
        for (const auto& component : object->Components()) {
            if (!component->Enabled()) continue;
            const std::type_index type = component->Type().type;
            Component* c = component.get();
            if (type == typeid(MeshRenderer)) {
                g_render->meshRenderers.push_back(static_cast<MeshRenderer*>(c));
            } else if (type == typeid(Light)) {
                g_render->lights.push_back(static_cast<Light*>(c));
            } else if (type == typeid(SpriteRenderer)) {
                g_render->sprites.push_back(static_cast<SpriteRenderer*>(c));
            } else if (type == typeid(TextMesh)) {
                g_render->texts.push_back(static_cast<TextMesh*>(c));
            } else if (type == typeid(ParticleSystem)) {
                g_render->particles.push_back(static_cast<ParticleSystem*>(c));
            } else if (type == typeid(Camera)) {
                g_render->cameras.push_back(static_cast<Camera*>(c));
            }
        }
    }
    g_render->canvases = Canvas::AllShown();
}

void GatherLights() {
    Lighting& lighting = g_render->lighting;
    lighting = Lighting{};
    bool haveKey = false;
    Color keyDefault = Color::Hex("#FFF1DC");
    lighting.color = Rgb(keyDefault) * DefaultLightIntensity;
    for (Light* light : g_render->lights) {
        Vec3 color = Rgb(light->color) * light->intensity;
        if (light->kind == LightKind::Directional) {
            if (haveKey) continue;
            haveKey = true;
            lighting.direction = glm::normalize(light->Object().Forward());
            lighting.color = color;
        } else if (lighting.pointCount < 4) {
            int i = lighting.pointCount++;
            lighting.pointPosition[i] =
                Vec4(light->Object().Position(), std::max(light->range, 0.01f));
            lighting.pointColor[i] = color;
        }
    }
}

}  // namespace

/// Sorts this frame's renderers into static batches and single draws.
void Prepare() {
    uint64_t frame = Time::FrameCount();
    // Everything is gathered again for each draw (read-backs may follow changes within a
    // frame); renderers count as still once a frame.
    GatherComponents();
    GatherLights();
    g_render->dynamic.clear();
    g_render->shadowCasters.clear();
    for (auto& [key, batch] : g_render->batches) {
        batch.members.clear();
        batch.pendingSignature = 0;
    }
    for (MeshRenderer* renderer : g_render->meshRenderers) {
        if (!renderer->mesh || !renderer->material) continue;
        if (renderer->flatShadow) g_render->shadowCasters.push_back(renderer);
        Track& track = g_render->tracks[renderer];
        // Same control block, same renderer: no reference counting for the thousands that stay.
        const auto& life = renderer->Life();
        if (track.life.owner_before(life) || life.owner_before(track.life)) {
            track = Track{};
            track.life = renderer->Life();
        }
        const SceneObject& object = renderer->Object();
        if (track.transformVersion != object.TransformVersion() ||
            track.mesh != renderer->mesh.get() || track.meshVersion != renderer->mesh->Version()) {
            track.transformVersion = object.TransformVersion();
            track.mesh = renderer->mesh.get();
            track.meshVersion = renderer->mesh->Version();
            track.stableFrames = 0;
            track.centre = renderer->WorldBounds().Center();
        } else if (track.seenFrame + 1 == frame) {
            track.stableFrames++;
        }
        track.seenFrame = frame;
        const Material& material = *renderer->material;
        if (track.stableFrames < StableFramesForBatch || material.blend != BlendMode::Opaque) {
            g_render->dynamic.push_back(renderer);
            continue;
        }
        BatchKey key{&material, object.Layer(), int(std::floor(track.centre.x / BatchCellSize)),
                     int(std::floor(track.centre.z / BatchCellSize))};
        StaticBatch& batch = g_render->batches[key];
        batch.members.push_back(renderer);
        batch.pendingSignature =
            Mix(Mix(Mix(batch.pendingSignature, reinterpret_cast<uintptr_t>(renderer)),
                    track.transformVersion),
                Mix(reinterpret_cast<uintptr_t>(track.mesh), track.meshVersion));
        batch.seenFrame = frame;
    }
    // Rebuild batches whose members changed; drop empty ones.
    for (auto it = g_render->batches.begin(); it != g_render->batches.end();) {
        StaticBatch& batch = it->second;
        if (batch.members.empty()) {
            batch.gpu.Release();
            it = g_render->batches.erase(it);
            continue;
        }
        if (batch.pendingSignature != batch.signature || !batch.gpu.vao) {
            Mesh merged;
            batch.bounds = batch.members.front()->WorldBounds();
            for (MeshRenderer* member : batch.members) {
                merged.Merge(*member->mesh, member->Object().LocalToWorld());
                batch.bounds.Encapsulate(member->WorldBounds());
            }
            batch.gpu.Upload(merged.vertices, merged.indices);
            g_render->stats.batchRebuilds++;
            batch.triangles = int(merged.indices.size() / 3);
            batch.signature = batch.pendingSignature;
            batch.material = batch.members.front()->material;
            batch.layer = it->first.layer;
        }
        ++it;
    }
    // Forget renderers not seen for a while, and GPU copies of meshes nobody holds.
    if (frame % 300 == 0) {
        std::erase_if(g_render->tracks,
                      [frame](const auto& entry) { return entry.second.seenFrame + 2 < frame; });
        for (auto it = g_render->meshes.begin(); it != g_render->meshes.end();) {
            if (!it->second.owner.expired()) {
                ++it;
                continue;
            }
            it->second.Release();
            it = g_render->meshes.erase(it);
        }
    }
}

}  // namespace engine::render
