// What a frame draws: the shown renderers, lights and cameras, and static batches.
#include "engine/render/RenderState.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <typeindex>

namespace engine::render {

// ---------------------------------------------------------------------------------------------
// Gathering once a frame.

namespace {

/// Enabled components of one drawn class on shown objects, from the world's index of that class:
/// objects with nothing to draw (colliders, bodies, empty parents) cost nothing here.
template <class T>
void GatherShown(std::vector<T*>& into) {
    into.clear();
    for (Component* component : detail::ComponentsOfExactType(typeid(T))) {
        if (!component || !component->Enabled() || !detail::Findable(*component, false) ||
            component->Object().IsDestroyPending())
            continue;
        into.push_back(static_cast<T*>(component));
    }
}

/// Everything drawn this frame; the classes are final, so the index holds them all.
void GatherComponents() {
    GatherShown(g_render->meshRenderers);
    GatherShown(g_render->lights);
    GatherShown(g_render->sprites);
    GatherShown(g_render->texts);
    GatherShown(g_render->particles);
    GatherShown(g_render->cameras);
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
    const uint64_t frame = gl::DrawnFrames();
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
            track.bounds = renderer->WorldBounds();
        } else if (track.seenFrame + 1 == frame) {
            track.stableFrames++;
        }
        track.seenFrame = frame;
        if (renderer->flatShadow) g_render->shadowCasters.push_back({renderer, track.bounds});
        const Material& material = *renderer->material;
        if (track.stableFrames < StableFramesForBatch || material.blend != BlendMode::Opaque) {
            g_render->dynamic.push_back(renderer);
            continue;
        }
        Vec3 centre = track.bounds.Center();
        BatchKey key{&material, object.Layer(), int(std::floor(centre.x / BatchCellSize)),
                     int(std::floor(centre.z / BatchCellSize))};
        StaticBatch& batch = g_render->batches[key];
        batch.members.push_back(renderer);
        batch.pendingSignature =
            Mix(Mix(Mix(batch.pendingSignature, reinterpret_cast<uintptr_t>(renderer)),
                    track.transformVersion),
                Mix(reinterpret_cast<uintptr_t>(track.mesh), track.meshVersion));
        batch.seenFrame = frame;
    }
    // Rebuild batches whose members changed; drop empty ones. A frame merges a bounded number
    // of vertices: when a whole city comes to rest at once, its batches are built over several
    // frames, their members drawn one by one meanwhile, instead of in one long frame.
    size_t mergedVertices = 0;
    for (auto it = g_render->batches.begin(); it != g_render->batches.end();) {
        StaticBatch& batch = it->second;
        if (batch.members.empty()) {
            batch.gpu.Release();
            it = g_render->batches.erase(it);
            continue;
        }
        if (batch.pendingSignature != batch.signature || !batch.gpu.vao) {
            if (mergedVertices >= StaticBatchVerticesPerFrame) {
                batch.gpu.Release();  // stale: not drawn until it is built again
                for (MeshRenderer* member : batch.members) g_render->dynamic.push_back(member);
                ++it;
                continue;
            }
            Mesh merged;
            batch.bounds = batch.members.front()->WorldBounds();
            for (MeshRenderer* member : batch.members) {
                merged.Merge(*member->mesh, member->Object().LocalToWorld());
                batch.bounds.Encapsulate(member->WorldBounds());
            }
            batch.gpu.Upload(merged.vertices, merged.indices);
            mergedVertices += merged.vertices.size();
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
