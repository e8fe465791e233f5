/*
 * Drives the moving parts of the tower. Each step watches the ball's position every frame, starts
 * a timer on the first landing and then has its segment break it by index. The tower, the wreck
 * pieces and the decoration turn in the physics step, guided by the controller's rotateSpeed. All
 * of these stop once the controller reports that the ball has died.
 */
#include "jumpball/helix/Kelb_HelixParts.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "jumpball/helix/Kelb_Ball.h"
#include "jumpball/helix/Kelb_JumpConst.h"
#include "jumpball/helix/Kelb_JumpController.h"
#include "jumpball/shell/GameControl.h"

namespace pa::jumpball {

namespace {
Kelb_JumpController& Controller() { return Kelb_JumpController::GetInstance(); }
constexpr float kStandHeight = 2.2f;   ///< The ball stands on a step up to this far above it.
constexpr float kStandDepth = -0.2f;   ///< How far in front of the step the ball may be.
constexpr float kFastBreak = 0.5f;     ///< Seconds a step holds in fast-collapse mode.
constexpr float kDropEarly = 0.3f;     ///< The drop timer runs out this much before the break.
}  // namespace

void Kelb_HelixItem::OnFrame() { JudgeCollapse(); }

// The break timer starts once and keeps running after the ball leaves. setCollapse makes sure the
// break is asked for a single time.
void Kelb_HelixItem::JudgeCollapse() {
    auto& controller = Controller();
    if (controller.isDie) return;
    float dt = engine::Time::DeltaTime();
    if (collapse && !setCollapse) {
        curTime -= dt;
        if (curTime <= 0) {
            setCollapse = true;
            CollapseLater();
            return;
        }
    }
    // A second, shorter timer only marks the step; fast mode needs the ball to be still there when
    // the mark is set, or to come back later.
    if (!controller.droped && collapse && !droped) {
        curDropTime -= dt;
        if (curDropTime <= 0) droped = true;
    }
    Kelb_BallJump* ball = controller.ballJump.Get();
    if (!ball) return;
    myPos = Object().Position();
    ballPos = ball->Object().Position();
    cha = ballPos.y - myPos.y;
    // Tested by position, not by contact. For a step at y = 3, z = 1 the ball must be between y 3
    // and 5.2, at z 0.8 or more, and at a greater x than the step.
    bool standing = cha > 0 && cha < kStandHeight && ballPos.x > myPos.x && ballPos.z - myPos.z >= kStandDepth;
    if (!standing) return;
    if (!collapse) {
        collapse = true;
        if (controller.droped) {
            curTime = kFastBreak;
        } else {
            curTime = Kelb_JumpConst::collapseTime;
            curDropTime = Kelb_JumpConst::collapseTime - kDropEarly;
        }
    }
    // Staying until 0.3 seconds before the break switches the whole tower to fast mode, where
    // newly touched steps hold for 0.5 seconds.
    if (!controller.droped && droped) controller.SetDrop(true);
}

void Kelb_HelixItem::CollapseLater() {
    Controller().SetCollapsePosY(Object().Position().y);
    if (engine::SceneObject* segment = Object().Parent()) {
        // The sibling index doubles as the index into the segment's step list, so the steps must
        // remain its first children, in order.
        if (auto* create = segment->GetComponent<Kelb_HelixCreate>()) create->CollapseOneItem(Object().SiblingIndex());
    }
}

void Kelb_HelixRot::OnCreate() {
    Controller().helixParent = ObjectRef();
    Controller().helixRot = this;
}

void Kelb_HelixRot::OnPhysicsStep() {
    auto& controller = Controller();
    if (controller.isDie) return;
    // rotateSpeed is applied whole in each physics step, with no time factor, so a change of the
    // physics rate changes the turning speed.
    engine::Quat turn = engine::math::AngleAxis(controller.rotateSpeed, {0.f, 1.f, 0.f});
    Object().SetLocalRotation(turn * Object().LocalRotation());
}

void Kelb_CollapseItem::Describe(engine::Fields<Kelb_CollapseItem>& fields) {
    fields.Add("rotateSpeed", &Kelb_CollapseItem::rotateSpeed);
}

void Kelb_CollapseItem::OnStart() {
    moveSpeed = 0.2f;
    addMoveSpeed = 1.f;
    if (engine::SceneObject* column = Controller().Cylinder.Get()) center = column->Position();
}

// A pooled wreck is used many times, so its setup, including the column's position, is repeated on
// every spawn.
void Kelb_CollapseItem::OnSpawned() { OnStart(); }

void Kelb_CollapseItem::OnPhysicsStep() {
    auto& controller = Controller();
    if (controller.isDie) return;
    float step = rotateSpeed * engine::Time::PhysicsStep;
    // Only the sign of the tower's speed is used here; the amount is the wreck's own. At 100
    // degrees a second, a physics step of 0.02 seconds would turn it by 2 degrees.
    Object().RotateAround(center, {0.f, 1.f, 0.f}, controller.rotateSpeed > 0 ? step : -step);
}

void Kelb_ZhagaiCollapse::OnActivate() { Invoke("SetParentNull", 2.5f, [this] { SetParentNull(); }); }

// Without this, a wreck returned to its pool early could be detached by the old timer during its
// next use.
void Kelb_ZhagaiCollapse::OnDeactivate() { CancelInvoke("SetParentNull"); }

void Kelb_ZhagaiCollapse::SetParentNull() { Object().SetParent(nullptr, true); }

void Kelb_effectsMove::OnStart() {
    Cyl = engine::FindObject("CameraMove");
    isCamera = Object().Name() == "camera";
    if (Cyl) pos = Cyl->Position();
}

void Kelb_effectsMove::OnPhysicsStep() {
    auto& controller = Controller();
    if (controller.isDie) return;
    Object().RotateAround(pos, {0.f, 1.f, 0.f}, -controller.rotateSpeed);
}

void Kelb_jumpControl::OnCreate() { GameControl::GetInstance().ReStartBrud(*this); }

}  // namespace pa::jumpball
