/*
 * Runs the helix game's HUD and pause panel. The HUD registers itself with the controller as
 * ballUI, through which the game can reach its score, diamond count and hint. Its stop button
 * pauses the game, mutes the music and opens the pause panel, whose buttons continue, return or
 * restart through the same controller. Stored values such as the best score, diamonds and the hint
 * flag are read from Prefs.
 */
#include "jumpball/helix/Kelb_HelixPanels.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "jumpball/helix/Kelb_JumpController.h"
#include "jumpball/shell/Kelb_AppStart.h"
#include "jumpball/shell/Kelb_Keys.h"
#include "jumpball/shell/Kelb_SceneGate.h"
#include "jumpball/shell/Kelb_Sdk.h"
#include "jumpball/shell/Kelb_UIManager.h"

#include <fmt/format.h>

namespace pa::jumpball {

namespace {
// Null when the path is missing or has no Text; the setters test for it, so a layout may lack a
// label.
engine::Text* TextAt(engine::SceneObject& root, const char* path) {
    engine::SceneObject* object = root.Find(path);
    return object ? object->GetComponent<engine::Text>() : nullptr;
}
}  // namespace

void Kelb_RollballStop::Describe(engine::Fields<Kelb_RollballStop>& fields) {
    fields.Add("StopButton", &Kelb_RollballStop::StopButton);
}

// Finds the labels before anything writes to them: ShowTip and SetDiamond at the end depend on
// tip_t and diamond_t.
void Kelb_RollballStop::Initialize() {
    Kelb_JumpController::GetInstance().ballUI = this;
    control = engine::FindObject("Control");
    engine::SceneObject& root = Object();
    score_t = TextAt(root, "Score");
    highScore_t = TextAt(root, "TopScore");
    diamond_t = TextAt(root, "Diamond/Label");
    tip_t = root.Find("Tip");
    // The stored best score is read only while isOpenSkd is set; otherwise the label shows 0.
    int best = Kelb_AppStart::isOpenSkd ? engine::Prefs::GetInt(keys::BrudBest) : 0;
    if (highScore_t) highScore_t->SetText("最高分: " + std::to_string(best));
    if (tip_t) tip_t->SetActive(false);
    // The hint comes up in each new HUD until SetKey has stored 1 under this key.
    if (engine::Prefs::GetInt(keys::BrudHintDone) == 0) ShowTip();
    SetDiamond();
}

void Kelb_RollballStop::OnStart() {
    RegistEvent();
    mainCamera = engine::Camera::Main();
    Sdk::OpenAdNativeBanner(100);
}

// The score may have changed while the HUD was hidden, so the label is refreshed from the
// controller.
void Kelb_RollballStop::OnActivate() { SetScore(Kelb_JumpController::GetInstance().curScore); }

void Kelb_RollballStop::RegistEvent() {
    if (!StopButton) return;
    // Clearing first keeps a second registration from running the handler twice per click.
    StopButton->onClick.Clear();
    StopButton->onClick.Add(*this, [] {
        Sdk::OpenAdInters();
        auto& controller = Kelb_JumpController::GetInstance();
        // After death the pause panel must not open over the end of the game.
        if (controller.isDie) return;
        controller.Pause(true);
        controller.SetMusicMute(true);
        Kelb_UIManager::GetInstance().ShowUI(UINameEnum::StopPanel, false);
    });
}

void Kelb_RollballStop::SetScore(int n) {
    if (score_t) score_t->SetText(std::to_string(n));
}

void Kelb_RollballStop::SetDiamond() {
    if (diamond_t) diamond_t->SetText(std::to_string(engine::Prefs::GetInt(keys::Diamond)));
}

void Kelb_RollballStop::ShowTip() {
    if (tip_t) tip_t->SetActive(true);
}

void Kelb_RollballStop::HideTip() {
    if (tip_t && tip_t->ActiveSelf()) tip_t->SetActive(false);
}

bool Kelb_RollballStop::TipShown() const { return tip_t && tip_t->ActiveSelf(); }

void Kelb_RollballStop::SetKey() { engine::Prefs::SetInt(keys::BrudHintDone, 1); }

// Gives the world point of a fixed screen spot, (40, 2218) at depth 10. The resulting z is
// replaced by -3, so only x and y come from the camera. Without a camera the result is a default
// vector.
engine::Vec3 Kelb_RollballStop::GetDiamondPos() const {
    engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::Main();
    if (!camera) return {};
    engine::Vec3 screen{40.f, 2248.f - 30.f, 10.f};
    engine::Vec3 world = camera->ScreenToWorldPoint(screen);
    engine::Log::Info(fmt::format("({}, {}) -> ({:.2f}, {:.2f}, {:.2f})", screen.x, screen.y, world.x, world.y, world.z));
    return {world.x, world.y, -3.f};
}

void Kelb_StopPanel::Describe(engine::Fields<Kelb_StopPanel>& fields) {
    fields.Add("ContinueButton", &Kelb_StopPanel::ContinueButton)
        .Add("ResetButton", &Kelb_StopPanel::ResetButton)
        .Add("MainButton", &Kelb_StopPanel::MainButton);
}

// The handlers capture nothing and fetch the controller on each click. Every one first checks
// Pending, so a second click during a scene change has no effect.
void Kelb_StopPanel::RegistEvent() {
    control = engine::FindObject("Control");
    // Once a restart or the way back has begun, the game stays paused until its scene goes:
    // nothing of the abandoned game may run on, score or end during the fade.
    if (ContinueButton) {
        ContinueButton->onClick.Clear();
        ContinueButton->onClick.Add(*this, [] {
            if (Kelb_SceneGate::Pending()) return;
            auto& controller = Kelb_JumpController::GetInstance();
            // Undoes what the stop button did, pause and mute, before the panel is hidden.
            controller.Pause(false);
            controller.SetMusicMute(false);
            Kelb_UIManager::GetInstance().HideUI(UINameEnum::StopPanel, nullptr);
        });
    }
    if (MainButton) {
        MainButton->onClick.Clear();
        MainButton->onClick.Add(*this, [] {
            if (Kelb_SceneGate::Pending()) return;
            auto& controller = Kelb_JumpController::GetInstance();
            controller.Pause(false);
            controller.Return();
        });
    }
    if (ResetButton) {
        ResetButton->onClick.Clear();
        ResetButton->onClick.Add(*this, [] {
            if (Kelb_SceneGate::Pending()) return;
            engine::Log::Info("重新开始");
            // No Pause(false) comes first, so this handler itself doesn't let the old game run on.
            Kelb_JumpController::GetInstance().Replay();
        });
    }
}

}  // namespace pa::jumpball
