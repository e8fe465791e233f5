/*
 * Declares two panels on the shared UI base: one shows game state that others push into it through
 * small setters, the other only wires three buttons. Neither keeps the score itself, so a label is
 * as fresh as the last call.
 */
#pragma once
// The helix game's HUD (score, best, diamonds, hint, pause) and its pause panel.

#include "jumpball/shell/Kelb_UIBase.h"

#include <string>

namespace engine {
class Button;
class Camera;
class Text;
}

namespace pa::jumpball {

class Kelb_RollballStop final : public Kelb_UIBase {
public:
    engine::Ref<engine::Button> StopButton;

    static void Describe(engine::Fields<Kelb_RollballStop>& fields);

    // Must run before the setters have any visible effect, because it looks up the labels they
    // write to.
    void Initialize() override;
    void UnInitialize() override {}
    void RegistEvent() override;
    void UnRegistEvent() override {}
    void OnStart() override;
    void OnActivate() override;

    void SetScore(int n);
    void SetDiamond();
    void ShowTip();
    void HideTip();
    // Marks the hint as done in Prefs for later games; it doesn't hide a hint already on screen,
    // which is HideTip's job.
    void SetKey();
    engine::Vec3 GetDiamondPos() const;
    bool TipShown() const;

private:
    engine::Ref<engine::SceneObject> control;  ///< The world's "Control" object; unused.
    engine::Ref<engine::Text> score_t, highScore_t, diamond_t;
    engine::Ref<engine::SceneObject> tip_t;
    std::string _key = "firstBall";  ///< Unused.
    engine::Ref<engine::Camera> mainCamera;
};

class Kelb_StopPanel final : public Kelb_UIBase {
public:
    engine::Ref<engine::Button> ContinueButton, ResetButton, MainButton;

    static void Describe(engine::Fields<Kelb_StopPanel>& fields);

    void Initialize() override {}
    void UnInitialize() override {}
    void RegistEvent() override;
    void UnRegistEvent() override {}

private:
    engine::Ref<engine::SceneObject> control;  ///< The world's "Control" object; unused.
};

}  // namespace pa::jumpball
