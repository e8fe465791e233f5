/*
 * Runs the falling-block game's panels: game over, first-play guide, pause and revive offer.
 * Buttons are wired in code, and results travel through static flags on BuildingBlockGameCol and
 * BaseRotate rather than through return values. Showing and hiding a panel drives its logic: the
 * pause panel stops time in OnActivate and restores it in OnDeactivate, and the revive panel
 * begins a fresh countdown each time it is shown. The game-over panel saves a new record before it
 * fills in the rank list, which shows that record.
 */
#include "brick_block/block/BlockPanels.h"

#include "brick_block/block/BaseRotate.h"
#include "brick_block/block/BuildingBlockGameCol.h"
#include "bridge/VyGame.h"
#include "puzzle/frame/DataManager.h"
#include "puzzle/frame/GlobalManager.h"
#include "puzzle/frame/SoundManager.h"
#include "puzzle/menu/MenuSound.h"
#include "puzzle/menu/RankListItem.h"
#include "shell/Records.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

#include <charconv>

namespace pa::brick_block {

using engine::Ref;
using engine::SceneObject;
using WFramework::Managers::DataManager;
using WFramework::Managers::SoundManager;

namespace {
using Zarn::Menu::NoVideoToast;
constexpr int CountdownSeconds = 10;
// Seconds between the pause panel closing and the base taking input again, so that the click that
// closed it does not also act on the game.
constexpr float InputBackDelay = 0.2f;

using Zarn::Menu::PlayClick;

// Searches depth first, starting with root itself. An object with the right name but without a T
// does not end the search, so a later one of the same name can still match. Returns null when
// nothing fits.
template <class T>
T* FindIn(const SceneObject& root, std::string_view name) {
    if (root.Name() == name) {
        if (T* found = root.GetComponent<T>()) return found;
    }
    for (SceneObject* child : root.Children()) {
        if (T* found = FindIn<T>(*child, name)) return found;
    }
    return nullptr;
}

void LoadThenRelease(std::string_view scene) {
    engine::Scenes::Load(scene);
    engine::Assets::UnloadUnused();
}
}  // namespace

// --- game over ------------------------------------------------------------------------------

void BlockGameOverPanelCol::Describe(engine::Fields<BlockGameOverPanelCol>& fields) {
    fields.Add("rankRowItems", &BlockGameOverPanelCol::rankRowItems)
        .Add("avatarSprites", &BlockGameOverPanelCol::avatarSprites);
}

int BlockGameOverPanelCol::AvatarIndex(const std::string& headImgUrl) {
    int value = 0;
    const char* end = headImgUrl.data() + headImgUrl.size();
    auto [at, error] = std::from_chars(headImgUrl.data(), end, value);
    // The whole string must be a number: "1" gives 1, while an empty string, "1x", a web address
    // or any other number gives avatar 0.
    if (error != std::errc() || at != end) return 0;
    return value == 1 ? 1 : 0;
}

void BlockGameOverPanelCol::OnActivate() {
    if (!globalManager) globalManager = WFramework::Managers::GlobalManager::Instance();
}

void BlockGameOverPanelCol::OnStart() {
    // Must be set before the record is compared and before InitializeRankRow, which reads the best
    // score through it.
    data = &DataManager::Instance()->GameData();
    txtCurrentScore = FindIn<engine::Text>(Object(), "txtCurrentScore");
    txtHigHestScore = FindIn<engine::Text>(Object(), "txtHigHestScore");
    btnReplay = FindIn<engine::Button>(Object(), "btnReplay");
    btnBack = FindIn<engine::Button>(Object(), "btnBack");
    btnClose = FindIn<engine::Button>(Object(), "btnClose");
    if (btnReplay) btnReplay->onClick.Add(*this, [this] { BtnRePlayClick(); });
    if (btnBack) btnBack->onClick.Add(*this, [this] { BtnBackClick(); });
    if (btnClose) btnClose->onClick.Add(*this, [this] { BtnCloseClick(); });
    const int score = BuildingBlockGameCol::score;
    if (txtCurrentScore) txtCurrentScore->SetText(std::to_string(score));
    // The record is raised and saved before anything shows it. With a stored 100 and a score of
    // 120, both the record text and the rank row read 120; an equal score saves nothing.
    if (data->maxScore < score) {
        data->maxScore = score;
        DataManager::SaveByJson();
    }
    if (txtHigHestScore) txtHigHestScore->SetText("历史最高分 " + std::to_string(data->maxScore));
    InitializeRankRow();
}

void BlockGameOverPanelCol::InitializeRankRow() {
    CreateOfflineUserRankItem();
    // Row 0 belongs to the player, so blanking starts at 1.
    FillEmptyRankList(1);
    engine::Log::Info("No week rank infos from BackEnd! Won't show actual rank info.");
}

void BlockGameOverPanelCol::CreateOfflineUserRankItem() {
    if (rankRowItems.empty() || !rankRowItems[0]) return;
    auto* row = rankRowItems[0]->GetComponent<WFramework::Modules::RankListItem>();
    if (!row) return;
    row->SetNumRank("1");
    // Without a profile the row keeps the name and avatar it had, but still gets its rank and
    // score.
    if (auto profile = DataManager::Instance()->UserInfo()) {
        const int avatar = AvatarIndex(profile->headImgUrl);
        // Guards against a scene with fewer sprites than avatars: with one sprite, avatar 1 is
        // left unset instead of reading past the end.
        if (avatar < static_cast<int>(avatarSprites.size()))
            row->SetUserAvatar(avatarSprites[static_cast<size_t>(avatar)]);
        row->SetUserName(profile->userName);
    }
    row->SetScore(std::to_string(data ? data->maxScore : 0));
}

void BlockGameOverPanelCol::FillEmptyRankList(int firstRow) {
    for (size_t i = static_cast<size_t>(firstRow); i < rankRowItems.size(); ++i) {
        if (!rankRowItems[i]) continue;
        // Names count from the first blank row, so with firstRow 1 the row at index 1 becomes
        // "RankItem_Empty0". An unset entry is skipped but still uses up its number.
        rankRowItems[i]->SetName("RankItem_Empty" +
                                 std::to_string(i - static_cast<size_t>(firstRow)));
        if (auto* row = rankRowItems[i]->GetComponent<WFramework::Modules::RankListItem>())
            row->DisableAllInfo();
    }
}

void BlockGameOverPanelCol::BtnRePlayClick() {
    PlayClick();
    engine::Assets::UnloadUnused();
    engine::Scenes::Load("BuildingBlock");
}

void BlockGameOverPanelCol::BtnBackClick() {
    PlayClick();
    engine::Assets::UnloadUnused();
    engine::Scenes::Load("ZarnMainScence");
}

void BlockGameOverPanelCol::BtnCloseClick() {
    PlayClick();
    LoadThenRelease("ZarnMainScence");
}

// --- first-play overlay ---------------------------------------------------------------------

void BlockGuideUICol::OnCreate() {
    SceneObject& self = Object();
    // Parts are found by child order, so reordering the overlay's children in the scene breaks it.
    // With fewer than four, the references stay unset and the later steps skip them.
    if (self.ChildCount() < 4) return;
    fingerPos = Ref<SceneObject>(&self.Child(0));
    imgFinger = Ref<SceneObject>(&self.Child(1));
    txtTips = self.Child(2).GetComponent<engine::Text>();
    imgFinger2 = Ref<SceneObject>(&self.Child(3));
}

void BlockGuideUICol::OnPhysicsStep() {
    if (!imgFinger || !fingerPos) return;
    // Covers 1.5 percent of the remaining distance per physics step, so the finger slows as it
    // nears its goal; about 46 steps halve the gap.
    imgFinger->SetPosition(glm::mix(imgFinger->Position(), fingerPos->Position(), 0.015f));
}

void BlockGuideUICol::OnFrame() {
    // BaseRotate sets both flags during the tutorial: isSecond after the left swipe, isThree after
    // the tap that follows. They are static and stay set until ResetTutorial clears them.
    if (isSecond) {
        if (txtTips) txtTips->SetText("点击屏幕加速下落");
        if (imgFinger) imgFinger->SetActive(false);
        if (imgFinger2) imgFinger2->SetActive(true);
    }
    if (isThree) {
        // The mask belongs to the game controller, so hiding this overlay alone would leave it in
        // place.
        if (auto* game = engine::FindObjectOfType<BuildingBlockGameCol>(); game && game->imgMask)
            game->imgMask->SetActive(false);
        Object().SetActive(false);
    }
}

// --- pause ----------------------------------------------------------------------------------

void BlockPauseCol::Describe(engine::Fields<BlockPauseCol>& fields) {
    fields.Add("btnContinue", &BlockPauseCol::btnContinue)
        .Add("btnAgain", &BlockPauseCol::btnAgain)
        .Add("btnMainScence", &BlockPauseCol::btnMainScence);
}

void BlockPauseCol::OnActivate() {
    engine::Time::SetTimeScale(0.f);
    // OnActivate runs each time the panel is shown; wiring again would make one click run its
    // handler several times.
    if (m_wired) return;
    m_wired = true;
    if (btnContinue) btnContinue->onClick.Add(*this, [this] { BtnContinueClick(); });
    if (btnAgain) btnAgain->onClick.Add(*this, [this] { BtnAgainClick(); });
    if (btnMainScence) btnMainScence->onClick.Add(*this, [this] { BtnMainScenceClick(); });
}

void BlockPauseCol::OnStart() {}

// Undoes what opening the panel set: time runs again, taps may speed up the piece, and swipes
// return after a short delay. Leaving through a scene load depends on BaseRotate::OnStart to reset
// the input flags for the next game.
void BlockPauseCol::OnDeactivate() {
    engine::Time::SetTimeScale(1.f);
    BaseRotate::isLuo = true;
    // The panel is hidden now, so the delay lives on the game controller.
    if (auto* game = engine::FindObjectOfType<BuildingBlockGameCol>())
        game->Invoke("YesClick", InputBackDelay, [] { BaseRotate::isClick = true; });
}

void BlockPauseCol::BtnContinueClick() {
    PlayClick();
    // Hiding the panel is enough to resume, since OnDeactivate restores time and input.
    Object().SetActive(false);
}

void BlockPauseCol::BtnAgainClick() {
    PlayClick();
    LoadThenRelease("BuildingBlock");
}

void BlockPauseCol::BtnMainScenceClick() {
    PlayClick();
    LoadThenRelease("ZarnMainScence");
}

void BlockPauseCol::MaskLuoClick() {
    AndroidInvoke::VyGame::OpenAdInters();
    PlayClick();
    BaseRotate::isLuo = false;
}

void BlockPauseCol::Click() {
    BaseRotate::isClick = false;
}
void BlockPauseCol::YesClick() {
    BaseRotate::isClick = true;
}

void BlockPauseButton::Describe(engine::Fields<BlockPauseButton>& fields) {
    fields.Add("pausePanel", &BlockPauseButton::pausePanel);
}

void BlockPauseButton::OnStart() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.Add(*this, [this] {
        if (!pausePanel) return;
        // Input is switched off before the panel appears: Click stops swipes and taps, and
        // MaskLuoClick asks for an advert and bars the fast drop. OnDeactivate later reverses both
        // flags.
        pausePanel->Click();
        pausePanel->MaskLuoClick();
        pausePanel->Object().SetActive(true);
    });
}

// --- revive offer ---------------------------------------------------------------------------

void BlockUseRevivePanel::Describe(engine::Fields<BlockUseRevivePanel>& fields) {
    fields.Add("voideReviveBtn", &BlockUseRevivePanel::voideReviveBtn)
        .Add("btnNoRevive", &BlockUseRevivePanel::btnNoRevive)
        .Add("btnRevive", &BlockUseRevivePanel::btnRevive)
        .Add("txtJiShi", &BlockUseRevivePanel::txtJiShi)
        .Add("needReviveDiamond", &BlockUseRevivePanel::needReviveDiamond);
}

// Each showing is a new offer: the buttons are wired once, but the offer number, the waiting flag
// and the countdown are all renewed. The video button appears only if an advert is ready at that
// moment.
void BlockUseRevivePanel::OnActivate() {
    if (!m_wired) {
        m_wired = true;
        if (voideReviveBtn) voideReviveBtn->onClick.Add(*this, [this] { BtnVideoReviveClick(); });
        if (btnNoRevive) btnNoRevive->onClick.Add(*this, [this] { BtnNoReviveClick(); });
        if (btnRevive) btnRevive->onClick.Add(*this, [this] { BtnReviveClick(); });
    }
    // Makes answers still on their way for an earlier offer stale, as their captured number no
    // longer matches.
    ++m_offer;
    m_waitingForVideo = false;
    if (voideReviveBtn) voideReviveBtn->Object().SetActive(AndroidInvoke::VyGame::IsAdReady());
    time = CountdownSeconds;
    if (txtJiShi) txtJiShi->SetText(std::to_string(time));
    // A countdown left from the previous showing would otherwise run beside the new one and take
    // away two per second.
    StopAllRoutines();
    StartRoutine(JiShi());
}

// Counts down from 10 in real seconds, then hides the panel and sets gameJieSuan, the same outcome
// as declining the offer.
engine::Routine BlockUseRevivePanel::JiShi() {
    while (time > 0) {
        co_await engine::RealSeconds(1.f);
        // While the video plays the offer waits for its answer.
        while (m_waitingForVideo)
            co_await engine::NextFrame();
        // Reached only once no video is pending: if one starts while 7 is shown, the text stays at
        // 7 until the answer comes.
        --time;
        if (txtJiShi) txtJiShi->SetText(std::to_string(time));
    }
    Object().SetActive(false);
    BuildingBlockGameCol::gameJieSuan = true;
}

void BlockUseRevivePanel::BtnVideoReviveClick() {
    // A second click while a video is pending must not open another one.
    if (m_waitingForVideo) return;
    m_waitingForVideo = true;
    const int offer = m_offer;
    AndroidInvoke::VyGame::OpenAd(
        [self = Ref<BlockUseRevivePanel>(this), offer](const std::string& answer) {
            // The answer may come after the panel has gone or has been shown again. For example,
            // an answer captured with offer 3 is dropped once m_offer is 4.
            if (self && self->m_offer == offer) self->Answer(answer);
        },
        this);
}

void BlockUseRevivePanel::Answer(const std::string& answer) {
    if (!m_waitingForVideo) return;  // one answer per offer
    m_waitingForVideo = false;
    // Only "success" revives. Anything else shows a message and leaves the panel open, and since
    // the waiting flag is already cleared, the countdown goes on and the button can be tried
    // again.
    if (answer == "success") {
        BuildingBlockGameCol::isRevive = true;
        Object().SetActive(false);
        return;
    }
    AndroidInvoke::VyGame::ShowToast(NoVideoToast);
}

void BlockUseRevivePanel::BtnNoReviveClick() {
    PlayClick();
    Object().SetActive(false);
    BuildingBlockGameCol::gameJieSuan = true;
}

void BlockUseRevivePanel::BtnReviveClick() {
    PlayClick();
}

}  // namespace pa::brick_block
