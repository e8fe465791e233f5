/*
 * Keeps a shared list of active canvases and turns anchored rectangles into object positions,
 * canvas rectangles and screen rectangles. Canvases join the list on activation and leave on
 * deactivation, and the drawing order is rebuilt from it at each request. A widget's rectangle is
 * worked out from its parent's, up to the root canvas, which supplies its own. Layout goes the
 * other way: anchors, pivot and offset become the object's local position, and a position changed
 * from outside is taken back into the offset first.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiInternal.h"

#include <algorithm>

namespace engine {

namespace {
/// The logical screen, in which overlay, camera and background canvases lay out.
constexpr Vec2 ScreenSize{1080.f, 2248.f};

// Entries stand in activation order, which AllShown uses to break ties. A reference can turn empty
// while listed, so empty ones are erased before the list is dereferenced.
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

// Lower ranks draw first. The ranks differ from the enum's own order, where Overlay comes first,
// so the enum's values can't be compared instead.
int ModeRank(CanvasMode mode) {
    switch (mode) {
        case CanvasMode::Background:
            return 0;
        case CanvasMode::World:
            return 1;
        case CanvasMode::Camera:
            return 2;
        case CanvasMode::Overlay:
            return 3;
    }
    return 3;
}
}  // namespace

void Canvas::Describe(Fields<Canvas>& fields) {
    fields.Add("mode", &Canvas::mode)
        .Add("sortingOrder", &Canvas::sortingOrder)
        .Add("camera", &Canvas::camera)
        .Add("planeDistance", &Canvas::planeDistance)
        .Add("size", &Canvas::size);
}

Canvas* Canvas::Of(const SceneObject& widget) {
    return widget.GetComponentInParent<Canvas>();
}

void Canvas::OnActivate() {
    auto& registry = Registry();
    // A repeated activation must not list the canvas twice, or it would be shown twice.
    if (std::ranges::find(registry, Ref<Canvas>(this)) == registry.end())
        registry.emplace_back(this);
}

void Canvas::OnDeactivate() {
    std::erase_if(Registry(),
                  [this](const Ref<Canvas>& canvas) { return canvas == this || !canvas; });
}

std::vector<Canvas*> Canvas::AllShown() {
    // The loop below dereferences each entry without a check, so empty references have to go
    // first.
    std::erase_if(Registry(), [](const Ref<Canvas>& canvas) { return !canvas; });
    struct Entry {
        Canvas* canvas;
        int rank;
        size_t order;
    };
    std::vector<Entry> entries;
    for (const Ref<Canvas>& canvas : Registry()) {
        if (!canvas->IsActiveAndEnabled() || canvas->Object().IsTemplate()) continue;
        // Nested canvases draw in their root's space and sort with its mode.
        entries.push_back({canvas.Get(), ModeRank(canvas->RootCanvas()->mode), entries.size()});
    }
    // Mode outweighs sortingOrder: an overlay canvas at -5 still draws after a camera canvas at
    // 100. The sort is not stable by itself, so the last comparison keeps equal canvases from
    // swapping places between calls.
    std::ranges::sort(entries, [](const Entry& a, const Entry& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.order < b.order;
    });
    std::vector<Canvas*> shown;
    for (const Entry& entry : entries)
        shown.push_back(entry.canvas);
    return shown;
}

Canvas* Canvas::RootCanvas() {
    return ui::RootCanvas(Object());
}

Vec2 Canvas::LayoutSize() const {
    Canvas* root = ui::RootCanvas(Object());
    // A nested canvas takes its root's size, whatever its own mode and size say.
    if (root && root != this) return root->LayoutSize();
    return mode == CanvasMode::World ? size : ScreenSize;
}

Mat4 Canvas::CanvasToWorld() const {
    const Rect local = ui::CanvasLocalRect(*this);
    // The shift applies to the point first, moving canvas (0, 0) to the rectangle's lower-left
    // corner in object space; the object's matrix then takes it into the world.
    return Object().LocalToWorld() * glm::translate(Mat4(1.f), Vec3(local.x, local.y, 0.f));
}

// The result refers to the cached matrix, so a later call after a move changes what an earlier
// caller still holds.
const Mat4& Canvas::WorldToCanvasObject() const {
    const SceneObject& object = Object();
    if (m_worldToObjectVersion != object.TransformVersion()) {
        m_worldToObject = object.WorldToLocal();
        m_worldToObjectVersion = object.TransformVersion();
    }
    return m_worldToObject;
}

// --- RectTransform ---------------------------------------------------------------------------

void RectTransform::Describe(Fields<RectTransform>& fields) {
    // "pos" and "size" are second names for anchoredPosition and sizeDelta, reaching the same
    // members.
    fields.Add("anchorMin", &RectTransform::anchorMin)
        .Add("anchorMax", &RectTransform::anchorMax)
        .Add("pivot", &RectTransform::pivot)
        .Add("anchoredPosition", &RectTransform::anchoredPosition)
        .Add("sizeDelta", &RectTransform::sizeDelta)
        .Add("pos", &RectTransform::anchoredPosition)
        .Add("size", &RectTransform::sizeDelta);
}

Rect RectTransform::LocalRect() const {
    if (const Canvas* canvas = ui::OwnComponent<Canvas>(Object());
        canvas && ui::RootCanvas(Object()) == canvas) {
        return ui::CanvasLocalRect(*canvas);
    }
    return ui::RectIn(*this, ui::ParentRect(Object()));
}

Rect RectTransform::CanvasRect() const {
    const Rect local = LocalRect();
    const Mat4 toCanvas = ui::ToCanvas(Object());
    // Starting beyond any expected coordinate lets the first corner set both bounds. Taking
    // minimum and maximum keeps width and height positive even when a negative scale swaps the
    // corners.
    Vec2 low{1e30f}, high{-1e30f};
    for (Vec2 corner : {local.Min(), Vec2(local.x + local.width, local.y), local.Max(),
                        Vec2(local.x, local.y + local.height)}) {
        const Vec3 at = Vec3(toCanvas * Vec4(corner, 0.f, 1.f));
        low = glm::min(low, Vec2(at));
        high = glm::max(high, Vec2(at));
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect RectTransform::ScreenRect() const {
    Canvas* root = ui::RootCanvas(Object());
    // Here canvas units already serve as screen units, so no projection is needed.
    if (!root || ui::DrawsInScreenSpace(*root)) return CanvasRect();
    const Rect local = LocalRect();
    const Mat4 toCanvas = ui::ToCanvas(Object());
    Vec2 low{1e30f}, high{-1e30f};
    for (Vec2 corner : {local.Min(), Vec2(local.x + local.width, local.y), local.Max(),
                        Vec2(local.x, local.y + local.height)}) {
        // Each corner is projected separately, and the result is the upright box around all four.
        const Vec2 at = ui::CanvasToScreen(*root, Vec3(toCanvas * Vec4(corner, 0.f, 1.f)));
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void RectTransform::SetSize(Vec2 size) {
    const Rect parent = ui::ParentRect(Object());
    // With a parent 1000 wide, anchors at 0.25 and 0.75 and a wanted width of 600, sizeDelta.x is
    // 600 - 500 = 100. It is worked out once, from the parent's present size.
    sizeDelta = size - parent.Size() * (anchorMax - anchorMin);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // The object itself moves only when layout is next applied.
    anchoredPosition = position;
}

// Uses the current pivot, so set that first. With left 10, right 30 and pivot 0.5, sizeDelta.x is
// -40 and anchoredPosition.x is 5 - 15 = -10.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    sizeDelta = {-(left + right), -(bottom + top)};
    // The pivot sits inside the inset span at its own fraction.
    anchoredPosition = {left * (1.f - pivot.x) - right * pivot.x,
                        bottom * (1.f - pivot.y) - top * pivot.y};
}

void RectTransform::ApplyLayout() {
    SceneObject& object = Object();
    // The root canvas's own rectangle is the canvas; it is placed by whoever placed the canvas.
    if (const Canvas* canvas = ui::OwnComponent<Canvas>(object);
        canvas && ui::RootCanvas(object) == canvas) {
        return;
    }
    ApplyLayoutIn(ui::ParentRect(object));
}

void RectTransform::ApplyLayoutIn(const Rect& parent) {
    SceneObject& object = Object();
    const Vec3 local = object.LocalPosition();
    // A game that moved the object itself (a floating text, say) wins over the anchors.
    if (m_hasWritten && (local.x != m_written.x || local.y != m_written.y)) {
        // If layout wrote x = 100 and the object now stands at 130, the offset grows by 30 and the
        // move survives this pass. Before the first write there is nothing to compare with, so the
        // starting x and y are replaced.
        anchoredPosition += Vec2(local.x - m_written.x, local.y - m_written.y);
    }
    // For a parent from 0 to 1000, anchors 0.25 and 0.75, pivot 0.5 and offset 20, x becomes 250 +
    // 250 + 20 = 520.
    const Vec2 anchorLow = parent.Min() + parent.Size() * anchorMin;
    const Vec2 anchorHigh = parent.Min() + parent.Size() * anchorMax;
    // The pivot's place on the anchors' span, then the offset.
    const Vec2 at =
        anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition + m_visualOffset;
    // Depth stays as the object has it; layout decides only x and y.
    const Vec3 written{at.x, at.y, local.z};
    if (written != local) object.SetLocalPosition(written);
    // The recorded position includes the visual offset, so a pressed look is not mistaken for a
    // move and added to anchoredPosition on the next pass.
    m_written = written;
    m_hasWritten = true;
}

// --- CanvasGroup -----------------------------------------------------------------------------

void CanvasGroup::Describe(Fields<CanvasGroup>& fields) {
    fields.Add("alpha", &CanvasGroup::alpha)
        .Add("interactable", &CanvasGroup::interactable)
        .Add("blocksTouches", &CanvasGroup::blocksTouches);
}

}  // namespace engine
