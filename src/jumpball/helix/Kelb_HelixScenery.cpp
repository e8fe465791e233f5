/*
 * Carries the ball's camera rig upward, fades the background between colour pairs, swaps the
 * column's material and changes the music track. The rig and the music component register
 * themselves with the shared Kelb_JumpController, which then calls back into them, while the rig
 * reads the death flag there and reports a ball that has fallen behind through GameEnd. Colour,
 * material and music changes arrive from the controller as indexes, and an index outside the
 * configured list is ignored. Fades run over later frames from stored state, so a change call
 * returns long before its effect is complete.
 */
#include "jumpball/helix/Kelb_HelixScenery.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"
#include "jumpball/helix/Kelb_Ball.h"
#include "jumpball/helix/Kelb_HelixParts.h"
#include "jumpball/helix/Kelb_JumpController.h"

#include <fmt/format.h>
#include <string_view>

namespace pa::jumpball {

namespace {
Kelb_JumpController& Controller() { return Kelb_JumpController::GetInstance(); }
constexpr float kColumnJoinHeight = -13.9f;  ///< Above this local height the column rides the rig.
constexpr engine::Vec3 kDiamondPoint{-1.4f, 5.5f, -2.f};

// The background shader's two colour properties: the top of the screen and the bottom.
constexpr const char* _FrontTopColor = "_FrontTopColor";
constexpr const char* _FrontBottomColor = "_FrontBottomColor";

/// The gradient shader blends `color` at the bottom into `color2` at the top.
void SetColorProperty(engine::Material& material, const char* property, engine::Color value) {
    // The comparison is by text, not by pointer, and a property name that matches neither constant
    // leaves the material as it was.
    if (std::string_view(property) == _FrontTopColor) material.color2 = value;
    else if (std::string_view(property) == _FrontBottomColor) material.color = value;
}

std::string Text(engine::Color c) { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a); }
}  // namespace

void Kelb_CameraMove::Describe(engine::Fields<Kelb_CameraMove>& fields) {
    fields.Add("Camspeed", &Kelb_CameraMove::Camspeed)
        .Add("objectToFollow", &Kelb_CameraMove::objectToFollow)
        .Add("speed", &Kelb_CameraMove::speed)
        .Add("diedistance", &Kelb_CameraMove::diedistance)
        .Add("jumpBordFollowSpeed", &Kelb_CameraMove::jumpBordFollowSpeed)
        .Add("normalFollowSpeed", &Kelb_CameraMove::normalFollowSpeed)
        .Add("moveAble", &Kelb_CameraMove::moveAble);
}

void Kelb_CameraMove::OnCreate() {
    // The controller reaches the rig through this reference for following, revive height and the
    // video revive, so it has to be set before play begins.
    Controller().myCameraMove = this;
    myTransform = &Object();
    diamondPoint = engine::SceneObject::Create("DiamondPoint", ObjectRef());
    diamondPoint->SetPosition(kDiamondPoint);
}

// Lifts the rig at a constant rate, then eases it toward the ball's height. While isDie is set,
// which covers a pause as well as a death, the rig stands still.
void Kelb_CameraMove::OnPhysicsStep() {
    auto& controller = Controller();
    if (controller.isDie) return;
    float dt = engine::Time::PhysicsStep;
    engine::SceneObject& rig = *myTransform;
    // This rise comes before the moveAble test, so Follow(false) stops the easing and the fall
    // check but not the steady climb.
    rig.SetPosition(rig.Position() + rig.Up() * (Camspeed * dt));
    if (!moveAble || !objectToFollow) return;
    float ballY = objectToFollow->Position().y;
    difference = ballY - rig.Position().y;
    // The gap between 2 and 3 changes nothing, which keeps the rate from flickering around one
    // threshold. At 3.5 the rate becomes jumpBordFollowSpeed, at 2.5 it is still that, and at 1.9
    // it drops to normalFollowSpeed.
    if (difference > 3.f) speed = jumpBordFollowSpeed;
    else if (difference < 2.f) speed = normalFollowSpeed;
    if (difference < 0.1f) startMove = false;
    engine::Vec3 at = rig.Position();
    // Covers a share of the remaining distance: rate 0.4 with a step of 0.02 s closes 0.8 percent
    // of it. The cap at 1 keeps a high rate or long step from overshooting the ball. A ball below
    // the rig pulls it down the same way.
    at.y += (ballY - at.y) * std::min(1.f, speed * dt);
    rig.SetPosition(at);
    // The difference was measured after the steady rise but before the easing. With diedistance 3,
    // a value of -3.1 ends the game and exactly -3 does not.
    if (difference < -diedistance && !controller.isDie) controller.GameEnd();
}

// Hands the column to the rig once, when the rig's local height first exceeds kColumnJoinHeight.
// The flag is set only after a column was found, so a column that registers late is still picked
// up on a later frame.
void Kelb_CameraMove::OnLateFrame() {
    if (cylinderParent || Object().LocalPosition().y <= kColumnJoinHeight) return;
    if (engine::SceneObject* column = Controller().Cylinder.Get()) {
        column->SetParent(ObjectRef(), true);
        cylinderParent = true;
    }
}

void ColorDate::Describe(engine::Fields<ColorDate>& fields) {
    fields.Add("topColor", &ColorDate::topColor).Add("bottomColor", &ColorDate::bottomColor);
}

void Kelb_BackColorChange::Describe(engine::Fields<Kelb_BackColorChange>& fields) {
    fields.Add("backColors", &Kelb_BackColorChange::backColors)
        .Add("gradientTime", &Kelb_BackColorChange::gradientTime);
}

// The renderer is looked up before the empty check, so the overloads that take colours still work
// without a configured list. Pair 0 becomes the starting point of the first fade, but the material
// itself is not written here.
void Kelb_BackColorChange::OnStart() {
    backRender = GetComponent<engine::MeshRenderer>();
    if (backColors.empty()) return;
    currentTopColor = startTopColor = backColors[0].topColor;
    currentBottomColor = startBottomColor = backColors[0].bottomColor;
}

// Without a renderer this does nothing, while the fade state in the callers still advances.
void Kelb_BackColorChange::Write(engine::Color top, engine::Color bottom) {
    engine::MeshRenderer* render = backRender.Get();
    if (!render) return;
    SetColorProperty(render->OwnMaterial(), _FrontTopColor, top);
    SetColorProperty(render->OwnMaterial(), _FrontBottomColor, bottom);
}

// Starts a fade to a configured pair, leaving a running fade untouched when the index is out of
// range. It fills the state directly instead of calling the virtual overload, so
// Kelb_BackColorChangeSelf does not log it.
void Kelb_BackColorChange::ChangeColor(int index, float time) {
    if (index < 0 || index >= static_cast<int>(backColors.size())) return;
    // Starting from the colours on show, not from the previous target, lets a new fade interrupt a
    // running one without a jump.
    startTopColor = currentTopColor;
    startBottomColor = currentBottomColor;
    endTopColor = backColors[static_cast<size_t>(index)].topColor;
    endBottomColor = backColors[static_cast<size_t>(index)].bottomColor;
    elaspedTime = 0.f;
    gradientTime = time;
    isGradientUpdate = true;
}

void Kelb_BackColorChange::ChangeColor(engine::Color top, engine::Color bottom, float time) {
    startTopColor = currentTopColor;
    startBottomColor = currentBottomColor;
    endTopColor = top;
    endBottomColor = bottom;
    elaspedTime = 0.f;
    gradientTime = time;
    isGradientUpdate = true;
}

// Goes through the virtual overload with a fixed 8 seconds, so a derived class's version runs
// first. The start of a fade does not alter the current colours, hence the log still shows those
// before the change.
void Kelb_BackColorChange::ChangeColor(engine::Color top, engine::Color bottom) {
    ChangeColor(top, bottom, 8.f);
    engine::Log::Info("currentTopColor = " + Text(currentTopColor) + "\ncurrentBottomColor = " +
                      Text(currentBottomColor));
    engine::Log::Info("BgColor changed. EndTop: " + Text(top) + " EndBottom: " + Text(bottom));
}

void Kelb_BackColorChange::SetColor(engine::Color top, engine::Color bottom) {
    Write(top, bottom);
    // Current has to follow the material, because the next ChangeColor takes its starting point
    // from it.
    startTopColor = currentTopColor = top;
    startBottomColor = currentBottomColor = bottom;
    engine::Log::Info("BgColor reset. StartTop: " + Text(top) + " StartBottom: " + Text(bottom));
}

void Kelb_BackColorChange::OnFrame() {
    if (!isGradientUpdate) return;
    elaspedTime += engine::Time::DeltaTime();
    // Half a second into a 2 second fade gives t = 0.25, a quarter of the way. A time of zero or
    // less gives 1, so the target appears on the next frame without a division by zero.
    float t = gradientTime > 0 ? elaspedTime / gradientTime : 1.f;
    if (t < 1.f) {
        currentTopColor = engine::Color::Lerp(startTopColor, endTopColor, t);
        currentBottomColor = engine::Color::Lerp(startBottomColor, endBottomColor, t);
        Write(currentTopColor, currentBottomColor);
        return;
    }
    // Writes the exact target, since the last frame will usually overshoot the fade time, and
    // stores it as current for the next fade.
    Write(endTopColor, endBottomColor);
    startTopColor = currentTopColor = endTopColor;
    startBottomColor = currentBottomColor = endBottomColor;
    isGradientUpdate = false;
}

void Kelb_BackColorChangeSelf::Describe(engine::Fields<Kelb_BackColorChangeSelf>& fields) {
    fields.Base<Kelb_BackColorChange>();
}

// Logs, then leaves the fade to the base class. Declaring this one overload hides the others for
// calls made on this type directly; through a base reference, as the controller holds, they remain
// reachable.
void Kelb_BackColorChangeSelf::ChangeColor(engine::Color top, engine::Color bottom, float time) {
    engine::Log::Info("currentTopColor = " + Text(currentTopColor) + "\ncurrentBottomColor = " +
                      Text(currentBottomColor));
    engine::Log::Info("BgColor changed. EndTop: " + Text(top) + " EndBottom: " + Text(bottom));
    Kelb_BackColorChange::ChangeColor(top, bottom, time);
}

void Kelb_CylinderChange::Describe(engine::Fields<Kelb_CylinderChange>& fields) {
    fields.Add("cylinderMets", &Kelb_CylinderChange::cylinderMets);
}

void Kelb_CylinderChange::SetCylinderMaterial(int index) {
    if (index < 0 || index >= static_cast<int>(cylinderMets.size())) return;
    // The renderer is looked up on first use and the search is repeated on later calls until one
    // is found.
    if (!myRender) myRender = GetComponentInChildren<engine::MeshRenderer>();
    if (engine::MeshRenderer* render = myRender.Get()) render->SetSharedMaterial(cylinderMets[static_cast<size_t>(index)]);
}

void Kelb_BackAudio::Describe(engine::Fields<Kelb_BackAudio>& fields) {
    fields.Add("backClips", &Kelb_BackAudio::backClips).Add("audioTime", &Kelb_BackAudio::audioTime);
}

void Kelb_BackAudio::OnStart() {
    Controller().myBackAudio = this;
    myAudioSource = GetComponent<engine::AudioSource>();
    // The two default tracks load only when scene data gave none. Their order matters, because the
    // controller's music index starts at 0 and this method plays entry 0.
    if (backClips.empty()) {
        backClips.push_back(engine::Assets::Load<engine::AudioClip>("Kelb/Music/BGM1"));
        backClips.push_back(engine::Assets::Load<engine::AudioClip>("Kelb/Music/BGM2"));
    }
    engine::AudioSource* source = myAudioSource.Get();
    if (!source || !backClips[0]) return;
    source->clip = backClips[0];
    source->SetLoop(true);
    source->Play();
}

void Kelb_BackAudio::ChangeBackMusic(int index) {
    engine::AudioSource* source = myAudioSource.Get();
    if (!source || index < 0 || index >= static_cast<int>(backClips.size())) return;
    float full = source->volume;
    // The steps run after this method has returned, so they test the stored reference again
    // instead of using the local pointer.
    auto volume = [this] { return myAudioSource ? myAudioSource->volume : 0.f; };
    auto setVolume = [this](float v) {
        if (myAudioSource) myAudioSource->SetVolume(v);
    };
    engine::Sequence sequence;
    sequence.Append(engine::Tweens::Float(*this, volume, setVolume, 0.1f, audioTime));
    sequence.AppendCallback([this, index] {
        if (!myAudioSource) return;
        myAudioSource->clip = backClips[static_cast<size_t>(index)];
        myAudioSource->Play();
    });
    // The target is the volume read at the start of the call, raised to at least 0.1.
    sequence.Append(engine::Tweens::Float(*this, volume, setVolume, std::max(full, 0.1f), 2.f));
    sequence.Play();
}

void Kelb_BackAudio::SetMute(bool mute) {
    if (engine::AudioSource* source = myAudioSource.Get()) source->SetMute(mute);
}

// Any of the five parts may be absent, so each is tested by itself and the rest are still
// switched.
void Kelb_Control::SomeScriptSetEnable(bool enable) {
    auto& controller = Controller();
    if (auto* c = controller.ball.Get()) c->SetEnabled(enable);
    if (auto* c = controller.cameraMove.Get()) c->SetEnabled(enable);
    if (auto* c = controller.ballJump.Get()) c->SetEnabled(enable);
    if (auto* c = controller.helixRot.Get()) c->SetEnabled(enable);
    if (auto* c = controller.myCameraMove.Get()) c->SetEnabled(enable);
}

// GameEnd raises controlIsSpot; this turns the moving parts off and then lowers the flag.
void Kelb_Control::MoveSpot() {
    SomeScriptSetEnable(false);
    Controller().controlIsSpot = false;
}

void Kelb_Control::MoveStart() {
    SomeScriptSetEnable(true);
    Controller().controlIsStart = false;
}

}  // namespace pa::jumpball
