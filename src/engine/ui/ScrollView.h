#pragma once
// Clipped scrolling, layouts and the joystick.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

#include <functional>
#include <vector>

namespace engine {

class RectTransform;

/// Clips its children's drawing and touches to its own rectangle.
class Mask final : public Component {
public:
    static void Describe(Fields<Mask>& fields);
};

enum class ScrollMovement { Elastic, Clamped, Unrestricted };

class ScrollView final : public Component, public BeginDragHandler, public DragHandler,
                         public EndDragHandler, public PointerDownHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  ///< Own rectangle when none.
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::Elastic;
    float elasticity = 0.1f;      ///< Seconds to spring back.
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< Velocity kept after one second.
    Event<Vec2> onValueChanged;

    static void Describe(Fields<ScrollView>& fields);

    /// 0 to 1 on each axis: x from left, y from bottom.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = {0.f, 0.f}; }
    bool IsDragging() const { return m_dragging; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

private:
    void OnLateFrame() override;
    /// A list put away while it coasts comes back at rest.
    void OnDeactivate() override;
    Vec2 Overshoot(Vec2 contentPosition) const;
    Vec2 m_velocity{0.f};
    Vec2 m_dragStartContent{0.f};
    Vec2 m_dragStartPointer{0.f};
    Vec2 m_lastPosition{0.f};
    bool m_dragging = false;
};

/// A long vertical list shown through a few row objects: the shown children of its object stand
/// one itemSize apart from the top, and a row that scrolls more than half the set out of one end
/// of the scroll view moves to the other end and is filled again. Row positions count down from
/// 0 at the top (0, -1, -2 ...); with minIndex < maxIndex rows stay inside that range and the
/// scroll content is sized to it.
class WrapContent final : public Component {
public:
    float itemSize = 100.f;
    int minIndex = 0;
    int maxIndex = 0;  ///< Equal to minIndex: no limits.
    /// Row object, its child index and its position in the list.
    std::function<void(SceneObject& row, int index, int realIndex)> onInitializeItem;

    static void Describe(Fields<WrapContent>& fields);

    /// Lays the rows out again from the top and fills every one.
    void SortBasedOnScrollMovement();
    /// Moves rows that have scrolled too far to the other end.
    void WrapNow();

private:
    void OnActivate() override { SortBasedOnScrollMovement(); }
    void OnLateFrame() override { WrapNow(); }
    bool Limited() const { return minIndex < maxIndex; }
    void FitContent();
    std::vector<SceneObject*> Rows() const;
};

enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridConstraint { Flexible, FixedColumns, FixedRows };
enum class LayoutAxis { Vertical, Horizontal };

/// Places shown children in a grid, in child order.
class GridLayout final : public Component {
public:
    Vec2 cellSize{100.f};
    Vec2 spacing{0.f};
    Vec4 padding{0.f};  ///< Left, right, top, bottom.
    Corner startCorner = Corner::UpperLeft;
    LayoutAxis startAxis = LayoutAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 1;
    bool centerRows = false;  ///< Centres an unfilled last row.
    bool fitContent = false;  ///< Grows its own rectangle to hold every child (scroll content).

    static void Describe(Fields<GridLayout>& fields);
    void Apply();

private:
    void OnLateFrame() override { Apply(); }
};

/// Places shown children in a row or a column with their own sizes.
class ListLayout final : public Component {
public:
    LayoutAxis axis = LayoutAxis::Vertical;
    float spacing = 0.f;
    Vec4 padding{0.f};  ///< Left, right, top, bottom.
    bool fitContent = false;
    bool stretchAcross = false;  ///< Children take the full width (column) or height (row).

    static void Describe(Fields<ListLayout>& fields);
    void Apply();

private:
    void OnLateFrame() override { Apply(); }
};

/// A drag joystick. With `floating`, it appears where the finger lands inside its rectangle.
class Joystick final : public Component, public PointerDownHandler, public DragHandler,
                       public PointerUpHandler, public BeginDragHandler, public EndDragHandler {
public:
    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    float radius = 150.f;        ///< Logical units for full deflection.
    float deadZone = 0.05f;      ///< Fraction of the radius.
    bool floating = true;
    bool hideWhenIdle = false;
    Event<Vec2> onMove;          ///< Direction, length 0 to 1.
    Event<> onRelease;

    static void Describe(Fields<Joystick>& fields);
    Vec2 Direction() const { return m_direction; }
    bool IsHeld() const { return m_held; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override {}
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override {}
    void OnPointerUp(const PointerEvent& e) override;

private:
    void OnStart() override;
    void OnDeactivate() override;
    void Track(Vec2 screen);
    Vec2 m_center{0.f};
    Vec2 m_direction{0.f};
    Vec2 m_restPosition{0.f};
    bool m_held = false;
};

}  // namespace engine
