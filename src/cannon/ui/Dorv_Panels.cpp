/*
 * Runs the panels that cover a level: pass, fail, revive, pause, rating and game over. Most set
 * themselves up in OnActivate, bind their buttons in OnStart and hide themselves as the last step
 * of a button handler. They share the static level, score and star values of Dorv_GameData as well
 * as the global time scale. The fail and revive panels set that scale to 0, and whichever handler
 * returns to play or to the menu must set it back to 1. A revive offer that is declined or runs
 * out leads to the fail panel, which keeps time stopped.
 */
#include "cannon/ui/Dorv_Panels.h"

#include "bridge/VyGame.h"
#include "cannon/play/Dorv_Audio.h"
#include "cannon/play/Dorv_GameCol.h"
#include "cannon/play/Dorv_GameData.h"
#include "cannon/play/Fimu_Data.h"
#include "cannon/play/TopLineCol.h"
#include "cannon/ui/Dorv_MainPanel.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace pa::cannon {

using namespace engine;

namespace {
// With three stars and these delays, they light up 0.3, 0.5 and 0.7 after the panel opens.
constexpr float FirstStarDelay = 0.3f;
constexpr float NextStarDelay = 0.2f;
constexpr int ReviveSeconds = 10;
constexpr int ReviveBullets = 8;

// A button that is not set is skipped, so a panel works without it. Add appends a listener rather
// than replacing one, which is why binding is done in OnStart: in OnActivate each showing would
// add another.
void Bind(const Ref<Button>& button, Component& owner, std::function<void()> call) {
    if (button) button->onClick.Add(owner, std::move(call));
}
}  // namespace

// Removes the running game even when there is no page to return to. The menu is looked for on the
// page's first child only, so reordering the children would leave OnlyShowMainPanel uncalled. The
// time scale is not touched here; a caller that may have stopped time restores it first.
void BackToMainPage(SceneObject* mainPage) {
    if (Dorv_GameCol* game = Dorv_GameCol::Instance()) game->DestroyObj();
    if (!mainPage) return;
    mainPage->SetActive(true);
    if (mainPage->ChildCount() > 0) {
        if (auto* menu = mainPage->Child(0).GetComponent<Dorv_MainPanel>()) menu->OnlyShowMainPanel();
    }
}

// Restarts the big level from its first little level: failing in level 7, part 3 leads to
// LoadLV(7, 1). Time is restored here because the fail panel stops it.
void ReplayLevel() {
    Time::SetTimeScale(1.f);
    Dorv_GameData::currentLittleLv = 1;
    if (Dorv_GameCol* game = Dorv_GameCol::Instance()) game->LoadLV(Dorv_GameData::currentBigLv, 1);
}

void Dorv_PassPanelCol::Describe(Fields<Dorv_PassPanelCol>& fields) {
    fields.Add("Stars", &Dorv_PassPanelCol::Stars)
        .Add("txtLv", &Dorv_PassPanelCol::txtLv)
        .Add("txtScore", &Dorv_PassPanelCol::txtScore)
        .Add("txtScore2", &Dorv_PassPanelCol::txtScore2)
        .Add("backBtn", &Dorv_PassPanelCol::backBtn)
        .Add("nextBtn", &Dorv_PassPanelCol::nextBtn)
        .Add("MainPage", &Dorv_PassPanelCol::MainPage)
        .Add("pingLunPanel", &Dorv_PassPanelCol::pingLunPanel);
}

// By the time the panel opens, currentBigLv already names the next level, so 8 means that 7 was
// passed. A value of 1 means the count has wrapped, and the level passed was the last one, MaxLv.
int Dorv_PassPanelCol::PassedLevel() {
    const int level = Dorv_GameData::currentBigLv;
    return level == 1 ? Dorv_DataManager::GetInstance().GameData.MaxLv : level - 1;
}

void Dorv_PassPanelCol::OnStart() {
    Bind(backBtn, *this, [this] { BackBtnClick(); });
    Bind(nextBtn, *this, [this] { NextBtnClick(); });
}

void Dorv_PassPanelCol::OnActivate() {
    Dorv_MusicMgr::Effect(Dorv_MusicType::UI::win);
    // The panel object is reused, so the stars lit at the last showing must be hidden and the
    // count put back to 0.
    index = 0;
    for (auto& star : Stars) {
        if (star) star->SetActive(false);
    }
    const int level = PassedLevel();
    if (txtLv) txtLv->SetText("第" + std::to_string(level) + "关");
    const std::string score = std::to_string(Dorv_GameData::currentLvScore);
    if (txtScore) txtScore->SetText(score);
    if (txtScore2) txtScore2->SetText(score);

    // The stars come from the final score now, so "next" cannot outrun their storing.
    StarRule rule;
    if (auto* line = FindObjectOfType<TopLineCol>(true)) rule = {line->min, line->max};
    // The norm is that of the level just passed, not of currentBigLv, which has moved on. Without
    // a TopLineCol the default StarRule applies.
    m_stars = rule.Stars(Dorv_GameData::currentLvScore, Dorv_GameData::NormScore(level));
    Dorv_GameData::currentLvStar = m_stars;
    auto& manager = Dorv_DataManager::GetInstance();
    auto& stars = manager.GameData.starArray;
    // Keeps the best result: with 2 stars stored, 3 replaces them and is saved, while 1 or 2
    // changes nothing. The level number is the array index itself, and the range check must come
    // before the access.
    if (level >= 0 && level < static_cast<int>(stars.size()) && stars[size_t(level)] < m_stars) {
        stars[size_t(level)] = m_stars;
        manager.SaveByJson(engine::Files::Durability::Soon);  // the panel opens mid-play
    }

    // A new player is asked for a rating instead of seeing an advert. The rating panel clears the
    // flag, so later passes take the other branch.
    if (manager.GameData.isNewPlayer && pingLunPanel) {
        pingLunPanel->SetActive(true);
    } else {
        AndroidInvoke::VyGame::OpenAdInters();
    }
    // Drops a call left over from an earlier showing. Otherwise two chains would advance the same
    // index and the stars would light up too fast.
    CancelInvoke("ActiveStar");
    Invoke("ActiveStar", FirstStarDelay, [this] { ActiveStar(); });
}

// Lights one star per call and books the next call. With 2 stars, the third call finds index equal
// to m_stars and ends the chain. An empty slot in Stars still advances index, so it costs a delay
// but does not stop the rest.
void Dorv_PassPanelCol::ActiveStar() {
    Log::Info(std::to_string(m_stars) + "   个星星" + std::to_string(Dorv_GameData::currentBigLv));
    SubmitUserScore(std::to_string(Dorv_DataManager::GetInstance().GameData.GetMaxStar()));
    if (index < m_stars && index < static_cast<int>(Stars.size())) {
        if (Stars[size_t(index)]) Stars[size_t(index)]->SetActive(true);
        ++index;
        Invoke("ActiveStar", NextStarDelay, [this] { ActiveStar(); });
    }
}

void Dorv_PassPanelCol::SubmitUserScore(const std::string& total) { Log::Info("提交分数" + total); }

void Dorv_PassPanelCol::BackBtnClick() {
    BackToMainPage(MainPage.Get());
    Object().SetActive(false);
}

// Adds nothing to the level, because the current values already point at the part to play next.
void Dorv_PassPanelCol::NextBtnClick() {
    if (Dorv_GameCol* game = Dorv_GameCol::Instance())
        game->LoadLV(Dorv_GameData::currentBigLv, Dorv_GameData::currentLittleLv);
    Object().SetActive(false);
}

void Dorv_FailPanelCol::Describe(Fields<Dorv_FailPanelCol>& fields) {
    fields.Add("txtLv", &Dorv_FailPanelCol::txtLv)
        .Add("txtScore", &Dorv_FailPanelCol::txtScore)
        .Add("txtScore2", &Dorv_FailPanelCol::txtScore2)
        .Add("backBtn", &Dorv_FailPanelCol::backBtn)
        .Add("nextBtn", &Dorv_FailPanelCol::nextBtn)
        .Add("MainPage", &Dorv_FailPanelCol::MainPage);
}

void Dorv_FailPanelCol::OnStart() {
    Bind(backBtn, *this, [this] { BackBtnClick(); });
    Bind(nextBtn, *this, [this] { NextBtnClick(); });
}

void Dorv_FailPanelCol::OnActivate() {
    AndroidInvoke::VyGame::OpenAdInters();
    Time::SetTimeScale(0.f);
    Dorv_MusicMgr::Instance().StopBgMusic();
    Dorv_MusicMgr::Effect(Dorv_MusicType::UI::fail);
    // Unlike the pass panel, this shows currentBigLv as it is, since a failed level has not been
    // advanced.
    if (txtLv) txtLv->SetText("第" + std::to_string(Dorv_GameData::currentBigLv) + "关");
    const std::string score = std::to_string(Dorv_GameData::currentLvScore);
    if (txtScore) txtScore->SetText(score);
    if (txtScore2) txtScore2->SetText(score);
}

// Placed here so the music stopped in OnActivate comes back whichever button closes the panel.
void Dorv_FailPanelCol::OnDeactivate() { Dorv_MusicMgr::Instance().StartBgMusic(); }

void Dorv_FailPanelCol::BackBtnClick() {
    Time::SetTimeScale(1.f);
    BackToMainPage(MainPage.Get());
    Object().SetActive(false);
}

// Replays the failed level from its first part; it does not move on.
void Dorv_FailPanelCol::NextBtnClick() {
    ReplayLevel();
    Object().SetActive(false);
}

void Dorv_RevivePanelCol::Describe(Fields<Dorv_RevivePanelCol>& fields) {
    fields.Add("backMainBtn", &Dorv_RevivePanelCol::backMainBtn)
        .Add("voideReviveBtn", &Dorv_RevivePanelCol::voideReviveBtn)
        .Add("txtJiShi", &Dorv_RevivePanelCol::txtJiShi)
        .Add("txtJiShi2", &Dorv_RevivePanelCol::txtJiShi2)
        .Add("failPanel", &Dorv_RevivePanelCol::failPanel);
}

void Dorv_RevivePanelCol::OnStart() {
    Bind(backMainBtn, *this, [this] { BackBtnClick(); });
    Bind(voideReviveBtn, *this, [this] { VideoResButtonClick(); });
}

void Dorv_RevivePanelCol::OnActivate() {
    ++m_offer;
    m_answered = false;
    Time::SetTimeScale(0.f);
    StartRoutine(JiShi());
}

// Closing also changes the number, so an answer still under way no longer matches. If offer 3 asks
// for a video and the panel closes, the number becomes 4, then 5 at the next opening; a late
// answer carrying 3 is dropped.
void Dorv_RevivePanelCol::OnDeactivate() { ++m_offer; }

void Dorv_RevivePanelCol::ShowCount() {
    const std::string text = std::to_string(time);
    if (txtJiShi) txtJiShi->SetText(text);
    if (txtJiShi2) txtJiShi2->SetText(text);
}

// Shows 10 at once, then one less after each second, and opens the fail panel in the same step
// that shows 0. The wait must use real seconds, because the panel has set the time scale to 0.
Routine Dorv_RevivePanelCol::JiShi() {
    time = ReviveSeconds;
    ShowCount();
    while (true) {
        co_await RealSeconds(1.f);
        --time;
        ShowCount();
        if (time > 0) continue;
        if (failPanel) failPanel->SetActive(true);
        Object().SetActive(false);
        co_return;
    }
}

void Dorv_RevivePanelCol::BackBtnClick() {
    if (failPanel) failPanel->SetActive(true);
    Object().SetActive(false);
}

void Dorv_RevivePanelCol::VideoResButtonClick() {
    // Stops the countdown, which could otherwise open the fail panel while the video plays. It is
    // not restarted after a failed answer; the panel then waits for a button.
    StopAllRoutines();
    // Copied by value into the callback, so that it can be compared later with an m_offer that may
    // have changed.
    const int offer = m_offer;
    Ref<Dorv_RevivePanelCol> self(this);
    AndroidInvoke::VyGame::OpenAd([self, offer](const std::string& answer) {
        // One answer per offer, and only while the offer is still open.
        if (!self || self->m_offer != offer || self->m_answered ||
            !self->Object().ActiveInHierarchy())
            return;
        // Any other answer shows a message and leaves m_answered false, so the player can ask
        // again within the same offer.
        if (answer == "success") {
            self->m_answered = true;
            Dorv_MusicMgr::Instance().StopBgMusic();
            self->VideoRevive();
        } else {
            AndroidInvoke::VyGame::ShowToast(NoVideo);
        }
    });
}

// Play goes on in the same level: nothing is reloaded, the player gets 8 bullets and time runs
// again before the panel hides.
void Dorv_RevivePanelCol::VideoRevive() {
    Time::SetTimeScale(1.f);
    Dorv_GameData::bulletNum = ReviveBullets;
    Dorv_GameData::receiveNum = 1;
    Object().SetActive(false);
    Log::Info("video Revive!");
}

void Dorv_PausePanel::Describe(Fields<Dorv_PausePanel>& fields) {
    fields.Add("backGameBtn", &Dorv_PausePanel::backGameBtn)
        .Add("backMainBtn", &Dorv_PausePanel::backMainBtn)
        .Add("repalyBtn", &Dorv_PausePanel::repalyBtn)
        .Add("MainPage", &Dorv_PausePanel::MainPage);
}

void Dorv_PausePanel::OnStart() {
    Bind(backGameBtn, *this, [this] { BackGameBtnClick(); });
    Bind(backMainBtn, *this, [this] { BackMainBtnClick(); });
    Bind(repalyBtn, *this, [this] { RepalyBtnClick(); });
}

// Tests the panel's own flag, not its visibility, so a panel under a hidden parent is closed too
// and does not reappear with that parent. The time scale is left to the caller.
void Dorv_PausePanel::CloseOpen() {
    for (auto* pause : FindObjectsOfType<Dorv_PausePanel>(true)) {
        if (pause->Object().ActiveSelf()) pause->Object().SetActive(false);
    }
}

void Dorv_PausePanel::BackGameBtnClick() {
    Time::SetTimeScale(1.f);
    Object().SetActive(false);
}

void Dorv_PausePanel::BackMainBtnClick() {
    Time::SetTimeScale(1.f);
    BackToMainPage(MainPage.Get());
    Object().SetActive(false);
}

void Dorv_PausePanel::RepalyBtnClick() {
    ReplayLevel();
    Object().SetActive(false);
}

void Dorv_PingLunPanelCol::Describe(Fields<Dorv_PingLunPanelCol>& fields) {
    fields.Add("closeBtn", &Dorv_PingLunPanelCol::closeBtn)
        .Add("qianWangBtn", &Dorv_PingLunPanelCol::qianWangBtn);
}

void Dorv_PingLunPanelCol::OnStart() {
    Bind(closeBtn, *this, [this] { Object().SetActive(false); });
    Bind(qianWangBtn, *this, [this] { QianWangBtnClick(); });
    // A second listener, so the button does not sit dead under the player's finger.
    Bind(qianWangBtn, *this, [this] { ThankForRating(); });
    // Cleared and saved as soon as the panel first starts, whatever the player then presses, so
    // simply closing it also uses up the request.
    auto& manager = Dorv_DataManager::GetInstance();
    manager.GameData.isNewPlayer = false;
    manager.SaveByJson();
}

void Dorv_PingLunPanelCol::QianWangBtnClick() {}

void Dorv_PingLunPanelCol::ThankForRating() {
    AndroidInvoke::VyGame::ShowToast("感谢你的好评！");
    Object().SetActive(false);
}

void Dorv_GameOverPanel::Describe(Fields<Dorv_GameOverPanel>& fields) {
    fields.Add("BackBtn", &Dorv_GameOverPanel::BackBtn);
}

void Dorv_GameOverPanel::OnStart() { Bind(BackBtn, *this, [this] { BackMain(); }); }

// Loads a whole scene instead of going through BackToMainPage, so this panel needs no MainPage
// reference. The scene is found by this string, so its spelling must match the scene's name
// exactly.
void Dorv_GameOverPanel::BackMain() {
    Assets::UnloadUnused();
    Scenes::Load("Dorv_GameScence");
}

}  // namespace pa::cannon
