/*
 * Covers the screen while scenes change: a white fade, a loading bar, a timed logo, a picture that
 * fades out and the controller that switches scenes. The loading panel holds its scene back until
 * the bar is full, then has the fade turn the screen white and lets the scene in underneath. The
 * controller instead stores a target, asks for a fade and loads when the fade-out event arrives.
 * Callbacks are run at the covered moment or after the change, so the order of steps matters
 * throughout.
 */
#include "jumpball/shell/Kelb_ScreenPanels.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "jumpball/shell/GameControl.h"
#include "jumpball/shell/Kelb_EventCenter.h"
#include "jumpball/shell/Kelb_UIManager.h"

#include <stdexcept>

namespace pa::jumpball {

namespace {
constexpr float kRiseFrom = 0.1f;     ///< Alpha a covered change starts from.
constexpr float kRiseTime = 0.8f;     ///< Seconds until the screen is white.
constexpr float kHoldWhite = 0.2f;    ///< Seconds the screen stays white after the callback.
constexpr float kClearTime = 1.f;     ///< Seconds of the fade back.
constexpr float kFlashHold = 1.f;     ///< A flash stays white this long before it clears.
constexpr float kReleaseBelow = 0.4f; ///< Touches get through again below this alpha.
}  // namespace

void Kelb_ScreenFade::Initialize() {
    if (engine::SceneObject* mask = Object().Find("CameraMask")) {
        m_camerMask = mask->GetComponent<engine::Image>();
        myCollider = mask->GetComponent<engine::Graphic>();
    }
}

void Kelb_ScreenFade::UnInitialize() { throw std::logic_error("Kelb_ScreenFade::UnInitialize is not implemented"); }

void Kelb_ScreenFade::SetBlocking(bool block) {
    if (engine::Graphic* collider = myCollider.Get()) collider->raycastTarget = block;
}

bool Kelb_ScreenFade::BlocksTouches() const {
    engine::Graphic* collider = myCollider.Get();
    return collider && collider->raycastTarget;
}

// A missing mask counts as fully clear, so OnFrame then ends the blocked state at once.
float Kelb_ScreenFade::Alpha() const {
    engine::Image* mask = m_camerMask.Get();
    return mask ? mask->color.a : 0.f;
}

// The flash: white at once with touches blocked, held for a second, then cleared over another.
// OnFrame lets touches through again on the way down.
void Kelb_ScreenFade::Show(bool isResident) {
    Kelb_UIBase::Show(isResident);
    if (engine::SceneObject* child = PanelObject().Find("CameraMask")) {
        m_camerMask = child->GetComponent<engine::Image>();
        if (!myCollider) myCollider = child->GetComponent<engine::Graphic>();
    }
    engine::Image* mask = m_camerMask.Get();
    if (!mask) return;
    mask->SetColor(engine::Color::White.WithAlpha(1.f));
    SetBlocking(true);
    show = true;
    engine::Tweens::Fade(*mask, 0.f, kClearTime).SetDelay(kFlashHold);
}

// The covered change: the screen rises from faint to full white, the callback runs while nothing
// can be seen, and the white then clears. Without a mask there is no tween, and the callback does
// not run.
void Kelb_ScreenFade::Show(bool isResident, ShowCB showCB) {
    Show(isResident);
    m_showCB = std::move(showCB);
    engine::Image* mask = m_camerMask.Get();
    if (!mask) return;
    mask->SetColor(engine::Color::White.WithAlpha(kRiseFrom));
    ShowCB callback = m_showCB;
    engine::Tweens::Fade(*mask, 1.f, kRiseTime).OnComplete([this, callback] {
        // The rise starts at alpha 0.1, below the 0.4 release level, so OnFrame may already have
        // cleared this flag and the block. Both are set again for the way back down.
        show = true;
        if (engine::Image* m = m_camerMask.Get()) m->SetColor(engine::Color::White.WithAlpha(1.f));
        SetBlocking(true);
        if (callback) callback();
        // The mask is looked up again because the callback may have removed it, for example by
        // destroying the panels.
        if (engine::Image* m = m_camerMask.Get()) engine::Tweens::Fade(*m, 0.f, kClearTime).SetDelay(kHoldWhite);
    });
}

// The flag makes the release happen once per fade; after that the mask's touch setting is left
// alone until the next one.
void Kelb_ScreenFade::OnFrame() {
    if (!show) return;
    if (Alpha() < kReleaseBelow) {
        SetBlocking(false);
        show = false;
    }
}

void Kelb_LoadingPanel::Describe(engine::Fields<Kelb_LoadingPanel>& fields) {
    fields.Add("loadingSpeed", &Kelb_LoadingPanel::loadingSpeed)
        .Add("loadingSlider", &Kelb_LoadingPanel::loadingSlider);
}

void Kelb_LoadingPanel::Show(bool isResident, ShowCB showCB, const Kelb_Args& args) {
    Kelb_UIBase::Show(isResident);
    m_showCB = std::move(showCB);
    // Reset on each showing, or a reused panel would fill its bar and never hand over.
    m_handOver = false;
    if (loadingSlider) loadingSlider->SetValue(0.f, false);
    StartRoutine(LoadAsyScene(ArgAs<std::string>(args, 0)));
}

engine::Routine Kelb_LoadingPanel::LoadAsyScene(std::string scene) {
    operation = engine::Scenes::LoadInBackground(scene);
    if (!operation) co_return;
    // The scene loads but may not appear yet; the hand-over in OnFrame allows it once the screen
    // is white.
    operation->AllowActivation(false);
    auto load = operation;
    co_await engine::Until([load] { return load->IsDone(); });
}

void Kelb_LoadingPanel::OnFrame() {
    if (!operation || !loadingSlider) return;
    // Progress of 0.9 counts as complete, because a load whose activation is held back does not
    // get to 1 by itself.
    targetValue = operation->Progress() >= 0.9f ? 1.f : operation->Progress();
    float value = loadingSlider->value;
    if (value != targetValue) {
        // Moves a share of the remaining distance each frame: from 0.5 towards 1 with a frame of
        // 0.02 s and a speed of 5, the step is 0.05. The cap at 1 keeps a long frame from
        // overshooting.
        value += (targetValue - value) * std::min(1.f, engine::Time::DeltaTime() * loadingSpeed);
        // Easing alone only creeps towards the target. The snap brings the bar to exactly 1, which
        // the test for 100 below needs, since 0.995 would still give 99.
        if (std::abs(targetValue - value) < 0.01f) value = targetValue;
        loadingSlider->SetValue(value, false);
    }
    // The hand-over is asked for once; a bar that stays full must not restart the fade.
    if (static_cast<int>(loadingSlider->value * 100.f) != 100 || m_handOver) return;
    m_handOver = true;
    // The callback holds its own copy of the load, so it does not depend on this panel, which it
    // hides before letting the scene in.
    auto load = operation;
    Kelb_UIManager::GetInstance().ShowUI(UINameEnum::CameraMask, true, [load] {
        Kelb_UIManager::GetInstance().HideUI(UINameEnum::LoadingPanel, nullptr);
        load->AllowActivation(true);
    });
}

void Kelb_LogoPanel::Initialize() {
    m_LogoTex = Object().GetComponentInChildren<engine::Image>(true);
    m_logoPath = "Kelb/Textures/loading";
}

void Kelb_LogoPanel::OnStart() {
    RegistEvent();
    if (engine::Image* logo = m_LogoTex.Get()) logo->SetSprite(engine::Assets::Load<engine::Sprite>(m_logoPath));
}

// The first argument is the waiting time in seconds. The callback is kept here instead of going to
// the base, and Wait runs it when the time is up.
void Kelb_LogoPanel::Show(bool isResident, ShowCB showCB, const Kelb_Args& args) {
    Kelb_UIBase::Show(isResident);
    m_showCB = std::move(showCB);
    StartRoutine(Wait(ArgAs<float>(args, 0)));
}

engine::Routine Kelb_LogoPanel::Wait(float seconds) {
    co_await engine::Seconds(seconds);
    if (m_showCB) m_showCB();
}

void Kelb_loading::Describe(engine::Fields<Kelb_loading>& fields) {
    fields.Add("m_test", &Kelb_loading::m_test).Add("fadeTime", &Kelb_loading::fadeTime);
}

void Kelb_loading::OnStart() {
    engine::Image* picture = m_test.Get();
    if (!picture) return;
    // A Ref is captured instead of a plain pointer, so if the object goes away before the fade
    // ends, the completion does nothing.
    engine::Ref<engine::SceneObject> self = ObjectRef();
    engine::Tweens::Fade(*picture, 0.f, fadeTime).OnComplete([self] {
        if (self) engine::Destroy(*self);
    });
}

// The event listener was added without a life token, so the event center cannot notice that this
// object has died. Removing it here, under the same owner and operation name, prevents a call into
// freed memory. An instance that was never initialized has nothing to remove.
Kelb_MapControl::~Kelb_MapControl() {
    if (!m_listening) return;
    Kelb_EventCenter::RemoveListener<>(EGameEvent::RUSH_CAMERA_FADEOUT, {this, "OnMapJump"});
    engine::Scenes::RemoveChangedListener(m_sceneChangedHandle);
}

void Kelb_MapControl::Initialize() {
    m_curScene = engine::Scenes::Current();
    Kelb_EventCenter::AddListener<>(EGameEvent::RUSH_CAMERA_FADEOUT, {this, "OnMapJump"}, [this] { OnMapJump(); });
    m_sceneChangedHandle = engine::Scenes::AddChangedListener(
        [this](const std::string& previous, const std::string& scene) { OnMapJumped(previous, scene); });
    m_listening = true;
}

void Kelb_MapControl::UnInitialize() {}

// Only stores the request and starts the fade; the load itself happens in OnMapJump. A null
// callback leaves one from an earlier request waiting, and a later request replaces the target.
void Kelb_MapControl::MapToJump(Kelb_SceneType sceneType, std::function<void()> jumpSceneCB) {
    if (m_curScene == m_nextScene) engine::Log::Info("curScene is equals nextScene   ==  " + m_curScene);
    m_nextScene = SceneName(sceneType);
    if (jumpSceneCB) m_jumpSceneCB = std::move(jumpSceneCB);
    GameControl::GetInstance().StartScreenFade();
}

void Kelb_MapControl::OnMapJump() {
    engine::Assets::UnloadUnused();
    // An empty target means no change was requested, so a fade-out event raised for another reason
    // loads nothing.
    if (!m_nextScene.empty()) engine::Scenes::Load(m_nextScene);
}

// Runs for every scene change, including those not requested here. Old panels are destroyed before
// the callback, so panels that the callback opens survive.
void Kelb_MapControl::OnMapJumped(const std::string& /*previous*/, const std::string& scene) {
    m_curScene = scene;
    m_nextScene.clear();
    Kelb_UIManager::GetInstance().DestroyAll();
    // The caller's callback runs once, for the first scene that arrives after its request.
    if (m_jumpSceneCB) {
        // The member is emptied before the call, so the callback can request another change and
        // store a new callback without losing it.
        auto call = std::move(m_jumpSceneCB);
        m_jumpSceneCB = nullptr;
        call();
    }
}

}  // namespace pa::jumpball
