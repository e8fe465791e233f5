#include "engine/ui/ScrollView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiInternal.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

void ScrollView::Describe(Fields<ScrollView>& fields) {
    fields.Add("content", &ScrollView::content)
        .Add("viewport", &ScrollView::viewport)
        .Add("horizontal", &ScrollView::horizontal)
        .Add("vertical", &ScrollView::vertical)
        .Add("movement", &ScrollView::movement)
        .Add("elasticity", &ScrollView::elasticity)
        .Add("inertia", &ScrollView::inertia)
        .Add("decelerationRate", &ScrollView::decelerationRate);
}

namespace {

struct Extents {
    Rect view;     ///< The viewport, in its own space.
    Rect content;  ///< The content, in the viewport's space.
};

const RectTransform* ViewportOf(const ScrollView& scroll) {
    if (scroll.viewport) return scroll.viewport.Get();
    return scroll.GetComponent<RectTransform>();
}

/// Lays out the objects from the scroll view's own down to the content, each with its layout
/// group, so that the content is measured where it will be drawn. What lies beside that line,
/// the content's rows among it, cannot move the content or the viewport, and the frame's
/// passes place it.
void LayOutDownTo(SceneObject& top, SceneObject& content, const SceneObject& view) {
    std::vector<SceneObject*> line;
    for (SceneObject* at = &content; at != &top; at = at->Parent()) {
        // Content kept outside the scroll view's own tree: lay out the whole tree.
        if (!at) return ui::LayoutTree(top);
        line.push_back(at);
    }
    line.push_back(&top);
    // So is a viewport beside the line.
    if (std::ranges::find(line, &view) == line.end()) return ui::LayoutTree(top);
    const SceneObject* above = top.Parent();
    Rect parent = ui::ParentRect(top);
    bool insideCanvas = above && ui::RootCanvas(*above);
    for (auto it = line.rbegin(); it != line.rend(); ++it) {
        SceneObject& object = **it;
        if (!object.ActiveSelf()) return;
        const ui::Parts parts = ui::PartsOf(object);
        parent = ui::LayOutOne(object, parts, parent, insideCanvas);
        insideCanvas = insideCanvas || parts.canvas;
    }
}

/// Content and viewport rectangles in the viewport's space, with the content's anchored
/// position replaced by `position`.
Extents Measure(const ScrollView& scroll, Vec2 position) {
    // A list shown this frame has not been laid out yet: measure it as it will be drawn.
    const RectTransform* view = ViewportOf(scroll);
    LayOutDownTo(const_cast<SceneObject&>(scroll.Object()), scroll.content->Object(),
                 view->Object());
    Extents out{view->LocalRect(), {}};
    const RectTransform& content = *scroll.content;
    const Rect local = content.LocalRect();
    const Mat4 toView = view->Object().WorldToLocal() * content.Object().LocalToWorld();
    Vec2 low{1e30f}, high{-1e30f};
    for (Vec2 corner : {local.Min(), local.Max()}) {
        const Vec2 at = Vec2(toView * Vec4(corner, 0.f, 1.f));
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    const Vec2 shift = position - content.anchoredPosition;
    out.content = {low.x + shift.x, low.y + shift.y, high.x - low.x, high.y - low.y};
    return out;
}

/// How far the content must move on one axis to sit inside the view. Content smaller than the
/// view rests against its start: the top for columns, the left for rows.
float AxisOvershoot(float viewMin, float viewMax, float contentMin, float contentMax,
                    bool fromTop) {
    const float viewSize = viewMax - viewMin;
    const float contentSize = contentMax - contentMin;
    if (contentSize <= viewSize) return fromTop ? viewMax - contentMax : viewMin - contentMin;
    if (contentMin > viewMin) return viewMin - contentMin;
    if (contentMax < viewMax) return viewMax - contentMax;
    return 0.f;
}

/// Pulling past the end gives less and less, like a rubber band.
float Rubber(float overStretch, float viewSize) {
    return (1.f - 1.f / (std::abs(overStretch) * 0.55f / std::max(viewSize, 1.f) + 1.f)) *
           viewSize * (overStretch < 0.f ? -1.f : 1.f);
}

}  // namespace

Vec2 ScrollView::Overshoot(Vec2 contentPosition) const {
    const Extents e = Measure(*this, contentPosition);
    Vec2 out{0.f};
    if (horizontal) {
        out.x = AxisOvershoot(e.view.x, e.view.x + e.view.width, e.content.x,
                              e.content.x + e.content.width, false);
    }
    if (vertical) {
        out.y = AxisOvershoot(e.view.y, e.view.y + e.view.height, e.content.y,
                              e.content.y + e.content.height, true);
    }
    return out;
}

Vec2 ScrollView::NormalizedPosition() const {
    if (!content || !ViewportOf(*this)) return {0.f, 0.f};
    const Extents e = Measure(*this, content->anchoredPosition);
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        if (contentSize <= viewSize) return viewMin > contentMin ? 1.f : 0.f;
        return std::clamp((viewMin - contentMin) / (contentSize - viewSize), 0.f, 1.f);
    };
    return {axis(e.view.x, e.view.width, e.content.x, e.content.width),
            e.content.height <= e.view.height
                ? 1.f
                : axis(e.view.y, e.view.height, e.content.y, e.content.height)};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    if (!content || !ViewportOf(*this)) return;
    const Extents e = Measure(*this, content->anchoredPosition);
    Vec2 moved = content->anchoredPosition;
    if (horizontal && e.content.width > e.view.width) {
        const float wanted = e.view.x - position.x * (e.content.width - e.view.width);
        moved.x += wanted - e.content.x;
    }
    if (vertical && e.content.height > e.view.height) {
        const float wanted = e.view.y - position.y * (e.content.height - e.view.height);
        moved.y += wanted - e.content.y;
    }
    m_velocity = {0.f, 0.f};
    if (moved != content->anchoredPosition) {
        content->anchoredPosition = moved;
        content->ApplyLayout();
        onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollView::OnPointerDown(const PointerEvent&) {
    // A finger on a moving list stops it.
    m_velocity = {0.f, 0.f};
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    if (!content) return;
    const RectTransform* view = ViewportOf(*this);
    Vec2 local;
    if (!view || !ui::ScreenToLocal(view->Object(), e.position, local)) return;
    m_dragging = true;
    m_velocity = {0.f, 0.f};
    m_dragStartPointer = local;
    // The drag starts from the press, so the first threshold's worth of movement is not lost.
    Vec2 pressLocal;
    if (ui::ScreenToLocal(view->Object(), e.pressPosition, pressLocal))
        m_dragStartPointer = pressLocal;
    m_dragStartContent = content->anchoredPosition;
    m_lastPosition = content->anchoredPosition;
    OnDrag(e);
}

void ScrollView::OnDrag(const PointerEvent& e) {
    if (!m_dragging || !content) return;
    const RectTransform* view = ViewportOf(*this);
    Vec2 local;
    if (!view || !ui::ScreenToLocal(view->Object(), e.position, local)) return;
    Vec2 delta = local - m_dragStartPointer;
    if (!horizontal) delta.x = 0.f;
    if (!vertical) delta.y = 0.f;
    Vec2 position = m_dragStartContent + delta;
    const Vec2 over = Overshoot(position);
    if (movement == ScrollMovement::Clamped) {
        position += over;
    } else if (movement == ScrollMovement::Elastic) {
        const Rect viewRect = view->LocalRect();
        if (over.x != 0.f) position.x = position.x + over.x - Rubber(over.x, viewRect.width);
        if (over.y != 0.f) position.y = position.y + over.y - Rubber(over.y, viewRect.height);
    }
    if (position != content->anchoredPosition) {
        content->anchoredPosition = position;
        content->ApplyLayout();
        onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    m_dragging = false;
}

void ScrollView::OnDeactivate() {
    m_velocity = {0.f, 0.f};
    m_dragging = false;
}

void ScrollView::OnLateFrame() {
    if (!content || !ViewportOf(*this)) return;
    const float dt = Time::UnscaledDeltaTime();
    if (dt <= 0.f) return;
    Vec2 position = content->anchoredPosition;
    if (m_dragging) {
        // The release speed is the drag's recent speed, smoothed over a few frames.
        if (inertia) {
            const Vec2 speed = (position - m_lastPosition) / dt;
            m_velocity = glm::mix(m_velocity, speed, std::min(1.f, dt * 10.f));
        }
        m_lastPosition = position;
        return;
    }
    const Vec2 over = Overshoot(position);
    for (int axis = 0; axis < 2; ++axis) {
        if (movement == ScrollMovement::Elastic && over[axis] != 0.f) {
            // Spring back to the edge in about `elasticity` seconds.
            float speed = m_velocity[axis];
            position[axis] = math::SmoothDamp(position[axis], position[axis] + over[axis], speed,
                                              std::max(elasticity, 0.01f), dt);
            if (std::abs(over[axis]) < 0.5f) speed = 0.f;
            m_velocity[axis] = speed;
        } else if (inertia) {
            m_velocity[axis] *= std::pow(decelerationRate, dt);
            if (std::abs(m_velocity[axis]) < 1.f) m_velocity[axis] = 0.f;
            position[axis] += m_velocity[axis] * dt;
        } else {
            m_velocity[axis] = 0.f;
        }
    }
    if (movement == ScrollMovement::Clamped) {
        const Vec2 overAfter = Overshoot(position);
        position += overAfter;
        if (overAfter.x != 0.f) m_velocity.x = 0.f;
        if (overAfter.y != 0.f) m_velocity.y = 0.f;
    }
    if (!horizontal) position.x = content->anchoredPosition.x;
    if (!vertical) position.y = content->anchoredPosition.y;
    if (position != content->anchoredPosition) {
        content->anchoredPosition = position;
        content->ApplyLayout();
        onValueChanged.Invoke(NormalizedPosition());
    }
    m_lastPosition = position;
}

}  // namespace engine
