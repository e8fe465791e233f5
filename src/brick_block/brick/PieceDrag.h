#pragma once
// Moving the brick pieces with one finger: a touch takes a piece, holding moves it by the
// finger's motion, lifting drops its root on the nearest board cell and asks for the test.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Gestures.h"

#include <optional>
#include <vector>

namespace engine {
class Canvas;
}

namespace pa::brick_block {

/// What the touch component's base decides at start: how the object is moved.
enum class TouchObjectKind { UiWidget, Object3D, Object2D };

class PieceDrag final : public engine::Component {
public:
    // The clamp box for a dragged board, in canvas units.
    float posx = 490.f;
    float offx = 100.f;
    float posy = 1250.f;
    float offy = 70.f;

    // The ordinary drag of objects that are not UI widgets: which world axes follow the finger,
    // and whether touching another collider ends the drag.
    bool dragX = true;
    bool dragY = true;
    bool dragZ = true;
    bool collisionEndsDrag = false;

    engine::Event<const engine::GestureInfo&> onDragStarted;
    engine::Event<const engine::GestureInfo&> onDragged;
    engine::Event<const engine::GestureInfo&> onDragEnded;

    engine::Ref<engine::SceneObject> pos;
    engine::Ref<engine::SceneObject> Panel;
    engine::Ref<engine::SceneObject> grids;
    engine::Ref<engine::SceneObject> mianBan;
    engine::Ref<engine::Canvas> canvas;

    static void Describe(engine::Fields<PieceDrag>& fields);

    int BoundFinger() const { return m_finger; }
    bool IsDragging() const { return m_dragging; }
    void StopDrag();

    void OnTouchStart(const engine::GestureInfo& gesture);
    void OnTouchHold(const engine::GestureInfo& gesture);
    void OnTouchRelease(const engine::GestureInfo& gesture);
    void OnDragStart(const engine::GestureInfo& gesture);
    void OnDrag(const engine::GestureInfo& gesture);
    void OnDragEnd(const engine::GestureInfo& gesture);

private:
    void OnStart() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnRemoved() override;
    void OnContactBegin(const engine::Contact& contact) override;
    void Unsubscribe();
    void FindCanvas();
    bool IsPicked(const engine::GestureInfo& gesture) const;
    bool IsUnderFinger(engine::Vec2 screen) const;
    std::optional<engine::Vec3> FingerWorldPoint(engine::Vec2 screen) const;

    TouchObjectKind m_kind = TouchObjectKind::UiWidget;
    int m_finger = -1;
    bool m_dragging = false;
    engine::GestureInfo m_lastGesture;
    std::vector<engine::ListenerId> m_listeners;
    // The ordinary drag: the finger that pressed on the object, the object's screen depth and its
    // offset from the finger's world point, and the body's setting to restore afterwards.
    int m_pressedFinger = -1;
    float m_depth = 0.f;
    engine::Vec3 m_grabOffset{0.f};
    bool m_wasKinematic = false;
};

/// Shows a large invisible pad inside a piece while it is dragged, so that a fast finger stays
/// over the piece it holds; bound to the piece's drag events.
class PieceGrabPad final : public engine::Component {
public:
    static void Describe(engine::Fields<PieceGrabPad>& fields) {}

private:
    void OnStart() override;
};

/// The pinch gate: while two fingers are down, holds move no piece.
class GestureCol final : public engine::Component {
public:
    static inline bool isDrag = true;
    engine::Ref<engine::SceneObject> grids;
    engine::Ref<engine::SceneObject> pos;

    static void Describe(engine::Fields<GestureCol>& fields) {}
    void OnPonchAction(const engine::GestureInfo& gesture);

private:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace pa::brick_block
