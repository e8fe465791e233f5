/*
 * Runs the windows around a round of play: loading, countdown, pause, the text overlay, the wait
 * after being eaten and the video revive. In most of them a notification name is bound to a
 * forwarding command, the command calls the window's mediator, and the mediator passes the value
 * on if it still has a window. OnInit builds the mediator, and OnOpen registers it. The pause
 * window receives callbacks through its mediator instead of values. The video revive has no
 * mediator: a countdown routine, two buttons and an ad answer compete to settle it, and a flag
 * lets just one of them win.
 */
#include "holeui/windows/RoundWindows.h"

#include "holeui/windows/HomeWindows.h"
#include "holeui/windows/ModeWindows.h"

#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/Kernel.h"
#include "hole/Loader/SceneLoader.h"
#include "hole/Managers/GameController.h"
#include "hole/Managers/SoundManager.h"
#include "hole/Modes/BattleModes.h"
#include "hole/Modes/RoundClock.h"
#include "hole/Player/HoleComponents.h"
#include "hole/Player/PlayerComponents.h"

#include "bridge/VyGame.h"

#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace Gulvar::UI {

using Notify::MakeFactory;

// ---- LoadingNewView ----

void LoadingNewViewMediator::ChangeLoadingProgress(float value) {
    // A progress value can arrive when there is no window to show it; it is then dropped.
    if (auto* view = View()) view->ChangeLoadingProgress(value);
}

void LoadingNewView::OnInit() {
    m_LoadingNewViewMediator = std::make_shared<LoadingNewViewMediator>(this);
    persent_Text = Find<engine::Text>("persent_Text");
    LoadingProgress = Find<engine::Slider>("LoadingSlider_Slider");
}

void LoadingNewView::OnOpen() {
    // A window that is opened again would otherwise still show the end of its last load until the
    // first progress value comes in.
    ChangeLoadingProgress(0.f);
    m_registration.Open(m_LoadingNewViewMediator, {{LOADING_PROGRESS, MakeFactory<ChangLoadingProgrssCommand>()}});
}

std::string LoadingNewView::PercentText(float value) {
    // Rounds to the nearest whole percent: 0.536 becomes 53.6 and then "54%", where the cast alone
    // would cut it to 53.
    return std::to_string(static_cast<int>(std::lround(value * 100.f))) + "%";
}

void LoadingNewView::ChangeLoadingProgress(float value) {
    if (LoadingProgress) LoadingProgress->SetValue(value, false);
    if (persent_Text) persent_Text->SetText(PercentText(value));
}

// ---- StartGameView ----

void StartGameViewMediator::ChangCutDown(int value) {
    if (auto* view = View()) view->ChangeCutDown(value);
}

void StartGameView::OnInit() {
    m_StartGameViewMediator = std::make_shared<StartGameViewMediator>(this);
    CutDownText = Find<engine::Text>("CutDown_Text");
}

void StartGameView::OnOpen() {
    // The first number is put up directly, without the pop, so the window has a valid text before
    // the first CUTDOWN value arrives.
    if (CutDownText) CutDownText->SetText("3");
    m_registration.Open(m_StartGameViewMediator, {{CUTDOWN, MakeFactory<CutDownComman>()}});
}

void StartGameView::ChangeCutDown(int value) {
    if (!CutDownText) return;
    CutDownText->SetText(std::to_string(value));
    // A little pop on every number.
    CutDownText->Object().SetLocalScale(engine::Vec3{1.4f});
    // The number shrinks from 1.4 to 1 in 0.35 s. OutBack runs past its target, so it dips
    // slightly below full size before it settles.
    engine::Tweens::Scale(CutDownText->Object(), 1.f, 0.35f).SetEase(engine::Ease::OutBack);
}

// ---- StopView ----

void StopViewMediator::SetEvent(std::function<void()> main, std::function<void()> resume, std::function<void()> replay) {
    if (auto* view = View()) view->SetEvent(std::move(main), std::move(resume), std::move(replay));
}

void StopView::OnInit() {
    m_StopViewMediator = std::make_shared<StopViewMediator>(this);
    MainBtn = Find<engine::Button>("bg/MainBtn");
    ContinueBtn = Find<engine::Button>("bg/ContinueBtn");
    ReplayBtn = Find<engine::Button>("bg/ReplayBtn");
}

void StopView::OnOpen() {
    // Paired with the reset in OnClose, so the three button actions need not restart time
    // themselves as long as they close the window.
    engine::Time::SetTimeScale(0.f);
    // No commands are bound. The mediator is registered just so that OpenPause can find it by
    // name.
    m_registration.Open(m_StopViewMediator, {});
}

void StopView::SetEvent(std::function<void()> main, std::function<void()> resume, std::function<void()> replay) {
    // Drops the clicks of an earlier call first; otherwise one press would run the old actions as
    // well as the new ones.
    m_open.Clear();
    m_open.Click(MainBtn.Get(), std::move(main));
    m_open.Click(ContinueBtn.Get(), std::move(resume));
    m_open.Click(ReplayBtn.Get(), std::move(replay));
}

void StopView::OnClose() {
    // Sets the scale to 1 outright; the scale found at opening is not remembered.
    engine::Time::SetTimeScale(1.f);
    m_registration.Close();
    m_open.Clear();
}

void OpenPause(std::function<void()> main, std::function<void()> resume, std::function<void()> replay) {
    if (UIManager::IsOpen(StopView::WindowName)) return;
    // The check above also keeps a second press from asking for another ad.
    AndroidInvoke::VyGame::OpenAdInters();
    UIManager::OpenUIWindow(StopView::WindowName);
    auto* facade = AppFacadeOrNull();
    // Has to come after OpenUIWindow, because StopView::OnOpen registers the mediator looked up
    // here. With no facade or mediator the three callbacks are dropped.
    if (auto* mediator = facade ? facade->Retrieve<StopViewMediator>(StopViewMediator::Name) : nullptr)
        mediator->SetEvent(std::move(main), std::move(resume), std::move(replay));
}

// ---- ShowText ----

void ShowTextMediator::ShowAddScore(int value) {
    if (auto* view = View()) view->ShowAddScore(value);
}
void ShowTextMediator::ShowHoleLevelTitle(int level) {
    if (auto* view = View()) view->ShowHoleLevelTitle(level);
}
void ShowTextMediator::ShowKillRecord(std::string text) {
    if (auto* view = View()) view->ShowKillRecord(text);
}
void ShowTextMediator::ShowSkinUnLock(std::string name) {
    if (auto* view = View()) view->ShowSkinUnLock(name);
}

void ShowText::Describe(engine::Fields<ShowText>& fields) {
    fields.Base<UIWindowBase>()
        .Add("Text", &ShowText::Text)
        .Add("skillCase", &ShowText::skillCase)
        .Add("super", &ShowText::super)
        .Add("deep", &ShowText::deep)
        .Add("noend", &ShowText::noend)
        .Add("king", &ShowText::king)
        .Add("gloxa_icon", &ShowText::gloxa_icon)
        .Add("frog_icon", &ShowText::frog_icon)
        .Add("cat_icon", &ShowText::cat_icon)
        .Add("bear_icon", &ShowText::bear_icon)
        .Add("bigeye_icon", &ShowText::bigeye_icon);
}

void ShowText::OnInit() {
    m_ShowTextMediator = std::make_shared<ShowTextMediator>(this);
    // The overlay outlives every scene; what it shows of a round goes with the round's scene.
    m_sceneListener = engine::Scenes::AddChangedListener(
        [this](const std::string&, const std::string&) { HideRoundTexts(); });
    if (auto* facade = AppFacadeOrNull()) {
        facade->RegisterCommand(SHOWHOLELEVELTITLE, MakeFactory<ShowHoleLevelTitleCommand>());
        facade->RegisterCommand(SHOWADDSCORE, MakeFactory<ShowAddScoreCommand>());
        facade->RegisterCommand(SHOWKILLRECORD, MakeFactory<ShowKillRecordCommand>());
        facade->RegisterCommand(SHOWKILLSTREAKTITLE, MakeFactory<ShowKillStreakTitleCommand>());
        facade->RegisterCommand(SHOWSKINUNLOCK, MakeFactory<ShowSkinUnLockCommand>());
    }
}

void ShowText::OnRemoved() {
    // The listener captures this, so it must be gone before the overlay is. The handle is set to 0
    // afterwards, which makes a second call harmless.
    if (m_sceneListener) engine::Scenes::RemoveChangedListener(m_sceneListener);
    m_sceneListener = 0;
}

void ShowText::OnOpen() {
    if (auto* facade = AppFacadeOrNull()) facade->RegisterMediator(m_ShowTextMediator);
}

void ShowText::OnClose() {
    if (auto* facade = AppFacadeOrNull()) {
        for (const char* name : {SHOWHOLELEVELTITLE, SHOWADDSCORE, SHOWKILLRECORD, SHOWKILLSTREAKTITLE, SHOWSKINUNLOCK})
            facade->RemoveCommand(name);
        facade->RemoveMediator(ShowTextMediator::Name);
    }
}

// Either grows the floater that is still rising or starts one from the pool. If 3 points come and
// then 2 more while "+3" is up, the same floater changes to "+5" and its half second starts again
// from the height it has reached.
void ShowText::ShowAddScore(int value) {
    // Nothing rises before play starts, and a score of zero or less (the buff's -1) means
    // nothing to the player.
    if (!Text || value <= 0 || !RoundIsOn() || UIManager::IsOpen(StartGameView::WindowName)) return;
    // Scores that come while a floater is still up add to it, and it stays up its half second
    // from the last of them, so that floaters never lie over each other.
    if (m_newestFloater && m_newestFloater->ActiveSelf()) {
        m_newestFloaterValue += value;
        if (auto* text = m_newestFloater->GetComponent<engine::Text>())
            text->SetText("+" + std::to_string(m_newestFloaterValue));
        // Reuses the end height worked out at the start. Adding floaterRise to the current height
        // instead would push the floater further up with each score.
        Rise(m_newestFloater, m_newestFloaterEnd);
        return;
    }
    engine::Ref<engine::SceneObject> floater;
    // TestList is a pool: a floater that has been switched off, by its own tween or by Hide, is
    // free to be used again. Entries whose object is gone are passed over.
    for (auto& candidate : TestList) {
        if (candidate && !candidate->ActiveSelf()) {
            floater = candidate;
            break;
        }
    }
    if (!floater) {
        // Clones the Text object as a new floater under this overlay and keeps it in the pool, so
        // the pool grows just when it has no free entry.
        floater = UITools::CreateGameObject(Text.Get(), Object());
        TestList.push_back(floater);
    }
    floater->SetActive(true);
    if (auto* text = floater->GetComponent<engine::Text>()) text->SetText("+" + std::to_string(value));
    float startY = FloaterStartY();
    floater->SetLocalPosition({0.f, startY, 0.f});
    // The widget is laid out from its rectangle on the frame it shows, before any tween step.
    if (auto* rect = floater->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0.f, startY});
    floater->SetLocalScale(engine::Vec3{1.f});
    // The climb stops under the play windows' top bars (clock, share, counters), whatever the
    // height of the name it starts from.
    m_newestFloaterEnd = std::max(startY, std::min(startY + floaterRise, floaterCeiling));
    // With the default fields, a start at 100 ends at 500, and a start at 300 is cut from 700 to
    // the ceiling of 600. A start at 650 is already above the ceiling and stays at 650, because
    // the max keeps a floater from sinking.
    Rise(floater, m_newestFloaterEnd);
    m_newestFloater = floater;
    m_newestFloaterValue = value;
}

// Sends the floater to endY in half a second from wherever it is now, then switches it off, which
// returns it to the pool. The running tween is killed first, or its completion would hide the
// floater before the new half second is over.
void ShowText::Rise(const engine::Ref<engine::SceneObject>& floater, float endY) {
    engine::Tweens::Kill(*floater);
    engine::Tweens::LocalMoveY(*floater, endY, 0.5f)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([floater] {
            // The captured reference is tested because the floater may have been destroyed while
            // the tween ran.
            if (floater) floater->SetActive(false);
        });
}

float ShowText::FloaterStartY() const {
    // Just above the player's name, which grows higher on the screen as the hole grows.
    float fallback = 200.f;
    auto* camera = engine::Camera::Main();
    engine::SceneObject* player = engine::FindObject("Player");
    auto* ui = player ? player->GetComponentInChildren<Player::PlayerUICtrl>(true) : nullptr;
    if (!camera || !ui || !ui->holeNameText) return fallback;
    engine::Vec3 screen = camera->WorldToScreenPoint(ui->holeNameText->Object().Position());
    // A depth of zero or less means the name is not in front of the camera, so its screen position
    // is of no use.
    if (screen.z <= 0.f) return fallback;
    // Screen height counts from the bottom edge but the floater's position counts from the middle,
    // so half the screen is taken off. On a screen 1920 high, a name at 1100 gives 1100 - 960 + 70
    // = 210.
    return screen.y - float(engine::Screen::Height) * 0.5f + floaterAboveName;
}

// The tween's length is also the time the picture stays up: its completion hides the picture. A
// flash that is still running is killed first, so that its end cannot cut the new one short. A
// null picture is ignored, which lets callers pass on a failed lookup.
void ShowText::Flash(engine::SceneObject* picture, float seconds) {
    if (!picture) return;
    picture->SetActive(true);
    engine::Ref<engine::SceneObject> ref(picture);
    engine::Tweens::Kill(*picture);
    engine::Tweens::Scale(*picture, 1.f, seconds).SetEase(engine::Ease::OutBack).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

void ShowText::Hide(engine::SceneObject* picture) {
    // OnFrame calls this for the whole set on each frame without a round, so pictures already
    // hidden are left at once.
    if (!picture || !picture->ActiveSelf()) return;
    engine::Tweens::Kill(*picture);
    picture->SetActive(false);
}

// Play counts as on screen while the controller says so and neither a result window nor the
// loading window is open. The 3-2-1 window is not tested here; ShowAddScore does that itself.
bool ShowText::RoundIsOn() {
    if (!Managers::GameController::Instance().IsPlaying()) return false;
    // A Battle the player has lost plays on behind its result window.
    for (const char* result : {PersonalNewView::WindowName, ClassicalNewEndView::WindowName,
                               BattleWinEndView::WindowName, BattleFailEndView::WindowName}) {
        if (UIManager::IsOpen(result)) return false;
    }
    return !UIManager::IsOpen(LoadingNewView::WindowName);
}

void ShowText::HideRoundTexts() {
    // The floaters stay in TestList for reuse. The skin icons are deliberately not in either loop,
    // so an unlock announced after the round keeps its two seconds.
    for (auto& floater : TestList)
        Hide(floater.Get());
    for (engine::SceneObject* picture :
         {skillCase.Get(), super.Get(), deep.Get(), noend.Get(), king.Get()})
        Hide(picture);
}

void ShowText::ShowHoleLevelTitle(int level) {
    engine::SceneObject* pictures[] = {super.Get(), deep.Get(), noend.Get(), king.Get()};
    // The range is tested before the array is indexed: level 5 takes index 0 (super) and level 8
    // takes index 3 (king). Other levels have no picture and show nothing.
    if (level < 5 || level > 8) return;
    Flash(pictures[level - 5], 0.5f);
}

void ShowText::ShowKillRecord(const std::string& text) {
    if (!skillCase || !RoundIsOn()) return;
    // The message goes into the banner's child named "Text". A second kill while the banner is up
    // replaces the words and starts its two seconds again.
    if (auto* label = skillCase->Find("Text")) {
        if (auto* widget = label->GetComponent<engine::Text>()) widget->SetText(text);
    }
    Flash(skillCase.Get(), 2.f);
}

void ShowText::ShowSkinUnLock(const std::string& name) {
    engine::SceneObject* icon = nullptr;
    if (name == "gloxa_icon") icon = gloxa_icon.Get();
    if (name == "frog_icon") icon = frog_icon.Get();
    if (name == "cat_icon") icon = cat_icon.Get();
    if (name == "bear_icon") icon = bear_icon.Get();
    // The name to match has a hyphen, unlike the field. A name that matches none of the five
    // leaves icon null, and Flash then does nothing.
    if (name == "big-eye_icon") icon = bigeye_icon.Get();
    Flash(icon, 2.f);
}

void ShowText::OnFrame() {
    // What tells of the play (floaters, titles, the kill banner) ends with the round: it never
    // lies over an end window, the home window or the next round's loading.
    if (!RoundIsOn()) HideRoundTexts();
    if (m_CurExcuteEvent || ShowTopQueue.empty()) return;
    m_CurExcuteEvent = std::move(ShowTopQueue.front());
    ShowTopQueue.pop_front();
    m_CurExcuteEvent();
}

// ---- ResumeView ----

void ResumeViewMediator::ChangeCutDown(int value) {
    if (auto* view = View()) view->ChangeCutDown(value);
}
void ResumeViewMediator::EatNameChange(std::string name) {
    if (auto* view = View()) view->EatNameChange(name);
}

void ResumeView::OnInit() {
    m_ResumeViewMediator = std::make_shared<ResumeViewMediator>(this);
    time = Find<engine::Text>("time");
    tip = Find<engine::Text>("tip");
}

void ResumeView::OnOpen() {
    m_registration.Open(m_ResumeViewMediator,
                        {{CHANGETIME, MakeFactory<ChangeCutDownCommand>()}, {CHANGENAME, MakeFactory<ChangeNameCommand>()}});
}

void ResumeView::ChangeCutDown(int value) {
    if (time) time->SetText(std::to_string(value));
}

void ResumeView::EatNameChange(const std::string& name) {
    // The name is put inside a rich text string, so it is escaped first; tags typed into a name
    // would otherwise be read as markup and change the look of the line.
    if (tip) tip->SetText("被<color=#fada32>" + Player::EscapeRichText(name) + "</color>吞了o(╥﹏╥)o");
}

// ---- VideoRevive ----

void VideoRevive::Describe(engine::Fields<VideoRevive>& fields) {
    fields.Base<UIWindowBase>()
        .Add("noReviveBtn", &VideoRevive::noReviveBtn)
        .Add("voideReviveBtn", &VideoRevive::voideReviveBtn)
        .Add("txtJiShi", &VideoRevive::txtJiShi);
}

void VideoRevive::OnInit() {
    // The clicks are bound once here and not taken off again, because OnClose destroys the whole
    // window object.
    if (noReviveBtn) noReviveBtn->onClick.Add([this] { NoReviveClick(); });
    if (voideReviveBtn) voideReviveBtn->onClick.Add([this] { ReviveClick(); });
}

void VideoRevive::OnOpen() {
    // Until m_settled is true the revive is undecided. Refusal, time running out and a watched
    // video each test it, so the outcome is reported to the battle manager once.
    m_settled = false;
    SetButtonsLive(true);
    m_jiShi = StartRoutine(JiShi());
    player = engine::FindWithTag("Player");
}

void VideoRevive::OnClose() { engine::Destroy(Object()); }

void VideoRevive::SetButtonsLive(bool live) {
    if (noReviveBtn) noReviveBtn->SetInteractable(live);
    if (voideReviveBtn) voideReviveBtn->SetInteractable(live);
}

engine::Routine VideoRevive::JiShi() {
    time = 10;
    if (txtJiShi) txtJiShi->SetText(std::to_string(time));
    const double start = engine::Time::RealTime();
    for (int step = 1; time > 0; ++step) {
        // Waits for fixed points, start + 1, start + 2 and so on, so a late frame does not delay
        // the steps after it. Being in real time, the count does not depend on the game's time
        // scale. The tenth step, at start + 10, brings 0 and ends the loop.
        co_await Modes::UntilRealTime(start + step);
        --time;
        if (txtJiShi) txtJiShi->SetText(std::to_string(time));
    }
    // Running out of time takes the same path as the refusal button.
    NoReviveClick();
}

void VideoRevive::Finish() { UIManager::DestroyUI(this); }

void VideoRevive::NoReviveClick() {
    if (m_settled) return;
    // Set before the manager is told, so that nothing reached from the calls below can settle the
    // revive a second time.
    m_settled = true;
    StopRoutine(m_jiShi);
    if (auto* manager = Loader::SceneLoader::Instance().m_battleMgr.Get()) manager->PlayerDead();
    Finish();
}

void VideoRevive::ReviveClick() {
    if (m_settled) return;
    // The countdown must not run out behind the video and count as a refusal, and with both
    // buttons off no second ad can be asked for.
    StopRoutine(m_jiShi);
    SetButtonsLive(false);
    engine::Ref<VideoRevive> self(this);
    AndroidInvoke::VyGame::OpenAd(
        [self](const std::string& answer) {
            // The answer comes later: the window may have been destroyed by then, or the revive
            // already settled.
            if (!self || self->m_settled) return;
            // Any answer but "success" leaves m_settled false and turns the buttons on again, so
            // the player may retry or refuse. The countdown stays stopped.
            if (answer != "success") {
                ToastNoVideo();
                self->SetButtonsLive(true);
                return;
            }
            self->m_settled = true;
            // Time scale and music volume are restored before the manager and the hole hear of the
            // revive, so both resume in a running game. The volume is the stored one, or 1 if none
            // is stored.
            engine::Time::SetTimeScale(1.f);
            Managers::SoundManager::Instance().AdjustMusicVolume(engine::Prefs::GetFloat(Data::Keys::Music, 1.f));
            if (auto* manager = Loader::SceneLoader::Instance().m_battleMgr.Get()) manager->PlayerRevived();
            if (self->player) {
                // The manager and the hole's own death component are told separately; the second
                // call needs the player found by tag in OnOpen.
                if (auto* death = self->player->GetComponentInChildren<Player::HoleDeathCtrl>(true)) death->Revive();
            }
            self->Finish();
        },
        this);
}

}  // namespace Gulvar::UI
