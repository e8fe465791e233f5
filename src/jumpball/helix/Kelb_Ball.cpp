/*
 * Runs the ball's jumps, its collisions and the boards that extend the tower. Each frame a
 * downward ray measures the height above the ground, and the late frame step uses it to refill the
 * jumps before it reads the press. Overlaps score obstacles and diamonds, while solid hits or
 * leaving the screen at the bottom end the game. A jump board launches the ball and creates the
 * next segment, and a catch volume higher up then corrects the ball's speed. Score, camera and map
 * state are shared through the one Kelb_JumpController.
 */
#include "jumpball/helix/Kelb_Ball.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "jumpball/helix/Kelb_HelixPanels.h"
#include "jumpball/helix/Kelb_HelixScenery.h"
#include "jumpball/helix/Kelb_JumpConst.h"
#include "jumpball/helix/Kelb_JumpController.h"
#include "jumpball/shell/GameControl.h"

#include <fmt/format.h>

namespace pa::jumpball {

namespace {
Kelb_JumpController& Controller() { return Kelb_JumpController::GetInstance(); }
constexpr engine::Vec3 kGravity{0.f, -40.f, 0.f};  ///< Units a second squared: a snappy jump.
constexpr float kRayLength = 1000.f;
constexpr int kOffScreenCheckEvery = 5;  ///< Frames between two off-screen tests.
}  // namespace

void Kelb_BallJump::Describe(engine::Fields<Kelb_BallJump>& fields) {
    fields.Add("JumpPressure", &Kelb_BallJump::JumpPressure)
        .Add("laterForce", &Kelb_BallJump::laterForce)
        .Add("jumpBordForce", &Kelb_BallJump::jumpBordForce)
        .Add("minDistance", &Kelb_BallJump::minDistance)
        .Add("jumpTime", &Kelb_BallJump::jumpTime)
        .Add("addTime", &Kelb_BallJump::addTime);
}

// Gravity is set for the whole physics world here, not just for this ball.
void Kelb_BallJump::OnCreate() {
    Controller().Initialize();
    engine::Physics::SetGravity(kGravity);
    myTransform = &Object();
    rig = GetComponent<engine::RigidBody>();
    DefautLayer = engine::Layers::FromName("Ground");
    myAudio = GetComponent<engine::AudioSource>();
    jumpClip = engine::Assets::Load<engine::AudioClip>("Kelb/Music/jump");
    diamondClip = engine::Assets::Load<engine::AudioClip>("Kelb/Music/diamond");
    auto skin = GameControl::GetInstance().CurBrudSkin();
    engine::SceneObject* model = Object().Find("Ballrotate");
    auto* render = model ? model->GetComponent<engine::MeshRenderer>() : nullptr;
    if (skin && render) {
        render->SetSharedMaterial(skin);
    } else {
        engine::Log::Warning("没有选择材质");
    }
}

void Kelb_BallJump::OnFrame() {
    auto& controller = Controller();
    if (controller.isDie) return;
    ray = engine::Ray{myTransform->Position(), {0.f, -1.f, 0.f}};
    // The layer index becomes a bit mask, so only Ground objects count, such as the step pieces
    // and the board surface. When the ray hits nothing, distance keeps its last value.
    if (auto found = engine::Physics::Raycast(ray, kRayLength, 1u << DefautLayer)) {
        hit = *found;
        distance = myTransform->Position().y - hit.point.y;
    }
    if (engine::Input::GetKeyDown(engine::Key::Space)) controller.ChangeBackgroundColor();
    if (engine::Input::GetKeyDown(engine::Key::Q)) controller.ShowTip(100);
}

void Kelb_BallJump::OnLateFrame() {
    auto& controller = Controller();
    if (controller.isDie) return;
    // A press held over a widget skips the whole step, landing test included, so tapping the
    // interface does not make the ball jump. On release the button is no longer down, so the
    // release below is still seen.
    if (engine::Input::GetMouseButton(0) && engine::EventSystem::IsPointerOverWidget(0)) return;
    if (distance < minDistance) {
        // canJump makes this run once per landing: it refills the two jumps on coming within
        // minDistance and is armed again after the ball has left that range.
        if (!canJump) {
            controller.CameraFollow(true);
            canJump = true;
            if (rig) rig->SetVelocity({0.f, 0.f, 0.f});
            jumpNum = 2;
        }
    } else if (canJump) {
        canJump = false;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        isJump = false;
        // Set before Jump, because the routine started there goes on only while this flag is true.
        jumpButtonPressed = true;
        Jump();
    }
    if (engine::Input::GetMouseButtonUp(0)) jumpButtonPressed = false;
}

// Each call uses one of the two jumps, so a second press works in mid-air and a third does nothing
// until the next landing.
void Kelb_BallJump::Jump() {
    if (jumpNum <= 0) return;
    PlayJumpVoice();
    Controller().CameraFollow(false);
    --jumpNum;
    if (jumpNum == 0 && !setData) {
        if (Kelb_RollballStop* hud = Controller().ballUI.Get()) hud->SetKey();
    }
    if (!rig) return;
    // Clearing the velocity first gives a second jump the same impulse effect whether the ball is
    // rising or falling.
    rig->SetVelocity({0.f, 0.f, 0.f});
    rig->AddForce({0.f, JumpPressure, 0.f}, engine::ForceMode::Impulse);
    isJump = true;
    // Two routines running together would add their extra forces, so the earlier one is stopped.
    if (m_jumpRoutine) StopRoutine(m_jumpRoutine);
    m_jumpRoutine = StartRoutine(JumpRoutine());
}

engine::Routine Kelb_BallJump::JumpRoutine() {
    float t = 0.f;
    while (jumpButtonPressed && t < jumpTime) {
        // The extra push fades with time: full laterForce at the start, half of it at jumpTime /
        // 2, and nothing at jumpTime. Releasing the button ends it early.
        if (rig) rig->AddForce({0.f, laterForce * (1.f - t / jumpTime), 0.f});
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
    }
    isJump = false;
    m_jumpRoutine = 0;
}

// Leaves the body non-kinematic whatever it was before, so calling this also ends a Hold.
void Kelb_BallJump::StopDead() {
    if (!rig) return;
    rig->SetKinematic(true);
    rig->SetVelocity({0.f, 0.f, 0.f});
    rig->SetKinematic(false);
}

void Kelb_BallJump::JumpByJumpBord() {
    seeJumpboard = false;
    PlayJumpVoice();
    // No press can jump during the launch; the count is refilled at the next landing.
    jumpNum = 0;
    StopDead();
    if (rig) rig->AddForce({0.f, jumpBordForce, 0.f}, engine::ForceMode::Impulse);
}

// Despite its name, force is the ball's height above the camera rig. At a speed of 12.5 the ball
// is stopped, and gets half a jump only if force is at most 0.9. At 11.5 it is stopped if force is
// above 2, since the sum then passes 13.5, and otherwise keeps its speed. At 11 or less it is
// stopped and given a full jump impulse.
void Kelb_BallJump::JumpToBoard(float force) {
    jumpNum = 0;
    if (!rig) return;
    float vy = rig->Velocity().y;
    engine::Log::Info(fmt::format("速度{:.2f}    相机相对位移{:.2f}", vy, force));
    if (vy > 12.f) {
        rig->SetVelocity({0.f, 0.f, 0.f});
        if (!(force > 0.9f)) rig->AddForce({0.f, JumpPressure * 0.5f, 0.f}, engine::ForceMode::Impulse);
    } else if (vy > 11.f) {
        if (vy + force > 13.5f) rig->SetVelocity({0.f, 0.f, 0.f});
    } else {
        rig->SetVelocity({0.f, 0.f, 0.f});
        rig->AddForce({0.f, JumpPressure, 0.f}, engine::ForceMode::Impulse);
    }
}

void Kelb_BallJump::TestJump() {
    Jump();
    Jump();
}

// Counts obstacles passed in quick succession. Each one cancels the pending reset and starts a new
// wait of addTime, so the count lasts as long as the gaps stay shorter than that. The second and
// third show a text; later ones show none.
void Kelb_BallJump::AddScoreNum() {
    CancelInvoke("RestoreAddNum");
    ++curAddScoreNum;
    if (curAddScoreNum == 2) {
        Controller().ShowWordTip(Kelb_JumpConst::zhangai2);
    } else if (curAddScoreNum == 3) {
        Controller().ShowWordTip(engine::Random::Range(0, 2) == 0 ? Kelb_JumpConst::zhangai31
                                                                   : Kelb_JumpConst::zhangai32);
    }
    Invoke("RestoreAddNum", addTime, [this] { RestoreAddNum(); });
}

void Kelb_BallJump::AddDiamond() {
    if (myAudio && diamondClip) myAudio->PlayOneShot(diamondClip);
}

void Kelb_BallJump::PlayJumpVoice() {
    if (myAudio && jumpClip) myAudio->PlayOneShot(jumpClip);
}

void Kelb_BallJump::StartAddScore() {
    // The scoring routine never ends, so a second one would score twice per interval.
    if (m_scoreStarted) return;
    m_scoreStarted = true;
    StartRoutine(AddScoreWithTime());
}

engine::Routine Kelb_BallJump::AddScoreWithTime() {
    for (;;) {
        // The interval is read again on each round, so a changed addScoreTime counts from the next
        // wait. While the game is over the loop keeps waiting but adds nothing.
        co_await engine::Seconds(Controller().addScoreTime);
        if (!Controller().isDie) Controller().AddScoreWithTime();
    }
}

void Kelb_BallJump::GameEnd() {
    StopDead();
    // Without this the stopped ball would start to fall again.
    if (rig) rig->SetUseGravity(false);
}

// Releasing the hold does not bring back the speed the ball had before.
void Kelb_BallJump::Hold(bool hold) {
    if (!rig) return;
    if (hold) {
        rig->SetVelocity({0.f, 0.f, 0.f});
        rig->SetKinematic(true);
    } else {
        rig->SetKinematic(false);
    }
}

void Kelb_BallJump::SetGravity(bool on) {
    if (rig) rig->SetUseGravity(on);
}

void Kelb_BallTrigger::OnStart() {
    Control = engine::FindObject("Control");
    myCamera = engine::Camera::Main();
    diamondPoint = engine::FindObject("DiamondPoint");
    effect = engine::Assets::LoadTemplate("Kelb/Prefabs/Road/eatEffect");
}

void Kelb_BallTrigger::OnFrame() {
    auto& controller = Controller();
    if (engine::Time::FrameCount() % kOffScreenCheckEvery != 0 || controller.isDie) return;
    if (!myCamera) myCamera = engine::Camera::Main();
    engine::Camera* camera = myCamera.Get();
    if (!camera) return;
    // Screen height below 0 means the ball has dropped under the lower edge. The test runs on
    // every fifth frame only.
    if (camera->WorldToScreenPoint(Object().Position()).y < 0) controller.GameEnd();
}

void Kelb_BallTrigger::OnOverlapBegin(engine::Collider& other) {
    auto& controller = Controller();
    engine::SceneObject& object = other.Object();
    if (object.HasTag("triangle1") || object.HasTag("triangle2")) {
        controller.AddScore();
        if (auto* jump = GetComponent<Kelb_BallJump>()) jump->AddScoreNum();
        return;
    }
    if (!object.HasTag("diamond")) return;
    controller.AddDiamond(1);
    if (auto* jump = GetComponent<Kelb_BallJump>()) jump->AddDiamond();
    // Disabled at once so that the same diamond is not counted again. The burst below still reads
    // the object's position, so the object is destroyed last.
    other.SetEnabled(false);
    object.SetParent(nullptr, true);
    if (effect) {
        auto burst = engine::Instantiate(*effect, object.Position(), engine::Quat{1, 0, 0, 0});
        engine::Destroy(*burst, 0.5f);
    }
    engine::Destroy(object);
}

// These tags belong to solid obstacles; the scoring tags "triangle1" and "triangle2" are handled
// as overlaps instead.
void Kelb_BallTrigger::OnContactBegin(const engine::Contact& contact) {
    if (!contact.otherObject) return;
    if (contact.otherObject->HasTag("Triangle") || contact.otherObject->HasTag("Cube"))
        Controller().GameEnd();
}

void Kelb_BallRotate::Describe(engine::Fields<Kelb_BallRotate>& fields) {
    fields.Add("speed", &Kelb_BallRotate::speed);
}

void Kelb_BallRotate::OnFrame() {
    float turn = speed * engine::Time::DeltaTime();
    // Only the sign of rotateSpeed matters here; zero turns the ball the same way as a negative
    // value.
    Object().Rotate({0.f, Controller().rotateSpeed > 0 ? turn : -turn, 0.f});
}

void Kelb_JumpBoard::Describe(engine::Fields<Kelb_JumpBoard>& fields) {
    fields.Add("distance", &Kelb_JumpBoard::distance);
}

void Kelb_JumpBoard::OnStart() {
    child = Object().Find("Jump");
    HelixParent = engine::FindObject("HelixRot");
}

void Kelb_JumpBoard::OnOverlapBegin(engine::Collider& other) {
    if (m_used || !other.Object().HasTag("Sphere")) return;
    // Set before anything else, so one board cannot launch the ball or add a segment twice.
    m_used = true;
    auto& controller = Controller();
    controller.CameraFollow(true);
    controller.ChangeBackgroundColor();
    controller.HideTip();
    if (auto* jump = other.Object().GetComponent<Kelb_BallJump>()) {
        jump->JumpByJumpBord();
        CreateJumpLaterMap();
        if (child) {
            // The surface stops being solid once the ball has been launched from it.
            if (auto* surface = child->GetComponent<engine::Collider>()) surface->SetEnabled(false);
        }
    }
    ChangeColor();
    if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
}

void Kelb_JumpBoard::ChangeColor() {
    if (!child) return;
    if (auto* render = child->GetComponent<engine::MeshRenderer>())
        render->OwnMaterial().color = Controller().GetJumpBordColor();
}

void Kelb_JumpBoard::CreateJumpLaterMap() {
    auto& controller = Controller();
    controller.AddScoreByJumpBoard();
    controller.MapReverse();
    controller.ChangeBackMusic();
    // Scheduled before the template is loaded, so the speed is restored after 0.3 seconds even if
    // there is no next segment.
    Invoke("RestoreSpeed", 0.3f, [this] { RestoreSpeed(); });
    std::string name = controller.GetPrefabName();
    engine::Log::Info(name);
    controller.CheckHelixNum();
    engine::SceneObject* prefab = engine::Assets::LoadTemplate(name);
    if (!prefab) return;
    // A segment's origin is the tower axis, so x and z are 0 and not the board's own. A board at
    // height 5.4 with distance 6 puts the next segment at 11.4.
    engine::Vec3 at{0.f, Object().Position().y + distance, 0.f};
    auto next = engine::Instantiate(*prefab, at, Object().Rotation());
    if (!HelixParent) HelixParent = controller.helixParent;
    next->SetParent(HelixParent, true);
    // Parenting keeps the world pose, so the local rotation is reset to line the segment up with
    // the turning parent.
    next->SetLocalRotation(engine::Quat{1, 0, 0, 0});
    controller.CalculateHelixCount();
}

void Kelb_JumpBoard::RestoreSpeed() { Controller().RestoreSpeed(); }

// Corrects the ball's flight once and does not end the game. Without a camera rig the height
// difference is 0.
void Kelb_JumpDie::OnOverlapBegin(engine::Collider& other) {
    if (!other.Object().HasTag("Sphere")) return;
    auto& controller = Controller();
    auto* jump = other.Object().GetComponent<Kelb_BallJump>();
    Kelb_CameraMove* rig = controller.myCameraMove.Get();
    if (jump) {
        float rigHeight = rig ? rig->Object().Position().y : other.Object().Position().y;
        jump->JumpToBoard(other.Object().Position().y - rigHeight);
    }
    if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
}

}  // namespace pa::jumpball
