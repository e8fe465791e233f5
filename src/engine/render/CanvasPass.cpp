// Canvases: the UI's draw lists with clipping, on the screen and in the world.
#include "engine/render/RenderState.h"

#include "engine/core/Log.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace engine::render {

// ---------------------------------------------------------------------------------------------
// Canvases.

namespace {

void ApplyScissor(int x, int y, int w, int h) {
    int x0 = std::max(x, g_render->vpX), y0 = std::max(y, g_render->vpY);
    int x1 = std::min(x + w, g_render->vpX + g_render->vpW),
        y1 = std::min(y + h, g_render->vpY + g_render->vpH);
    glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
}

/// Whether every corner of a quad has an opaque colour.
bool CornersOpaque(const UIVertex* corners) {
    return corners[0].color.a >= 1.f && corners[1].color.a >= 1.f && corners[2].color.a >= 1.f &&
           corners[3].color.a >= 1.f;
}

/// Draws a batch's quads in order, the opaque ones without blending. Blending a source of
/// alpha one gives the source exactly, so the picture is the same; but the software renderer
/// reads and mixes every pixel it blends, and an unblended draw that covers a whole tile lets
/// it drop what was drawn there before. Most panels and backgrounds are opaque: the brick
/// game's level list took 4 cores at 830 x 1728 blended, 2 like this (`bench --window`).
void DrawInRunsOfOpacity(const UIBatch& batch, bool textureOpaque, size_t first) {
    const size_t count = batch.vertices.size() / 4;
    auto opaque = [&](size_t quad) {
        return textureOpaque && CornersOpaque(&batch.vertices[quad * 4]);
    };
    for (size_t start = 0; start < count;) {
        const bool runOpaque = opaque(start);
        size_t end = start + 1;
        while (end < count && opaque(end) == runOpaque)
            ++end;
        SetBlend(runOpaque ? BlendMode::Opaque : BlendMode::Transparent);
        DrawQuadRange(first + start, end - start);
        start = end;
    }
}

/// Draws a canvas's list. `screenSpace` canvases map canvas units to the target's logical screen.
void DrawCanvas(Canvas& canvas, const Target& target, const Mat4& matrix, bool screenSpace,
                bool depthTest) {
    g_render->uiList.Clear();
    try {
        UI::BuildDrawList(canvas, g_render->uiList);
    } catch (const std::exception& error) {
        Log::Error(canvas.Object().Path() + ": " + error.what());
        return;
    }
    const auto& batches = g_render->uiList.Batches();
    if (batches.empty()) return;
    g_render->upload.clear();
    for (const UIBatch& batch : batches)
        g_render->upload.insert(g_render->upload.end(), batch.vertices.begin(),
                                batch.vertices.end());
    if (g_render->upload.empty()) return;
    UploadQuads(g_render->upload);
    // Plain panels draw without reading the white texture; the rest read theirs.
    glUseProgram(g_render->flat.id);
    glUniformMatrix4fv(g_render->flat.matrix, 1, GL_FALSE, glm::value_ptr(matrix));
    glUseProgram(g_render->quad.id);
    glUniformMatrix4fv(g_render->quad.matrix, 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform1i(g_render->quad.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    GLuint program = g_render->quad.id;
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    const float sx = float(target.width) / LogicalWidth, sy = float(target.height) / LogicalHeight;
    size_t first = 0;
    for (const UIBatch& batch : batches) {
        size_t count = batch.vertices.size() / 4;
        if (count == 0) continue;
        if (batch.clipped && screenSpace) {
            ApplyScissor(target.x + int(std::floor(batch.clip.x * sx)),
                         target.y + int(std::floor(batch.clip.y * sy)),
                         int(std::ceil(batch.clip.width * sx)),
                         int(std::ceil(batch.clip.height * sy)));
        } else {
            ApplyScissor(g_render->vpX, g_render->vpY, g_render->vpW, g_render->vpH);
        }
        const bool plain = !batch.texture || batch.texture == UI::WhiteTexture();
        const GLuint wanted = plain ? g_render->flat.id : g_render->quad.id;
        if (wanted != program) glUseProgram(program = wanted);
        if (!plain) glBindTexture(GL_TEXTURE_2D, TextureHandle(batch.texture.get()));
        if (batch.additive) {
            SetBlend(BlendMode::Additive);
            DrawQuadRange(first, count);
        } else {
            DrawInRunsOfOpacity(batch, plain || batch.texture->Opaque(), first);
        }
        first += count;
    }
    ApplyScissor(g_render->vpX, g_render->vpY, g_render->vpW, g_render->vpH);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

/// Keeps a camera canvas's plane just inside the clipping range.
constexpr float CanvasPlaneMargin = 1.01f;

Mat4 ScreenMatrix() {
    return glm::orthoLH_NO(0.f, LogicalWidth, 0.f, LogicalHeight, -1.f, 1.f);
}

/// The logical screen in the target: canvases in screen units draw over the whole of it.
void SetFullViewport(const Target& target) {
    glViewport(target.x, target.y, target.width, target.height);
}

/// The shown canvases of one kind, in the UI's drawing order. Nested canvases draw in the space
/// of their root and go with its kind and camera.
const std::vector<Canvas*>& CanvasesFor(CanvasMode mode, const Camera* camera) {
    std::vector<Canvas*>& found = g_render->canvasScratch;
    found.clear();
    for (Canvas* canvas : g_render->canvases) {
        const Canvas* root = canvas->RootCanvas();
        if (root->mode != mode) continue;
        if (mode == CanvasMode::Camera && root->camera.Get() != camera) continue;
        if (mode == CanvasMode::Background && root->camera && root->camera.Get() != camera)
            continue;
        found.push_back(canvas);
    }
    return found;
}

}  // namespace

void DrawScreenCanvases(CanvasMode mode, const Camera* camera, const Target& target) {
    const auto& canvases = CanvasesFor(mode, camera);
    if (canvases.empty()) return;
    SetFullViewport(target);
    for (Canvas* canvas : canvases)
        DrawCanvas(*canvas, target, ScreenMatrix(), true, false);
    glViewport(g_render->vpX, g_render->vpY, g_render->vpW, g_render->vpH);
}

void DrawCameraCanvases(const Camera& camera, const Target& target) {
    const auto& canvases = CanvasesFor(CanvasMode::Camera, &camera);
    if (canvases.empty()) return;
    const Mat4 cameraToWorld = glm::inverse(camera.ViewMatrix());
    for (Canvas* canvas : canvases) {
        // The canvas fills the view on a plane `planeDistance` ahead, so nearer things cover it.
        float distance =
            std::clamp(canvas->RootCanvas()->planeDistance, camera.nearClip * CanvasPlaneMargin,
                       camera.farClip / CanvasPlaneMargin);
        float halfHeight = camera.orthographic
                               ? camera.orthographicSize
                               : distance * std::tan(camera.fieldOfView * math::Deg2Rad * 0.5f);
        float halfWidth = halfHeight * camera.Aspect();
        Mat4 toView =
            glm::translate(Mat4{1.f}, Vec3{0.f, 0.f, distance}) *
            glm::scale(Mat4{1.f}, Vec3{2.f * halfWidth / LogicalWidth,
                                       2.f * halfHeight / LogicalHeight, 1.f}) *
            glm::translate(Mat4{1.f}, Vec3{-LogicalWidth * 0.5f, -LogicalHeight * 0.5f, 0.f});
        DrawCanvas(*canvas, target, g_render->viewProj * cameraToWorld * toView, true, true);
    }
}

void DrawWorldCanvases(const Camera& camera, const Target& target, bool depthTest) {
    for (Canvas* canvas : CanvasesFor(CanvasMode::World, &camera)) {
        if (!(camera.cullingMask & (1u << canvas->Object().Layer()))) continue;
        Mat4 matrix = g_render->viewProj * canvas->RootCanvas()->CanvasToWorld();
        DrawCanvas(*canvas, target, matrix, false, depthTest);
    }
}

}  // namespace engine::render
