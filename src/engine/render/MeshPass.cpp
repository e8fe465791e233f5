// Meshes: lit, unlit and gradient shading, opaque batches, copies of one mesh drawn at once and
// merged small meshes.
#include "engine/render/RenderState.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace engine::render {

// ---------------------------------------------------------------------------------------------
// Meshes.

void UseWorldProgram(bool glowPass) {
    g_render->glowPass = glowPass;
    g_render->worldPass++;
    g_render->boundWorld = nullptr;
    g_render->boundMaterial = nullptr;
    glActiveTexture(GL_TEXTURE0);
}

namespace {

WorldVariant VariantFor(const Material& material) {
    if (g_render->glowPass) return WorldVariant::Glow;
    switch (material.shader) {
        case ShaderKind::Unlit:
            return WorldVariant::Unlit;
        case ShaderKind::Gradient:
            return WorldVariant::Gradient;
        case ShaderKind::Lit:
            break;
    }
    const bool plain = !material.texture;
    if (RenderSettings::Current().fog)
        return plain ? WorldVariant::LitFogPlain : WorldVariant::LitFog;
    return plain ? WorldVariant::LitPlain : WorldVariant::Lit;
}

/// Switches to a mesh program, handing it the pass's shared values the first time.
void UseWorld(WorldVariant variant) {
    WorldProgram& p = g_render->worlds[size_t(variant)];
    if (g_render->boundWorld == &p) return;
    g_render->boundWorld = &p;
    glUseProgram(p.id);
    if (p.pass == g_render->worldPass) return;
    p.pass = g_render->worldPass;
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(g_render->viewProj));
    glUniform1i(p.texture, 0);
    const RenderSettings& settings = RenderSettings::Current();
    const Lighting& lighting = g_render->lighting;
    glUniform3fv(p.lightDirection, 1, glm::value_ptr(lighting.direction));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(lighting.color));
    Vec3 sky = Rgb(settings.ambientSky) * settings.ambientIntensity;
    Vec3 ground = Rgb(settings.ambientGround) * settings.ambientIntensity;
    glUniform3fv(p.ambientSky, 1, glm::value_ptr(sky));
    glUniform3fv(p.ambientGround, 1, glm::value_ptr(ground));
    glUniform3fv(p.cameraPosition, 1, glm::value_ptr(g_render->cameraPosition));
    glUniform2f(p.fog, settings.fogStart, settings.fogEnd);
    glUniform3fv(p.fogColor, 1, &settings.fogColor.r);
    glUniform1i(p.pointCount, lighting.pointCount);
    glUniform4fv(p.pointPosition, 4, glm::value_ptr(lighting.pointPosition[0]));
    glUniform3fv(p.pointColor, 4, glm::value_ptr(lighting.pointColor[0]));
    glUniform2f(p.viewportY, float(g_render->vpY), float(g_render->vpH));
}

void BindMaterial(const Material& material) {
    if (g_render->boundMaterial == &material) return;
    g_render->boundMaterial = &material;
    UseWorld(VariantFor(material));
    const WorldProgram& p = *g_render->boundWorld;
    glUniform4fv(p.color, 1, &material.color.r);
    glUniform4fv(p.color2, 1, &material.color2.r);
    glUniform3fv(p.emission, 1, &material.emission.r);
    glUniform4f(p.textureST, material.textureScale.x, material.textureScale.y,
                material.textureOffset.x, material.textureOffset.y);
    glBindTexture(GL_TEXTURE_2D, TextureHandle(material.texture.get()));
    // Textured meshes tile their pictures (road markings, bricks); sprites keep clamping.
    glBindSampler(0, material.texture ? g_render->repeatSampler : 0);
    if (material.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    glDepthMask(material.depthWrite ? GL_TRUE : GL_FALSE);
}

/// The model matrix of the draws that follow, for meshes whose arrays carry none.
void SetModel(const Mat4& model) {
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttrib4fv(ModelAttribute + column, glm::value_ptr(model[int(column)]));
}

bool Mirrored(const Mat4& model) {
    return glm::determinant(glm::mat3(model)) < 0.f;
}

/// Sends model matrices for instanced draws; the buffer is orphaned, as the quads' is.
void UploadInstances(const Mat4* matrices, size_t count) {
    if (!g_render->instanceVbo) glGenBuffers(1, &g_render->instanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g_render->instanceVbo);
    const size_t bytes = count * sizeof(Mat4);
    g_render->instanceVboBytes = std::max({bytes, g_render->instanceVboBytes, size_t(4096)});
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g_render->instanceVboBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), matrices);
    gl::CountUpload(bytes);
}

/// Draws `count` copies of a mesh whose matrices start at `first` in the instance buffer.
void DrawInstances(const Material& material, const std::shared_ptr<Mesh>& mesh, size_t first,
                   int count, bool mirrored) {
    BindMaterial(material);
    GpuMesh& gpu = MeshOnGpu(mesh);
    gpu.BindInstanced(g_render->instanceVbo, first * sizeof(Mat4));
    if (mirrored) glFrontFace(GL_CCW);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, count);
    if (mirrored) glFrontFace(GL_CW);
    glBindVertexArray(0);
    g_render->stats.drawCalls++;
    g_render->stats.triangles += gpu.indexCount / 3 * count;
}

}  // namespace

void DrawMeshItem(const DrawItem& item) {
    BindMaterial(*item.material);
    SetModel(item.model);
    GpuMesh& gpu = MeshOnGpu(item.renderer->mesh);
    // A mirrored transform turns the winding around.
    bool mirrored = Mirrored(item.model);
    if (mirrored) glFrontFace(GL_CCW);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    if (mirrored) glFrontFace(GL_CW);
    g_render->stats.drawCalls++;
    g_render->stats.triangles += gpu.indexCount / 3;
}

void DrawMeshCopies(const std::vector<const DrawItem*>& items) {
    if (items.size() == 1) {
        DrawMeshItem(*items.front());
        return;
    }
    // The opaque passes are done with the instance buffer: its matrices can be replaced.
    g_render->instances.clear();
    for (const DrawItem* item : items)
        g_render->instances.push_back(item->model);
    UploadInstances(g_render->instances.data(), g_render->instances.size());
    const DrawItem& first = *items.front();
    DrawInstances(*first.material, first.renderer->mesh, 0, int(items.size()),
                  Mirrored(first.model));
}

bool SameCopies(const DrawItem& a, const DrawItem& b) {
    return a.material == b.material && a.renderer->mesh == b.renderer->mesh &&
           Mirrored(a.model) == Mirrored(b.model);
}

/// Opaque meshes; the glow pass draws the same with emission only.
/// Whether a material glows: its brightest emission channel is above the scene's threshold.
bool Emits(const Material& material) {
    const Color& e = material.emission;
    return std::max({e.r, e.g, e.b}) > RenderSettings::Current().glowThreshold;
}

/// Opaque meshes. The glow pass draws only the emitting ones, with their emission alone: glow
/// behind an object bleeds a little, which reads well and halves the pass's cost.
void DrawOpaque(const Camera& camera, const Frustum& frustum, bool glowPass) {
    UseWorldProgram(glowPass);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    auto drawMerged = [](const Material& material, const GpuMesh& gpu, int triangles) {
        BindMaterial(material);
        SetModel(Mat4{1.f});
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        g_render->stats.drawCalls++;
        g_render->stats.triangles += triangles;
    };
    for (auto& [key, batch] : g_render->batches) {
        if (!batch.gpu.vao) continue;  // waiting for its turn to be merged
        if (!(camera.cullingMask & (1u << batch.layer)) || !frustum.Sees(batch.bounds)) continue;
        if (glowPass && !Emits(*batch.material)) continue;
        drawMerged(*batch.material, batch.gpu, batch.triangles);
    }
    for (const InstancedRun& run : g_render->instanced) {
        if (glowPass && !Emits(*run.material)) continue;
        DrawInstances(*run.material, run.renderer->mesh, run.first, run.count, run.mirrored);
    }
    for (const MergedRun& run : g_render->merged) {
        if (glowPass && !Emits(*run.material)) continue;
        drawMerged(*run.material, g_render->streams[run.stream], run.triangles);
    }
    for (const DrawItem& item : g_render->singles) {
        if (glowPass && !Emits(*item.material)) continue;
        DrawMeshItem(item);
    }
    glDepthMask(GL_TRUE);
}

namespace {

void GroupOpaque() {
    // Copies of one mesh in one material are drawn at once, a model matrix each. The meshes
    // left over are merged on the CPU when they are small and share a material: a draw call
    // costs more than moving a few hundred vertices.
    g_render->instanced.clear();
    g_render->instances.clear();
    g_render->merged.clear();
    g_render->singles.clear();
    std::vector<DrawItem>& opaque = g_render->opaque;
    std::vector<DrawItem>& leftovers = g_render->leftovers;
    size_t streams = 0;
    auto mergeLeftovers = [&] {
        auto small = [](const DrawItem& item) {
            return item.renderer->mesh->vertices.size() <= MergeVertexLimit;
        };
        const auto smallCount = std::count_if(leftovers.begin(), leftovers.end(), small);
        if (smallCount < 2) {
            g_render->singles.insert(g_render->singles.end(), leftovers.begin(), leftovers.end());
            leftovers.clear();
            return;
        }
        g_render->scratch.vertices.clear();
        g_render->scratch.indices.clear();
        for (const DrawItem& item : leftovers) {
            if (small(item)) {
                g_render->scratch.Merge(*item.renderer->mesh, item.model);
            } else {
                g_render->singles.push_back(item);
            }
        }
        if (streams == g_render->streams.size()) g_render->streams.emplace_back();
        g_render->streams[streams].Upload(g_render->scratch.vertices, g_render->scratch.indices);
        g_render->merged.push_back(
            {leftovers.front().material, streams, int(g_render->scratch.indices.size() / 3)});
        ++streams;
        leftovers.clear();
    };
    for (size_t i = 0; i < opaque.size();) {
        size_t end = i + 1;
        while (end < opaque.size() && opaque[end].material == opaque[i].material &&
               opaque[end].renderer->mesh == opaque[i].renderer->mesh)
            ++end;
        if (end - i == 1) {
            leftovers.push_back(opaque[i]);
        } else {
            // Mirrored copies turn their winding around: they get a draw of their own.
            for (bool mirrored : {false, true}) {
                const size_t first = g_render->instances.size();
                for (size_t k = i; k < end; ++k) {
                    if (Mirrored(opaque[k].model) == mirrored)
                        g_render->instances.push_back(opaque[k].model);
                }
                const auto count = int(g_render->instances.size() - first);
                if (count > 0)
                    g_render->instanced.push_back(
                        {opaque[i].material, opaque[i].renderer, first, count, mirrored});
            }
        }
        if (end == opaque.size() || opaque[end].material != opaque[i].material) mergeLeftovers();
        i = end;
    }
    if (!g_render->instances.empty())
        UploadInstances(g_render->instances.data(), g_render->instances.size());
}

}  // namespace

void CollectMeshes(const Camera& camera, const Frustum& frustum) {
    g_render->opaque.clear();
    g_render->transparent.clear();
    for (MeshRenderer* renderer : g_render->dynamic) {
        const SceneObject& object = renderer->Object();
        if (!(camera.cullingMask & (1u << object.Layer()))) continue;
        const Mat4& model = object.LocalToWorld();
        Bounds bounds = renderer->WorldBounds();
        if (!frustum.Sees(bounds)) continue;
        float distance =
            glm::dot(bounds.Center() - g_render->cameraPosition, g_render->cameraForward);
        DrawItem item{renderer, renderer->material.get(), distance, model};
        if (item.material->blend == BlendMode::Opaque) {
            g_render->opaque.push_back(item);
        } else {
            g_render->transparent.push_back(item);
        }
    }
    std::sort(g_render->opaque.begin(), g_render->opaque.end(),
              [](const DrawItem& a, const DrawItem& b) {
                  if (a.material->renderQueue != b.material->renderQueue)
                      return a.material->renderQueue < b.material->renderQueue;
                  if (a.material != b.material) return a.material < b.material;
                  if (a.renderer->mesh != b.renderer->mesh)
                      return a.renderer->mesh < b.renderer->mesh;
                  return a.distance < b.distance;
              });
    GroupOpaque();
}

}  // namespace engine::render
