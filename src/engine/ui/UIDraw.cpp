/*
 * Walks a canvas's objects and gathers their quads into batches that share texture, blending and
 * clip. BuildDrawList clears the list and starts a DrawWalk, which lays an object out, lets its
 * graphics add quads, then goes on to its children. AddQuad applies the current transform and clip
 * at once, so both must be set before a widget draws. Quads stay in the order they were added,
 * which puts children on top of their parents.
 */
#include "engine/ui/UIDraw.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiInternal.h"

namespace engine {

void UIDrawList::PushClip(Rect clip) {
    // The stack holds clips already cut by those below them, so the top entry alone is the full
    // clip and a pop brings back the outer one.
    if (!m_clips.empty()) clip = m_clips.back().Intersect(clip);
    m_clips.push_back(clip);
}

void UIDrawList::PopClip() {
    if (!m_clips.empty()) m_clips.pop_back();
}

UIBatch& UIDrawList::BatchFor(const std::shared_ptr<Texture>& texture, bool additive) {
    const bool clipped = !m_clips.empty();
    const Rect clip = clipped ? m_clips.back() : Rect{};
    // Only the last batch may be extended. Adding to an earlier one would draw the quad beneath
    // whatever came between, so textures A, B, A make three batches.
    if (!m_batches.empty()) {
        UIBatch& last = m_batches.back();
        if (last.texture == texture && last.additive == additive && last.clipped == clipped &&
            (!clipped || last.clip == clip)) {
            return last;
        }
    }
    UIBatch& made = m_batches.emplace_back();
    made.texture = texture;
    made.additive = additive;
    made.clipped = clipped;
    made.clip = clip;
    // The reference holds only until the next batch is added, which may move the vector's
    // elements.
    return made;
}

void UIDrawList::AddQuad(const Vec3 corners[4], const Rect& uv, Color color,
                         const std::shared_ptr<Texture>& texture, bool additive) {
    const Vec2 uvs[4] = {uv.Min(), {uv.x + uv.width, uv.y}, uv.Max(), {uv.x, uv.y + uv.height}};
    AddQuad(corners, uvs, color, texture, additive);
}

void UIDrawList::AddQuad(const Vec3 corners[4], const Vec2 uvs[4], Color color,
                         const std::shared_ptr<Texture>& texture, bool additive) {
    if (color.a <= 0.f) return;
    // Untextured quads take the white texture before the batch is chosen, so they share a batch
    // with quads that name that texture themselves.
    const auto& used = texture ? texture : UI::WhiteTexture();
    UIBatch& batch = BatchFor(used, additive);
    for (int i = 0; i < 4; ++i) {
        // Corners are transformed here, not at render time, which lets widgets with different
        // transforms share one batch.
        batch.vertices.push_back({Vec3(m_transform * Vec4(corners[i], 1.f)), uvs[i], color});
    }
}

void UIDrawList::AddQuad(const Rect& rect, const Rect& uv, Color color,
                         const std::shared_ptr<Texture>& texture, bool additive) {
    const Vec3 corners[4] = {{rect.x, rect.y, 0.f},
                             {rect.x + rect.width, rect.y, 0.f},
                             {rect.x + rect.width, rect.y + rect.height, 0.f},
                             {rect.x, rect.y + rect.height, 0.f}};
    AddQuad(corners, uv, color, texture, additive);
}

void UIDrawList::AddQuad(const Rect& rect, const Rect& uv, const Color colors[4],
                         const std::shared_ptr<Texture>& texture, bool additive) {
    bool visible = false;
    // One visible corner keeps the whole quad, so a gradient from opaque to fully transparent
    // still draws.
    for (int i = 0; i < 4; ++i) visible = visible || colors[i].a > 0.f;
    if (!visible) return;
    const Vec3 corners[4] = {{rect.x, rect.y, 0.f},
                             {rect.x + rect.width, rect.y, 0.f},
                             {rect.x + rect.width, rect.y + rect.height, 0.f},
                             {rect.x, rect.y + rect.height, 0.f}};
    const Vec2 uvs[4] = {uv.Min(), {uv.x + uv.width, uv.y}, uv.Max(), {uv.x, uv.y + uv.height}};
    const auto& used = texture ? texture : UI::WhiteTexture();
    UIBatch& batch = BatchFor(used, additive);
    for (int i = 0; i < 4; ++i) {
        batch.vertices.push_back({Vec3(m_transform * Vec4(corners[i], 1.f)), uvs[i], colors[i]});
    }
}

void UIDrawList::Clear() {
    m_batches.clear();
    m_clips.clear();
    m_transform = Mat4(1.f);
}

namespace {

/// Lays out and draws one object, then its children. Each object is laid out just before it is
/// drawn, which is all its drawing needs: its rectangle and those of the objects above it.
/// `canvasFromWorld` belongs to the root canvas, in whose space every widget of the list lies.
struct DrawWalk {
    // The canvas being drawn, which may itself be nested; canvasFromWorld still belongs to the
    // root above it.
    const Canvas& canvas;
    UIDrawList& list;
    Mat4 canvasFromWorld;

    void Visit(SceneObject& object, const Rect& parent, bool insideCanvas) const {
        if (!object.ActiveSelf()) return;
        const ui::Parts parts = ui::PartsOf(object);
        // A nested canvas draws in its own pass, in its own order.
        if (parts.canvas && parts.canvas != &canvas) return;
        const Rect own = ui::LayOutOne(object, parts, parent, insideCanvas);
        if (parts.hasGraphic) {
            // Read after LayOutOne, because the layout may have just moved the object.
            const Mat4 toCanvas = canvasFromWorld * object.LocalToWorld();
            // By index: a widget's drawing may add a component to its object.
            const auto& components = object.Components();
            for (size_t i = 0; i < components.size(); ++i) {
                Graphic* graphic = ui::AsGraphic(*components[i]);
                if (!graphic || !graphic->Enabled()) continue;
                list.SetTransform(toCanvas);
                Guarded(&object, "drawing", [&] { graphic->Draw(list); });
            }
        }
        // The clip starts after the object's own graphics are drawn, so a mask cuts its children
        // but not its own picture. The result is kept so that push and pop match.
        const bool clips = parts.mask && parts.mask->Enabled() && parts.rect;
        if (clips) list.PushClip(parts.rect->CanvasRect());
        ui::PrefetchChildren(object);
        for (SceneObject* child : object.Children())
            Visit(*child, own, true);
        if (clips) list.PopClip();
    }
};

}  // namespace

namespace UI {

void BuildDrawList(Canvas& canvas, UIDrawList& list) {
    list.Clear();
    SceneObject& object = canvas.Object();
    const SceneObject* parent = object.Parent();
    // RootCanvas cannot return null here, as the search starts at the canvas's own object.
    const DrawWalk walk{canvas, list, ui::CanvasFromWorld(*ui::RootCanvas(object))};
    // The last argument looks only above this canvas: a root takes its rectangle from the canvas,
    // a nested one from its RectTransform if it has one.
    walk.Visit(object, ui::ParentRect(object), parent && ui::RootCanvas(*parent));
    list.SetTransform(Mat4(1.f));
}

const std::shared_ptr<Texture>& WhiteTexture() {
    // Made on the first call and shared from then on. The pixels take 64 bytes: 4 by 4, four bytes
    // each.
    static const std::shared_ptr<Texture> white = [] {
        PixelImage pixels;
        pixels.width = 4;
        pixels.height = 4;
        pixels.pixels.assign(4 * 4 * 4, 255);
        return Texture::FromImage(pixels, Texture::Filter::Nearest);
    }();
    return white;
}

}  // namespace UI

}  // namespace engine
