#pragma once
// The panels that interrupt or end a level: pass, fail, revive, pause, game over and the
// rate-us prompt.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace pa::cannon {

/// Back to the menu page: clears the stage and shows the main page.
void BackToMainPage(engine::SceneObject* mainPage);
/// Stage 1 of the current level again.
void ReplayLevel();

class Dorv_PassPanelCol final : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> Stars;
    engine::Ref<engine::Text> txtLv, txtScore, txtScore2;
    int index = 0;
    engine::Ref<engine::Button> backBtn, nextBtn;
    engine::Ref<engine::SceneObject> MainPage;
    engine::Ref<engine::SceneObject> pingLunPanel;

    static void Describe(engine::Fields<Dorv_PassPanelCol>& fields);
    void BackBtnClick();
    void NextBtnClick();
    void ActiveStar();
    void SubmitUserScore(const std::string& total);
    /// The level just passed.
    static int PassedLevel();

    void OnStart() override;
    void OnActivate() override;

private:
    int m_stars = 0;
};

class Dorv_FailPanelCol final : public engine::Component {
public:
    engine::Ref<engine::Text> txtLv, txtScore, txtScore2;
    engine::Ref<engine::Button> backBtn, nextBtn;
    engine::Ref<engine::SceneObject> MainPage;

    static void Describe(engine::Fields<Dorv_FailPanelCol>& fields);
    void BackBtnClick();
    void NextBtnClick();
    void OnStart() override;
    void OnActivate() override;
    void OnDeactivate() override;
};

class Dorv_RevivePanelCol final : public engine::Component {
public:
    engine::Ref<engine::Button> backMainBtn, voideReviveBtn;
    engine::Ref<engine::Text> txtJiShi, txtJiShi2;
    engine::Ref<engine::SceneObject> failPanel;
    int time = 0;

    static void Describe(engine::Fields<Dorv_RevivePanelCol>& fields);
    void BackBtnClick();
    void VideoResButtonClick();
    void VideoRevive();
    engine::Routine JiShi();
    void OnStart() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void ShowCount();
    int m_offer = 0;  ///< Bumped at every opening; an answer for an older offer is ignored.
    bool m_answered = false;
};

class Dorv_PausePanel final : public engine::Component {
public:
    engine::Ref<engine::Button> backGameBtn, backMainBtn, repalyBtn;
    engine::Ref<engine::SceneObject> MainPage;

    static void Describe(engine::Fields<Dorv_PausePanel>& fields);
    void BackGameBtnClick();
    void BackMainBtnClick();
    void RepalyBtnClick();
    /// Hides the pause panel if it is open.
    static void CloseOpen();
    void OnStart() override;
};

/// The rate-us prompt of the first level passed.
class Dorv_PingLunPanelCol final : public engine::Component {
public:
    engine::Ref<engine::Button> closeBtn, qianWangBtn;
    static void Describe(engine::Fields<Dorv_PingLunPanelCol>& fields);
    /// Left empty: where rating leads is the platform's business.
    void QianWangBtnClick();
    void OnStart() override;

private:
    /// The go button's own answer beside it: thanks, and the prompt goes.
    void ThankForRating();
};

class Dorv_GameOverPanel final : public engine::Component {
public:
    engine::Ref<engine::Button> BackBtn;
    static void Describe(engine::Fields<Dorv_GameOverPanel>& fields);
    void BackMain();
    void OnStart() override;
};

}  // namespace pa::cannon
