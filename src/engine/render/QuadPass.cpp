// Quads in the world: flat shadows, sprites, texts and particles, sorted with transparent meshes.
#include "engine/render/RenderState.h"

#include "engine/render/Font.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace engine::render {

// ---------------------------------------------------------------------------------------------
// Quads in the world: shadows, sprites, texts, particles.

void DrawFlatShadows(const Camera& camera, const Frustum& frustum) {
    g_render->quads.clear();
    for (const auto& [renderer, bounds] : g_render->shadowCasters) {
        if (!(camera.cullingMask & (1u << renderer->Object().Layer()))) continue;
        float ground = renderer->shadowHeight + ShadowLift;
        Vec3 centre{bounds.Center().x, ground, bounds.Center().z};
        Vec3 half = bounds.Size() * 0.5f * ShadowSpread;
        // A slab 0.02 units thick stands in for the flat shadow in the frustum test. The caster's
        // own bounds won't do, as it can be out of view while its shadow is visible.
        Bounds footprint{centre - Vec3{half.x, 0.01f, half.z},
                         centre + Vec3{half.x, 0.01f, half.z}};
        if (!frustum.Sees(footprint)) continue;
        float height = std::max(bounds.min.y - renderer->shadowHeight, 0.f);
        // Shadows weaken as the caster rises: at half of ShadowFadeHeight the factor is 0.5, and
        // from three quarters upwards it stays at 0.25, so a high object still has a faint shadow.
        float fade = std::clamp(1.f - height / ShadowFadeHeight, 0.25f, 1.f);
        AddQuad(g_render->quads, centre, {half.x, 0.f, 0.f}, {0.f, 0.f, half.z}, {0, 0, 1, 1},
                Color{0.05f, 0.06f, 0.15f, ShadowAlpha * fade});
    }
    if (g_render->quads.empty()) return;
    UploadQuads(g_render->quads);
    glUseProgram(g_render->quad.id);
    glUniformMatrix4fv(g_render->quad.matrix, 1, GL_FALSE, glm::value_ptr(g_render->viewProj));
    glUniform1i(g_render->quad.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g_render->softDot->Handle());
    SetBlend(BlendMode::Transparent);
    glDisable(GL_CULL_FACE);
    // Shadows are tested against depth but don't write it, so overlapping ones blend and nothing
    // drawn later is hidden by them.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the quads towards the viewer in depth, so they win against the ground
    // they almost touch instead of flickering.
    glPolygonOffset(-1.f, -1.f);
    DrawQuadRange(0, g_render->quads.size() / 4);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

namespace {

// Records the quads appended since `first` as one run, which is later sorted and drawn as a unit.
// A quad is four vertices: with `first` at 10 and 56 vertices in the list, the run holds 4 quads.
// The distance is measured along the camera's forward axis, as in CollectMeshes, so runs and
// meshes can be sorted together.
void PushRun(size_t first, Texture* texture, bool additive, Vec3 position, int order = 0) {
    size_t count = g_render->quads.size() / 4 - first;
    if (count == 0) return;
    float distance = glm::dot(position - g_render->cameraPosition, g_render->cameraForward);
    g_render->runs.push_back({distance, order, first, count, texture, additive});
}

}  // namespace

void CollectSprites(const Camera& camera) {
    for (SpriteRenderer* sprite : g_render->sprites) {
        if (!sprite->sprite) continue;
        const SceneObject& object = sprite->Object();
        if (!(camera.cullingMask & (1u << object.Layer()))) continue;
        size_t first = g_render->quads.size() / 4;
        Vec3 scale = object.LossyScale();
        Vec3 centre = object.Position();
        Vec3 right, up;
        if (sprite->billboard) {
            // Billboards take the camera's axes, so the object's rotation has no effect and its
            // scale has to be applied by hand.
            right = g_render->cameraRight * (sprite->size.x * 0.5f * scale.x);
            up = g_render->cameraUp * (sprite->size.y * 0.5f * scale.y);
        } else {
            right = object.TransformDirection({sprite->size.x * 0.5f, 0.f, 0.f});
            up = object.TransformDirection({0.f, sprite->size.y * 0.5f, 0.f});
        }
        AddQuad(g_render->quads, centre, right, up, sprite->sprite->uv, sprite->color);
        PushRun(first, sprite->sprite->texture.get(), false, centre, sprite->sortingOrder);
    }
}

void CollectTexts(const Camera& camera) {
    if (g_render->texts.empty()) return;
    const std::shared_ptr<Font>& font = Font::Default();
    static const Vec2 outlineOffsets[8] = {{1, 0},        {-1, 0},       {0, 1},
                                           {0, -1},       {0.7f, 0.7f},  {-0.7f, 0.7f},
                                           {0.7f, -0.7f}, {-0.7f, -0.7f}};
    for (TextMesh* text : g_render->texts) {
        if (text->text.empty()) continue;
        const SceneObject& object = text->Object();
        if (!(camera.cullingMask & (1u << object.Layer()))) continue;
        TextStyle style;
        style.size = TextRaster;
        style.color = text->color;
        style.wrap = false;
        TextLayout layout = font->Layout(text->text, {0.f, 0.f}, style);
        // The text is laid out at TextRaster size and scaled to world units afterwards: a fontSize
        // of half TextRaster gives a unit of 0.5.
        float unit = text->fontSize / TextRaster;
        Vec3 scale = object.LossyScale();
        Vec3 right = text->billboard ? g_render->cameraRight * scale.x
                                     : object.TransformDirection({1, 0, 0});
        Vec3 up =
            text->billboard ? g_render->cameraUp * scale.y : object.TransformDirection({0, 1, 0});
        Vec3 origin = object.Position();
        size_t first = g_render->quads.size() / 4;
        // Adds one copy of the whole text. `shift` is in layout units, before `unit` is applied,
        // so the outline grows with the font size.
        auto emit = [&](Vec2 shift, bool outline) {
            for (const GlyphQuad& glyph : layout.glyphs) {
                // Laid out in an empty box, the text is centred on the object already.
                Vec2 c = (glyph.rect.Center() + shift) * unit;
                Vec3 centre = origin + right * c.x + up * c.y;
                Color color = outline ? text->outline.WithAlpha(text->outline.a * glyph.color.a)
                                      : glyph.color;
                AddQuad(g_render->quads, centre, right * (glyph.rect.width * 0.5f * unit),
                        up * (glyph.rect.height * 0.5f * unit), glyph.uv, color);
            }
        };
        // The outline is eight shifted copies placed before the fill, because quads within a run
        // are drawn in list order and the fill must cover them. Five glyphs with an outline cost
        // 45 quads. The diagonal offsets of 0.7 have a length of about 1, which keeps the width
        // even.
        if (text->outline.a > 0.f) {
            for (Vec2 offset : outlineOffsets)
                emit(offset * (TextRaster * 0.06f), true);
        }
        emit({0.f, 0.f}, false);
        PushRun(first, font->Atlas().get(), false, origin);
    }
}

void CollectParticles(const Camera& camera) {
    for (ParticleSystem* system : g_render->particles) {
        if (system->Live().empty()) continue;
        const SceneObject& object = system->Object();
        if (!(camera.cullingMask & (1u << object.Layer()))) continue;
        size_t first = g_render->quads.size() / 4;
        const Mat4& toWorld = object.LocalToWorld();
        Rect uv = system->sprite ? system->sprite->uv : Rect{0, 0, 1, 1};
        for (const ParticleSystem::Particle& particle : system->Live()) {
            // A particle without a lifetime counts as fully aged, which avoids dividing by zero.
            float t =
                particle.life > 0.f ? std::clamp(particle.age / particle.life, 0.f, 1.f) : 1.f;
            float size = system->size + (system->sizeEnd - system->size) * t;
            if (size <= 0.f) continue;
            Color color = Color::Lerp(system->color, system->colorEnd, t);
            // Particles in local space follow the object through its matrix, scale included, but
            // their drawn size is not scaled.
            Vec3 position = system->worldSpace ? particle.position
                                               : Vec3(toWorld * Vec4(particle.position, 1.f));
            AddQuad(g_render->quads, position, g_render->cameraRight * (size * 0.5f),
                    g_render->cameraUp * (size * 0.5f), uv, color);
        }
        Texture* texture = system->sprite ? system->sprite->texture.get() : g_render->softDot.get();
        // The whole system sorts by its object's position. Its particles stay in the order they
        // were emitted and are not sorted among themselves.
        PushRun(first, texture, system->additive, object.Position());
    }
}

// Draws transparent meshes and quad runs from one sorted list, so the collecting functions must
// have run before. In an entry either `mesh` or `run` is an index and the other is -1, which tells
// the two kinds apart.
void DrawTransparent() {
    g_render->sorted.clear();
    for (size_t i = 0; i < g_render->transparent.size(); ++i) {
        const DrawItem& item = g_render->transparent[i];
        g_render->sorted.push_back({item.material->renderQueue, item.distance, int(i), -1});
    }
    for (size_t i = 0; i < g_render->runs.size(); ++i)
        g_render->sorted.push_back(
            {g_render->runs[i].order, g_render->runs[i].distance, -1, int(i)});
    if (g_render->sorted.empty()) return;
    // Far to near; equal distances keep their gathering order.
    std::sort(g_render->sorted.begin(), g_render->sorted.end(),
              [](const TransparentItem& a, const TransparentItem& b) {
                  // The order outranks distance: a run with sortingOrder 1 is drawn after
                  // everything of order 0, even when it is farther away.
                  if (a.order != b.order) return a.order < b.order;
                  if (a.distance != b.distance) return a.distance > b.distance;
                  // std::sort is not stable, so the indices settle ties. A run has mesh -1 and
                  // therefore comes before a mesh at the same order and distance.
                  return a.mesh != b.mesh ? a.mesh < b.mesh : a.run < b.run;
              });
    // Quads go up in sorted order so neighbouring runs with one texture share a draw.
    g_render->upload.clear();
    for (TransparentItem& item : g_render->sorted) {
        if (item.run < 0) continue;
        QuadRun& run = g_render->runs[size_t(item.run)];
        size_t start = g_render->upload.size() / 4;
        g_render->upload.insert(
            g_render->upload.end(), g_render->quads.begin() + std::ptrdiff_t(run.first * 4),
            g_render->quads.begin() + std::ptrdiff_t((run.first + run.count) * 4));
        // From here on `first` counts quads in `upload`, no longer in `quads`. Sorted runs of 3
        // and 2 quads start at 0 and 3, whatever their places were before.
        run.first = start;
    }
    if (!g_render->upload.empty()) UploadQuads(g_render->upload);
    glEnable(GL_DEPTH_TEST);
    // True while the mesh state set by UseWorldProgram still holds. Quads change the program,
    // texture, culling and depth mask behind BindMaterial's back, so the next mesh after them must
    // start afresh or its material could be taken as still bound.
    bool worldBound = false;
    size_t i = 0;
    while (i < g_render->sorted.size()) {
        const TransparentItem& item = g_render->sorted[i];
        if (item.mesh >= 0) {
            if (!worldBound) {
                UseWorldProgram(false);
                worldBound = true;
            }
            // Neighbours in the sorted order that are copies of one mesh go in one draw, which
            // keeps their order.
            const DrawItem& draw = g_render->transparent[size_t(item.mesh)];
            g_render->copies.assign(1, &draw);
            size_t j = i + 1;
            for (; j < g_render->sorted.size() && g_render->sorted[j].mesh >= 0; ++j) {
                const DrawItem& next = g_render->transparent[size_t(g_render->sorted[j].mesh)];
                // Stops at the first mesh that differs. Reaching past it for more copies would
                // draw them out of order.
                if (!SameCopies(draw, next)) break;
                g_render->copies.push_back(&next);
            }
            SetBlend(draw.material->blend);
            DrawMeshCopies(g_render->copies);
            i = j;
            continue;
        }
        worldBound = false;
        const QuadRun& run = g_render->runs[size_t(item.run)];
        size_t count = run.count;
        size_t j = i + 1;
        // Neighbouring runs also lie next to each other in `upload`, so adding their counts is
        // enough: runs of 3 and 2 quads become one draw of 5. A mesh in between ends the stretch,
        // as it has to be drawn between them.
        while (j < g_render->sorted.size() && g_render->sorted[j].run >= 0) {
            const QuadRun& next = g_render->runs[size_t(g_render->sorted[j].run)];
            if (next.texture != run.texture || next.additive != run.additive) break;
            count += next.count;
            ++j;
        }
        glUseProgram(g_render->quad.id);
        glUniformMatrix4fv(g_render->quad.matrix, 1, GL_FALSE, glm::value_ptr(g_render->viewProj));
        glUniform1i(g_render->quad.texture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureHandle(run.texture));
        SetBlend(run.additive ? BlendMode::Additive : BlendMode::Transparent);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        DrawQuadRange(run.first, count);
        glDepthMask(GL_TRUE);
        i = j;
    }
    glDisable(GL_BLEND);
}

}  // namespace engine::render
