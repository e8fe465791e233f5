// Meshes: lit, unlit and gradient shading, opaque batches and merged small meshes.
#include "engine/render/RenderState.h"

#include <glm/gtc/matrix_inverse.hpp>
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
    return RenderSettings::Current().fog ? WorldVariant::LitFog : WorldVariant::Lit;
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

void SetModel(const Mat4& model) {
    const WorldProgram& p = *g_render->boundWorld;
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
    glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
}

}  // namespace

void DrawMeshItem(const DrawItem& item) {
    BindMaterial(*item.material);
    SetModel(item.model);
    GpuMesh& gpu = MeshOnGpu(item.renderer->mesh);
    // A mirrored transform turns the winding around.
    bool mirrored = glm::determinant(glm::mat3(item.model)) < 0.f;
    if (mirrored) glFrontFace(GL_CCW);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    if (mirrored) glFrontFace(GL_CW);
    g_render->stats.drawCalls++;
    g_render->stats.triangles += gpu.indexCount / 3;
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
                  return a.distance < b.distance;
              });
    // Small meshes sharing a material are merged on the CPU each frame: a draw call costs more
    // than moving a few hundred vertices.
    g_render->merged.clear();
    g_render->singles.clear();
    size_t streams = 0;
    auto small = [](const DrawItem& item) {
        return item.renderer->mesh->vertices.size() <= MergeVertexLimit;
    };
    for (size_t i = 0; i < g_render->opaque.size();) {
        const DrawItem& first = g_render->opaque[i];
        size_t end = i + 1;
        if (small(first)) {
            while (end < g_render->opaque.size() &&
                   g_render->opaque[end].material == first.material && small(g_render->opaque[end]))
                ++end;
        }
        if (end - i == 1) {
            g_render->singles.push_back(first);
            i = end;
            continue;
        }
        g_render->scratch.vertices.clear();
        g_render->scratch.indices.clear();
        for (size_t k = i; k < end; ++k)
            g_render->scratch.Merge(*g_render->opaque[k].renderer->mesh, g_render->opaque[k].model);
        if (streams == g_render->streams.size()) g_render->streams.emplace_back();
        g_render->streams[streams].Upload(g_render->scratch.vertices, g_render->scratch.indices);
        g_render->merged.push_back(
            {first.material, streams, int(g_render->scratch.indices.size() / 3)});
        ++streams;
        i = end;
    }
}

}  // namespace engine::render
