/*
 * Drives, steers and rolls the runner's ball and handles what it touches. The speed itself lives
 * in the spline follower; Kelb_PlayerMove writes it and remembers the highest value reached, so a
 * run can go on at that pace after a crash. Steering and roll act on the "Control" child, as local
 * changes on top of the travel along the road. Barrier contacts go to the game controller, which
 * answers a crash by calling StopMove and Die here, while diamonds are added straight to the
 * stored total.
 */
#include "jumpball/runner/Kelb_RushBall.h"

#include "engine/assets/Assets.h"
#include "engine/core/Counts.h"
#include "engine/core/Time.h"
#include "engine/motion/Spline.h"
#include "engine/motion/Tween.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "jumpball/runner/Kelb_RushGameControl.h"
#include "jumpball/runner/Kelb_RushScenery.h"
#include "jumpball/shell/GameControl.h"
#include "jumpball/shell/Kelb_EventCenter.h"
#include "jumpball/shell/Kelb_Keys.h"

namespace pa::jumpball {

namespace {
// The speed step is worked out per second, so changing this interval changes the acceleration too:
// at 0.5 the ball would gain speed twice as fast.
constexpr float kStepEvery = 1.f;    ///< Seconds between two speed steps.
constexpr float kRunBack = 3.f;      ///< Seconds the ball runs back before a revive.
constexpr float kStopTime = 2.f;     ///< Seconds the ball takes to roll to a stop after a crash.
}  // namespace

// The ball gains speedUpSpeed over speedUpTime seconds, so the step is their quotient: 2 over 4
// seconds adds 0.5 each time. A time of zero or less becomes 1, which keeps the division finite.
Kelb_PlayerMove::Kelb_PlayerMove(engine::SceneObject& player, engine::Spline* road, float speedUpTop,
                                 float speedUpSpeed, float speedUpTime, float startSpeed)
    : m_speedUpTop(speedUpTop),
      m_speedUpSpeed(speedUpSpeed),
      m_speedUpTime(speedUpTime > 0 ? speedUpTime : 1.f),
      m_startSpeed(startSpeed),
      m_player(&player) {
    m_control = player.Find("Control");
    m_playerSplineControl = player.GetComponent<engine::SplineFollower>();
    if (m_playerSplineControl && road) m_playerSplineControl->spline = road;
    m_addSpeedValue = m_speedUpSpeed / m_speedUpTime;
    SetSpeed(0.f);
    m_timer = 0.f;
}

// A ball without a follower reads as standing still, and SetSpeed on it does nothing.
float Kelb_PlayerMove::Speed() const { return m_playerSplineControl ? m_playerSplineControl->speed : 0.f; }

void Kelb_PlayerMove::SetSpeed(float speed) {
    if (engine::SplineFollower* follower = m_playerSplineControl.Get()) follower->speed = speed;
}

void Kelb_PlayerMove::StartMove() { SetSpeed(m_startSpeed); }

// One timer serves two phases. Going forward it triggers the speed step, capped at the ceiling:
// with a step of 0.5 and a top of 10, 9.8 becomes 10. Running back it counts up to kRunBack, then
// switches to forward and calls the waiting callbacks, so the run back ends only while this keeps
// being called.
void Kelb_PlayerMove::UniformlyAcceleratedMotion(float deltaTime) {
    m_timer += deltaTime;
    if (m_isNormalDir) {
        if (m_timer >= kStepEvery) {
            SetSpeed(std::min(Speed() + m_addSpeedValue, m_speedUpTop));
            m_timer = 0.f;
        }
        // Kept as a maximum, so the easing to zero after a crash does not lower the pace that
        // Return3S and the restart use.
        m_curSpeed = std::max(m_curSpeed, Speed());
        return;
    }
    if (m_timer < kRunBack) return;
    m_isNormalDir = true;
    m_timer = 0.f;
    // The list is emptied before the calls, so a callback that asks for another run back does not
    // change the list being walked.
    auto calls = std::move(ReturnEvent);
    ReturnEvent.clear();
    for (auto& call : calls) call();
}

void Kelb_PlayerMove::StopMove() {
    engine::SplineFollower* follower = m_playerSplineControl.Get();
    if (!follower) return;
    engine::Tweens::Float(
        *follower, [follower] { return follower->speed; }, [follower](float v) { follower->speed = v; }, 0.f,
        kStopTime)
        .SetEase(engine::Ease::OutCubic);
}

void Kelb_PlayerMove::Return3S(ReturnDele callback) {
    // An easing from StopMove that is still running would keep writing the speed and overrule the
    // run back.
    if (engine::SplineFollower* follower = m_playerSplineControl.Get()) engine::Tweens::Kill(*follower);
    SetSpeed(-m_curSpeed);
    m_isNormalDir = false;
    m_timer = 0.f;
    if (callback) ReturnEvent.push_back(std::move(callback));
}

void Kelb_PlayerMove::Die() {
    // The player object itself stays active, so the follower can still carry it back along the
    // road while the ball is hidden.
    if (m_control) m_control->SetActive(false);
}

void Kelb_PlayerMove::SetControlActivity() {
    if (m_control) m_control->SetActive(true);
}

void Kelb_PlayerMove::FuHuo() {
    SetSpeed(0.f);
    SetSpeed(std::abs(m_curSpeed));
}

Kelb_PlayerControl::Kelb_PlayerControl(engine::SceneObject& player, engine::SceneObject& rig, float sidewaySpeed,
                                       float cameraSideway, float cameraDelay, float cameraSpeed)
    : m_sidewaySpeed(sidewaySpeed),
      m_cameraSideway(cameraSideway),
      m_cameraDelay(cameraDelay),
      m_camera_speed(cameraSpeed) {
    m_playerTr = player.Find("Control");
    m_cameraTr = rig.Find("Main Camera");
}

void Kelb_PlayerControl::OnClickDir() {
    Kelb_RushGameControl* control = Kelb_RushGameControl::inistace.Get();
    if (!control || !control->m_ready) return;
    ++m_curClickNum;
    ControlChangeDir(m_curClickNum);
}

void Kelb_PlayerControl::ControlChangeDir(int dir) {
    // Odd counts mean left and even ones right, so successive taps alternate. Comparing with 0
    // also covers negative odd counts, since -1 % 2 is -1 in C++.
    bool left = dir % 2 != 0;
    if (engine::SceneObject* ball = m_playerTr.Get()) {
        engine::Vec3 at = ball->LocalPosition();
        engine::Tweens::LocalMove(*ball, {left ? m_leftPos.x : m_rightPos.x, at.y, at.z}, m_sidewaySpeed)
            .SetEase(engine::Ease::OutQuad);
    }
    if (engine::SceneObject* camera = m_cameraTr.Get()) {
        engine::Vec3 at = camera->LocalPosition();
        engine::Tweens::LocalMove(*camera, {left ? -m_cameraSideway : m_cameraSideway, at.y, at.z}, m_camera_speed)
            .SetDelay(m_cameraDelay)
            .SetEase(engine::Ease::OutQuad);
    }
}

void Kelb_PlayerControl::RandomDir() {
    // Replaces the tap count, so the next tap leads to the lane opposite the one drawn here.
    m_curClickNum = engine::Random::Range(0, 2);
    ControlChangeDir(m_curClickNum);
}

Kelb_Rotation::Kelb_Rotation(engine::SceneObject& player, float speed) : m_player(&player), m_speedRotational(speed) {
    m_playerTr = player.Find("Control");
    m_realyPlayerTr = player.Find("Control/RealyControl");
    // The skin's fixed tilt goes on the inner child, while UpdateRotation turns its parent, so
    // rolling does not overwrite it.
    if (m_realyPlayerTr) m_realyPlayerTr->SetLocalEuler(GameControl::GetInstance().CurRushSkinClass().rotetionVec);
    if (m_playerTr) angle = m_playerTr->LocalEuler();
    m_canRotation = false;
}

void Kelb_Rotation::UpdateRotation() {
    if (!m_canRotation || !m_playerTr) return;
    angle.x += engine::Time::DeltaTime() * GameControl::GetInstance().CurRushSkinClass().rotationSpeed;
    // Keeps the angle small however long the run lasts: 365 becomes 5. The sign is kept, so a
    // negative rate rolls the other way.
    angle.x = std::fmod(angle.x, 360.f);
    m_playerTr->SetLocalEuler(angle);
}

void Kelb_PlayerDetection::Describe(engine::Fields<Kelb_PlayerDetection>& fields) {
    fields.Add("m_AutoChangeDir", &Kelb_PlayerDetection::m_AutoChangeDir);
}

void Kelb_PlayerDetection::OnCreate() { m_eatDiamondEffect = engine::Assets::LoadTemplate("Kelb/Prefabs/Road/eatEffect"); }

void Kelb_PlayerDetection::OnOverlapBegin(engine::Collider& other) {
    Kelb_RushGameControl* control = Kelb_RushGameControl::inistace.Get();
    engine::SceneObject& object = other.Object();
    if (object.HasTag("Barrier")) {
        if (!control) return;
        if (m_AutoChangeDir) {
            if (control->m_playerControl) control->m_playerControl->OnClickDir();
            return;
        }
        control->GameOver();
        return;
    }
    if (!object.HasTag("diamond")) return;
    if (Kelb_Music* music = Kelb_Music::m_instance.Get()) music->PlayZS();
    if (m_eatDiamondEffect) {
        auto burst = engine::Instantiate(*m_eatDiamondEffect, object.Position(), engine::Quat{1, 0, 0, 0});
        engine::Destroy(*burst, 1.f);
    }
    engine::SceneObject* group = object.Parent() ? object.Parent()->Parent() : nullptr;
    if (Kelb_DiamondControl* diamonds = Kelb_DiamondControl::Instance.Get(); diamonds && group)
        diamonds->SetUnActivity(*group);
    // The sum stops at the largest int instead of wrapping, and it is stored before the broadcast
    // so that listeners can read the new total.
    engine::Prefs::SetInt(keys::Diamond, engine::math::SaturatingAdd(engine::Prefs::GetInt(keys::Diamond), 1));
    Kelb_EventCenter::Broadcast<>(EGameEvent::UIMAIN_GETMONRY);
}

void Kelb_LaneShadow::Describe(engine::Fields<Kelb_LaneShadow>& fields) {
    fields.Add("follow", &Kelb_LaneShadow::follow);
}

void Kelb_LaneShadow::OnLateFrame() {
    engine::SceneObject* parent = Object().Parent();
    engine::SceneObject* ball = parent ? parent->Find(follow) : nullptr;
    if (!ball) return;
    // A crash hides the ball, and its shadow with it.
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(ball->ActiveSelf());
    engine::Vec3 at = Object().LocalPosition();
    // Only the sideways place is copied; the shadow keeps its own height and depth.
    at.x = ball->LocalPosition().x;
    Object().SetLocalPosition(at);
}

}  // namespace pa::jumpball
