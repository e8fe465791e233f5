/*
 * Turns finger gestures into movement of one object, along two separate paths chosen by `m_kind`.
 * UI widgets are taken on touch start, moved on hold and dropped on release; other objects are
 * pressed on touch start and then follow the drag events. Both paths bind one finger in
 * `m_finger`, where -1 means free, and both finish in `StopDrag`. `GestureCol` shares the static
 * `isDrag`, which blocks the hold movement during a pinch.
 */
#include "brick_block/brick/PieceDrag.h"

#include "brick_block/brick/BrickGameCol.h"
#include "puzzle/frame/SoundManager.h"
#include "puzzle/menu/MenuSound.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace pa::brick_block {

using engine::GestureInfo;
using engine::SceneObject;
using WFramework::Managers::SoundManager;

namespace {
constexpr float SnapReach = 3000.f;  ///< Units; board cells farther than this are never chosen.

/// Brings an object in front of its siblings; one already there is left alone, so that holding
/// a piece does not reorder the canvas every frame.
void BringToFront(SceneObject& object) {
    const SceneObject* parent = object.Parent();
    // Child indices start at zero, so among four siblings the front one has index 3.
    if (parent && object.SiblingIndex() == parent->ChildCount() - 1) return;
    object.SetAsLastSibling();
}

void PlayBrick(SoundManager::BrickMusic clip) { Zarn::Menu::PlayOnce(SoundManager::AudioSourceType::brick, clip); }
}  // namespace

void PieceDrag::Describe(engine::Fields<PieceDrag>& fields) {
    fields.Add("posx", &PieceDrag::posx)
        .Add("offx", &PieceDrag::offx)
        .Add("posy", &PieceDrag::posy)
        .Add("offy", &PieceDrag::offy)
        .Add("dragX", &PieceDrag::dragX)
        .Add("dragY", &PieceDrag::dragY)
        .Add("dragZ", &PieceDrag::dragZ)
        .Add("collisionEndsDrag", &PieceDrag::collisionEndsDrag);
}

void PieceDrag::OnStart() {
    // The order of the tests decides mixed cases: a widget that also has a rigid body is still
    // moved as a widget.
    if (GetComponent<engine::RectTransform>())
        m_kind = TouchObjectKind::UiWidget;
    else if (GetComponent<engine::RigidBody>())
        m_kind = TouchObjectKind::Object3D;
    else
        m_kind = TouchObjectKind::Object2D;
}

void PieceDrag::OnActivate() {
    // Drops listeners from an earlier activation, so that a gesture never reaches this object
    // twice.
    Unsubscribe();
    // `Unsubscribe` removes these by position, so the order here must match its indices, and its
    // count of six must change along with this list.
    m_listeners = {
        engine::Gestures::OnTouchStart().Add(*this,
                                             [this](const GestureInfo& g) { OnTouchStart(g); }),
        engine::Gestures::OnTouchHold().Add(*this,
                                            [this](const GestureInfo& g) { OnTouchHold(g); }),
        engine::Gestures::OnTouchRelease().Add(*this,
                                               [this](const GestureInfo& g) { OnTouchRelease(g); }),
        engine::Gestures::OnDragStart().Add(*this,
                                            [this](const GestureInfo& g) { OnDragStart(g); }),
        engine::Gestures::OnDrag().Add(*this, [this](const GestureInfo& g) { OnDrag(g); }),
        engine::Gestures::OnDragEnd().Add(*this, [this](const GestureInfo& g) { OnDragEnd(g); }),
    };
    pos = engine::FindObject("pos");
    Panel = engine::FindObject("Panel");
    grids = engine::FindObject("grids");
    mianBan = engine::FindObject("mianBan");
}

void PieceDrag::OnDeactivate() {
    Unsubscribe();
}
void PieceDrag::OnRemoved() {
    Unsubscribe();
}

void PieceDrag::Unsubscribe() {
    if (m_listeners.size() == 6) {
        engine::Gestures::OnTouchStart().Remove(m_listeners[0]);
        engine::Gestures::OnTouchHold().Remove(m_listeners[1]);
        engine::Gestures::OnTouchRelease().Remove(m_listeners[2]);
        engine::Gestures::OnDragStart().Remove(m_listeners[3]);
        engine::Gestures::OnDrag().Remove(m_listeners[4]);
        engine::Gestures::OnDragEnd().Remove(m_listeners[5]);
    }
    // Emptying the list makes a repeated call harmless, as when removal follows deactivation.
    m_listeners.clear();
}

void PieceDrag::FindCanvas() {
    SceneObject* object = engine::FindObject("Canvas");
    canvas = object ? object->GetComponent<engine::Canvas>() : nullptr;
}

bool PieceDrag::IsPicked(const GestureInfo& gesture) const {
    const SceneObject* picked = gesture.pickedWidget;
    // A touch on a child counts as a touch on the piece, which is how its cells and pads can be
    // grabbed.
    return picked && (picked == &Object() || picked->IsChildOf(Object()));
}

void PieceDrag::OnTouchStart(const GestureInfo& gesture) {
    FindCanvas();
    // Comes before the tests for this object's own touch, so the switch to overlay happens
    // whichever cube was touched; `OnTouchRelease` switches back.
    if (gesture.pickedWidget && gesture.pickedWidget->HasTag("cube") && canvas)
        canvas->mode = engine::CanvasMode::Overlay;
    if (m_kind != TouchObjectKind::UiWidget) {
        // The ordinary drag takes the object once the finger that pressed on it starts to drag.
        if (m_finger != -1 || !IsUnderFinger(gesture.position)) return;
        const engine::Camera* camera = engine::Camera::Main();
        if (!camera) return;
        // Only notes the press. The object is bound in `OnDragStart`, so a press without a drag
        // does not move it.
        m_pressedFinger = gesture.fingerIndex;
        m_depth = camera->WorldToScreenPoint(Object().Position()).z;
        // Keeps the gap between the object's origin and the grabbed point, so the object does not
        // jump to the finger when the drag begins.
        m_grabOffset = Object().Position() -
                       camera->ScreenToWorldPoint(engine::Vec3(gesture.position, m_depth));
        return;
    }
    // A second finger cannot take a piece already held. Passing `IsPicked` also guarantees that
    // `pickedWidget` is not null below.
    if (!IsPicked(gesture) || m_finger != -1) return;
    // The piece's parent sits under `Panel` during the drag; a snap in `OnTouchRelease` puts it
    // under `grids`.
    if (SceneObject* parent = Object().Parent(); parent && Panel) parent->SetParent(Panel, true);
    if (!gesture.pickedWidget->HasTag("BG")) {
        PlayBrick(SoundManager::BrickMusic::dragMusic);
        BringToFront(Object());
        if (mianBan) BringToFront(*mianBan);
    }
    m_finger = gesture.fingerIndex;
    m_lastGesture = gesture;
    // Listeners run with the finger already bound but `IsDragging` still false. `TrayPiece`
    // restores the full size here, before the first hold moves the piece.
    onDragStarted.Invoke(gesture);
    m_dragging = true;
}

void PieceDrag::OnTouchHold(const GestureInfo& gesture) {
    if (!GestureCol::isDrag || !m_dragging || gesture.fingerIndex != m_finger) return;
    if (m_kind != TouchObjectKind::UiWidget || !IsPicked(gesture)) return;
    // Movement is relative: the finger's motion is added to the current position, so the grabbed
    // point stays under the finger.
    engine::Vec3 at = Object().Position() + engine::Vec3(gesture.deltaPosition, 0.f);
    if (gesture.pickedWidget->HasTag("BG")) {
        // With the default fields x stays within 390 to 590 and y within 1180 to 1320, so a board
        // pushed to x = 600 stops at 590.
        at.x = std::clamp(at.x, posx - offx, posx + offx);
        at.y = std::clamp(at.y, posy - offy, posy + offy);
    } else {
        BringToFront(Object());
        if (mianBan) BringToFront(*mianBan);
    }
    Object().SetPosition(at);
    // The position is set first, so listeners see the piece where it now is; a finger at rest
    // raises no event.
    if (gesture.deltaPosition != engine::Vec2(0.f)) onDragged.Invoke(gesture);
    m_lastGesture = gesture;
}

void PieceDrag::OnTouchRelease(const GestureInfo& gesture) {
    // A finger held through a scene reload never passed a touch start here.
    if (!canvas) FindCanvas();
    if (canvas) canvas->mode = engine::CanvasMode::Camera;
    // Forgets a press that never became a drag, so a later drag with the same finger index cannot
    // take the object.
    if (gesture.fingerIndex == m_pressedFinger && m_finger == -1) m_pressedFinger = -1;
    if (gesture.fingerIndex != m_finger || m_kind != TouchObjectKind::UiWidget) return;
    if (Object().HasTag("childrens") && grids) {
        SceneObject* best = nullptr;
        float bestDistance = SnapReach;
        for (SceneObject* cell : grids->Children()) {
            if (!cell->HasTag("BG")) continue;
            const float distance = glm::distance(cell->Position(), Object().Position());
            // The strict comparison keeps the first of equally near cells: at distances 120, 45
            // and 45 the second cell wins.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = cell;
                engine::Log::Info(Object().Name() + " -> " + best->Name());
            }
        }
        if (!best) {
            // Nowhere to snap: the piece stays where it was let go.
            m_lastGesture = gesture;
            // This exit leaves `isGrab` untouched and does not move the parent to `grids`.
            StopDrag();
            return;
        }
        PlayBrick(SoundManager::BrickMusic::dropMusic);
        Object().SetPosition(best->Position());
        // Done after the search, because it can add to the children that the loop walks.
        if (SceneObject* parent = Object().Parent()) parent->SetParent(grids, true);
    }
    m_lastGesture = gesture;
    // Set once the piece has its final position and before `StopDrag`, so `onDragEnded` listeners
    // find both settled.
    BrickGameCol::isGrab = true;
    StopDrag();
}

void PieceDrag::OnDragStart(const GestureInfo& gesture) {
    if (m_kind == TouchObjectKind::UiWidget || m_finger != -1) return;
    if (gesture.fingerIndex != m_pressedFinger) return;
    m_pressedFinger = -1;
    if (auto* body = GetComponent<engine::RigidBody>()) {
        m_wasKinematic = body->isKinematic;
        // A kinematic body is not moved by forces or gravity, which would otherwise pull against
        // the finger. `StopDrag` restores the saved setting.
        body->isKinematic = true;
    }
    m_finger = gesture.fingerIndex;
    m_lastGesture = gesture;
    onDragStarted.Invoke(gesture);
    m_dragging = true;
}

void PieceDrag::OnDrag(const GestureInfo& gesture) {
    if (m_kind == TouchObjectKind::UiWidget || !m_dragging || gesture.fingerIndex != m_finger)
        return;
    const std::optional<engine::Vec3> point = FingerWorldPoint(gesture.position);
    if (!point) return;
    engine::Vec3 at = Object().Position();
    // An axis switched off keeps its current value, so with `dragY` false the object slides at a
    // constant height.
    if (dragX) at.x = point->x;
    if (dragY) at.y = point->y;
    if (dragZ) at.z = point->z;
    Object().SetPosition(at);
    if (gesture.deltaPosition != engine::Vec2(0.f)) onDragged.Invoke(gesture);
    m_lastGesture = gesture;
}

void PieceDrag::OnContactBegin(const engine::Contact&) {
    // Once stopped, the object ignores the rest of this finger's drag; taking it again needs a new
    // press.
    if (collisionEndsDrag && m_dragging && m_kind != TouchObjectKind::UiWidget) StopDrag();
}

bool PieceDrag::IsUnderFinger(engine::Vec2 screen) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(screen));
    return hit && hit->object && (hit->object == &Object() || hit->object->IsChildOf(Object()));
}

std::optional<engine::Vec3> PieceDrag::FingerWorldPoint(engine::Vec2 screen) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    // Uses the depth and offset stored at the press, so it is valid only after one. If the object
    // was at x = 5 and the finger's point at 4, the offset is 1, and a finger point of 7 gives 8.
    return camera->ScreenToWorldPoint(engine::Vec3(screen, m_depth)) + m_grabOffset;
}

void PieceDrag::OnDragEnd(const GestureInfo& gesture) {
    if (gesture.fingerIndex != m_finger) return;
    m_lastGesture = gesture;
    StopDrag();
}

void PieceDrag::StopDrag() {
    if (m_kind != TouchObjectKind::UiWidget && m_finger != -1) {
        // Must run before `m_finger` is reset: a bound finger is the sign that `m_wasKinematic`
        // was saved by this drag.
        if (auto* body = GetComponent<engine::RigidBody>()) body->isKinematic = m_wasKinematic;
    }
    m_finger = -1;
    m_dragging = false;
    // Raised after the state is cleared, so listeners see the object as free.
    onDragEnded.Invoke(m_lastGesture);
}

void PieceGrabPad::OnStart() {
    auto* drag = GetComponent<PieceDrag>();
    SceneObject* pad = Object().Find("grabPad");
    if (!drag || !pad) return;
    engine::Ref<SceneObject> padRef(pad);
    // The pad is a child of the piece, so `IsPicked` still holds when a fast finger leaves the
    // cells but stays over the pad.
    drag->onDragStarted.Add(*this, [padRef](const GestureInfo&) {
        if (padRef) padRef->SetActive(true);
    });
    drag->onDragEnded.Add(*this, [padRef](const GestureInfo&) {
        if (padRef) padRef->SetActive(false);
    });
}

void GestureCol::OnStart() {
    grids = engine::FindObject("grids");
    pos = engine::FindObject("pos");
    engine::Gestures::OnPinch().Add(*this, [this](const GestureInfo& g) { OnPonchAction(g); });
}

void GestureCol::OnFrame() {
    // Reopens the gate on the first frame whose gesture is not a pinch; `OnPonchAction` closes it.
    if (engine::Gestures::CurrentKind() != engine::GestureKind::Pinch) isDrag = true;
}

void GestureCol::OnPonchAction(const GestureInfo&) {
    isDrag = false;
    if (pos && grids) pos->SetParent(grids, true);
}

}  // namespace pa::brick_block
