/*
 * Runs the path from the home screen to a round, plus the small dialogs around it. A mode button
 * on the home window goes through StartGame, which starts the round at once or, when an advert is
 * ready, opens the buff offer and leaves the start to it. The offer records its choice as two
 * flags in the local data, asks the game controller to start, then closes itself. Windows are kept
 * for reuse, so handlers added on open are cleared on close, while child lookups are done
 * beforehand in OnInit or OnStart.
 */
#include "holeui/windows/HomeWindows.h"

#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/Kernel.h"
#include "hole/Managers/GameController.h"
#include "hole/Managers/SoundManager.h"

#include "bridge/PictureDownload.h"
#include "bridge/VyGame.h"
#include "shell/ClearData.h"
#include "shell/MainSceneGameLoder.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Gulvar::UI {

using AndroidInvoke::VyGame;
using Managers::SceneType;
using SM = Managers::SoundManager;

void PlayButtonSound() { SM::Instance().PlayButton(); }
void ToastNoVideo() { VyGame::ShowToast("暂无视频广告，请稍后再试"); }

// ---- CoverNewView ----

void CoverNewView::Describe(engine::Fields<CoverNewView>& fields) {
    // BtnBack comes from the template; the other buttons are looked up by path in OnInit.
    fields.Base<UIWindowBase>().Add("BtnBack", &CoverNewView::BtnBack);
}

void CoverNewView::OnInit() {
    classical_Button = Find<engine::Button>("GameLayout/classical_Button");
    oneself_Button = Find<engine::Button>("GameLayout/oneself_Button");
    survive_Button = Find<engine::Button>("GameLayout/survive_Button");
    Rank_Button = Find<engine::Button>("ButtonLayout/Rank_Button");
    Skin_Button = Find<engine::Button>("ButtonLayout/Skin_Button");
    Help_Button = Find<engine::Button>("ButtonLayout/Help_Button");
    Setting_Button = Find<engine::Button>("ButtonLayout/Setting_Button");
    LimitTime_Button = Find<engine::Button>("LimitTimeBtn");
    m_btnMore = Find<engine::Button>("BtnMore");
    BtnProtocol = Find<engine::Button>("BtnProtocol");
    BtnPrivacy = Find<engine::Button>("BtnPrivacy");
    BtnFeedBack = Find<engine::Button>("BtnfeedBack");
    videoShare_Button = Find<engine::Button>("VideoShareBtn");
    // These four handlers go into m_life, which OnClose leaves alone, so they outlast a close.
    // Added in OnOpen without a matching Clear, they would run twice per click after the second
    // open.
    m_life.Click(BtnProtocol.Get(), [this] { __OpenUserProtocol(); });
    m_life.Click(BtnPrivacy.Get(), [this] { __OpenPrivacyPolicy(); });
    m_life.Click(BtnFeedBack.Get(), [] { UIManager::OpenUIWindow("FeedBackPanel"); });
    m_life.Click(m_btnMore.Get(), [this] { __OnMore(); });
}

void CoverNewView::OnOpen() {
    SM::Instance().PlaySfx(SM::Pelnu_AudioSourceType::BgMusic, SM::ClipName(SM::Clips::MusicMenu), true);
    m_open.Click(classical_Button.Get(), [this] { ClassicalBtnEvent(); });
    m_open.Click(oneself_Button.Get(), [this] { OneselfBtnEvent(); });
    m_open.Click(survive_Button.Get(), [this] { SurviveBtnEvent(); });
    m_open.Click(Rank_Button.Get(), [this] { RankBtnEvent(); });
    m_open.Click(Skin_Button.Get(), [this] { SkinBtnEvent(); });
    m_open.Click(Help_Button.Get(), [this] { HelpBtnEvent(); });
    m_open.Click(Setting_Button.Get(), [this] { SettingBtnEvent(); });
    m_open.Click(LimitTime_Button.Get(), [this] { LimitTimeBtnEvent(); });
    if (BtnBack) {
        // Both branches set the active state because a reused window still has the state of its
        // last open. The click is bound only when the button is shown.
        if (MainSceneGameLoder::data == "0") {
            BtnBack->Object().SetActive(false);
        } else {
            BtnBack->Object().SetActive(true);
            m_open.Click(BtnBack.Get(), [this] { BtnBackClick(); });
        }
    }
    m_open.Click(videoShare_Button.Get(), [] {});
    VyGame::OpenAdNativeBanner(100);
    // For this platform name the "More" button is switched on if it is inactive; no branch here
    // switches it off.
    if (VyGame::GetPlatformName() == "vaxoAd" && m_btnMore && !m_btnMore->Object().ActiveSelf())
        m_btnMore->Object().SetActive(true);
    // The flag is only ever set, so one open without a ready advert hides the limited-time button
    // for the life of this window: not ready on the first open and ready on the second still
    // leaves it hidden.
    if (!VyGame::IsAdReady()) m_limitHidden = true;
    if (m_limitHidden && LimitTime_Button) LimitTime_Button->Object().SetActive(false);
    if (auto* local = Global::LocalData()) local->CheckVideoSkin();
}

void CoverNewView::OnClose() { m_open.Clear(); }

// Does nothing once the home window is closed. With an advert ready it only opens the offer and
// passes the mode on through Init; the round then starts from VideoBuffView::StartBtnEvent, or not
// at all if the player closes the offer.
void CoverNewView::StartGame(SceneType type) {
    if (!UIManager::IsOpen(WindowName)) return;
    if (VyGame::IsAdReady()) {
        auto* window = dynamic_cast<VideoBuffView*>(UIManager::OpenUIWindow("VideoBuffView"));
        if (window) window->Init(type);
        return;
    }
    SwitchStart(type);
}

void CoverNewView::SwitchStart(SceneType type) {
    Managers::GameController::Instance().OnStartGame(type);
    VyGame::OpenAdNativeBanner(100);
}

void CoverNewView::RankBtnEvent() { UIManager::OpenUIWindow("ListNewView"); }
void CoverNewView::SkinBtnEvent() { UIManager::OpenUIWindow("SkinNewView"); }
void CoverNewView::HelpBtnEvent() { UIManager::OpenUIWindow("HelpNewView"); }
void CoverNewView::SettingBtnEvent() { UIManager::OpenUIWindow("SetNewView"); }
void CoverNewView::LimitTimeBtnEvent() { UIManager::OpenUIWindow("LimitTimeView"); }
void CoverNewView::BtnBackClick() { ClearData::LoadClearScene("MainScene"); }
void CoverNewView::__OnMore() { VyGame::JumpLeisureSubject(); }
void CoverNewView::__OpenUserProtocol() { VyGame::ShowUserAgreement(); }
void CoverNewView::__OpenPrivacyPolicy() { VyGame::ShowPrivacyPolicy(); }

engine::Routine CoverNewView::CheckSDKButtonCoroutine(engine::Ref<engine::Button> button, std::string url) {
    return AndroidInvoke::ShowPictureOnButton(std::move(button), std::move(url));
}

void CoverNewView::ReturnMainGameScene() {
    engine::Assets::UnloadUnused();
    engine::Scenes::Load("MainScene");
}

// ---- VideoBuffView ----

void VideoBuffView::OnInit() {
    CloseBtn = Find<engine::Button>("BG/CloseBtn");
    StartBtn = Find<engine::Button>("BG/StartBtn");
    NormalBtn = Find<engine::Button>("BG/Normal");
    SpeedBtn = Find<engine::Button>("BG/Speed");
    HugeBtn = Find<engine::Button>("BG/Huge");
    NormalTick = FindObj("BG/Normal/Ntick");
    SpeedTick = FindObj("BG/Speed/Stick");
    HugeTick = FindObj("BG/Huge/Htick");
}

// Keeps the choice, the ticks and the tile colours in step, so change startType through here.
// Select(Speed), for example, shows SpeedTick, hides the other two, points _curTick at SpeedTick
// and tints only the Speed tile. Missing ticks, buttons or images are skipped.
void VideoBuffView::Select(StartType type) {
    startType = type;
    SetShown(NormalTick.Get(), type == StartType::Normal);
    SetShown(SpeedTick.Get(), type == StartType::Speed);
    SetShown(HugeTick.Get(), type == StartType::Huge);
    _curTick = type == StartType::Normal ? NormalTick : type == StartType::Speed ? SpeedTick : HugeTick;
    // The chosen tile glows teal, the others stay pale.
    for (auto& [button, on] : {std::pair{NormalBtn, type == StartType::Normal}, std::pair{SpeedBtn, type == StartType::Speed},
                               std::pair{HugeBtn, type == StartType::Huge}}) {
        if (!button) continue;
        if (auto* image = button->GetComponent<engine::Image>()) image->color = on ? engine::Color::Hex("#BFF0EA") : engine::Color::Hex("#EEF7F6");
    }
}

void VideoBuffView::OnOpen() {
    // A successful video leaves m_pending set, so it has to be reset here or the start button
    // would stay dead on the next open. Each open also goes back to Speed, whatever was chosen
    // last time.
    m_pending = false;
    Select(StartType::Speed);
    AddEvent();
}

void VideoBuffView::AddEvent() {
    m_open.Click(CloseBtn.Get(), [this] { CloseBtnEvent(); });
    m_open.Click(StartBtn.Get(), [this] { StartVideoBtnEvent(); });
    m_open.Click(NormalBtn.Get(), [this] { NormalBtnEvent(); });
    m_open.Click(SpeedBtn.Get(), [this] { SpeedBtnEvent(); });
    m_open.Click(HugeBtn.Get(), [this] { HugeBtnEvent(); });
}

void VideoBuffView::OnClose() {
    m_open.Clear();
    // Drops a start that is still waiting out its 0.1 second delay after a video.
    CancelInvoke();
}

void VideoBuffView::StartVideoBtnEvent() {
    // While a video is out this blocks every choice, Normal included, so one offer cannot start
    // two rounds.
    if (m_pending) return;
    m_musicValue = engine::Prefs::GetFloat(Data::Keys::Music, 1.f);
    auto* local = Global::LocalData();
    // Normal needs no video: it clears both buffs left from an earlier round and starts at once,
    // without setting m_pending.
    if (startType == StartType::Normal) {
        if (local) {
            local->HasSpeedBuff = false;
            local->HasSizeBuff = false;
        }
        StartBtnEvent();
        return;
    }
    m_pending = true;
    // The answer arrives later, when the player may have picked another tile or the window may be
    // gone. The choice is therefore copied now, and the window is held through a Ref that is
    // tested before use.
    StartType chosen = startType;
    engine::Ref<VideoBuffView> self(this);
    VyGame::OpenAd(
        [self, chosen](const std::string& answer) {
            if (!self) return;
            // Any answer other than "success" frees the button for another try and shows the
            // toast. On success m_pending stays set, which covers the short delay before the
            // callback too.
            if (answer != "success") {
                self->m_pending = false;
                ToastNoVideo();
                return;
            }
            if (chosen == StartType::Speed) {
                self->Invoke("__SpeedCallBack", 0.1f, [self] { if (self) self->__SpeedCallBack(); });
            } else {
                self->Invoke("__HugeCallBack", 0.1f, [self] { if (self) self->__HugeCallBack(); });
            }
        },
        this);
}

void VideoBuffView::__SpeedCallBack() {
    // Sets the music to the level that StartVideoBtnEvent read from the preferences before the
    // video began.
    SM::Instance().AdjustMusicVolume(m_musicValue);
    if (auto* local = Global::LocalData()) {
        // The two buffs exclude each other, so both flags are written each time, and before
        // StartBtnEvent, so that they are in place when the round starts.
        local->HasSpeedBuff = true;
        local->HasSizeBuff = false;
    }
    StartBtnEvent();
}

void VideoBuffView::__HugeCallBack() {
    SM::Instance().AdjustMusicVolume(m_musicValue);
    if (auto* local = Global::LocalData()) {
        local->HasSpeedBuff = false;
        local->HasSizeBuff = true;
    }
    StartBtnEvent();
}

// All three choices end here: Normal directly, Speed and Huge from their delayed callbacks. The
// mode is the one last given to Init.
void VideoBuffView::StartBtnEvent() {
    if (!UIManager::IsOpen(WindowName)) return;  // closed meanwhile: no round starts
    Managers::GameController::Instance().OnStartGame(_curType);
    VyGame::OpenAdNativeBanner(100);
    CloseBtnEvent();
}

// Serves the close button and the end of a start alike, so a started round also plays the click.
// The sound plays even if the window is already closed.
void VideoBuffView::CloseBtnEvent() {
    if (UIManager::IsOpen(WindowName)) UIManager::CloseUIWindow(WindowName, true);
    PlayButtonSound();
}

// ---- FeedBackPanel, HelpNewView ----

void FeedBackPanel::OnStart() {
    // These handlers are added outside any Bindings, so closing the panel does not remove them and
    // they serve later opens as well.
    if (auto* submit = Find<engine::Button>("bg/submitBtn")) submit->onClick.Add([this] { Submit(); });
    if (auto* close = Find<engine::Button>("bg/closeBtn")) close->onClick.Add([this] { OnExit(); });
}

void FeedBackPanel::Submit() { VyGame::ShowToast("提交成功"); }

void FeedBackPanel::OnExit() {
    if (UIManager::IsOpen(WindowName)) UIManager::CloseUIWindow(WindowName, true);
}

void HelpNewView::OnInit() { allclose_Button = Find<engine::Button>("allclose_Button"); }

// Added on each open and removed by OnClose, so a reopened window has one handler and not two.
void HelpNewView::OnOpen() { m_open.Click(allclose_Button.Get(), [this] { CloseBtnEvent(); }); }

void HelpNewView::CloseBtnEvent() { UIManager::CloseUIWindow(WindowName, true); }

// ---- ShowNewComment ----

void ShowNewCommentMediator::SetEvent(std::function<void(Answered)> goEvent,
                                      std::function<void()> noEvent) {
    // View() looks the window up again if the cached one was destroyed. If none is found, both
    // callbacks are dropped and neither will be called.
    if (auto* view = View()) view->SetEvent(std::move(goEvent), std::move(noEvent));
}

void ShowNewComment::OnInit() {
    m_ShowNewCommentMediator = std::make_shared<ShowNewCommentMediator>(this);
    Go = Find<engine::Button>("Go");
    No = Find<engine::Button>("No");
}

void ShowNewComment::OnOpen() {
    m_registration.Open(m_ShowNewCommentMediator, {});
    // An earlier answer may have left either button disabled, and the window is reused, so both
    // are enabled again.
    if (Go) Go->SetInteractable(true);
    if (No) No->SetInteractable(true);
}

void ShowNewComment::SetEvent(std::function<void(CommentPrompt::Answered)> goEvent,
                              std::function<void()> noEvent) {
    // Call this after the window has opened, and again for each open, because OnClose removes
    // these handlers. The Refs are captured by value since a button may be destroyed before its
    // video answers.
    engine::Ref<engine::Button> go = Go, no = No;
    // "Go" rests only while its video is out: a video closed early or missing leaves the
    // offer open for another try.
    m_open.Click(Go.Get(), [goEvent, go] {
        if (!go || !go->IsInteractable()) return;
        go->SetInteractable(false);
        // A granted answer leaves "Go" disabled until the next open, so the same offer cannot be
        // taken twice.
        goEvent([go](bool granted) {
            if (go && !granted) go->SetInteractable(true);
        });
    });
    m_open.Click(No.Get(), [noEvent, no] {
        if (!no || !no->IsInteractable()) return;
        // "No" is not enabled again until the next open, so noEvent runs at most once for each
        // binding.
        no->SetInteractable(false);
        noEvent();
    });
}

void ShowNewComment::OnClose() {
    m_registration.Close();
    m_open.Clear();
}

// ---- FitSafeArea ----

void FitSafeArea::OnStart() {
    _selfRect = GetComponent<engine::RectTransform>();
    if (!_selfRect) return;
    // The top edge sits the notch height below the top anchor; the bottom edge stays put.
    engine::RectTransform& rect = *_selfRect;
    // The bottom edge is worked out first, since the next steps overwrite both values it depends
    // on. With position 0, height delta 0, pivot 0.5 and a notch of 80: bottom is 0, top is -80,
    // the height delta becomes -80 and the position -40. Running it again gives the same result,
    // as bottom is 0 once more.
    float bottom = rect.anchoredPosition.y - rect.sizeDelta.y * rect.pivot.y;
    float top = -float(VyGame::GetBangHeight());
    rect.sizeDelta.y = top - bottom;
    rect.anchoredPosition.y = bottom + rect.sizeDelta.y * rect.pivot.y;
}

}  // namespace Gulvar::UI
