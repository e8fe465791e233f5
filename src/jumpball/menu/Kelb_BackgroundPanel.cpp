/*
 * Runs the jumping-ball menu and a few small widgets that go with it. Initialize looks up the
 * child objects by path, OnCreate lays out the tab row, and OnStart brings the menu to its state
 * with no tab open. A tab click goes through OnTab, which slides the page in, widens that tab's
 * slot, raises the mask and marks the toggle. The way back is the UIMAIN_TAB_NOSELECT event, which
 * a closing page broadcasts and ResetPosition answers. The diamond count lives in Prefs, and the
 * label is only a copy that is rewritten whenever the count may have changed.
 */
#include "jumpball/menu/Kelb_BackgroundPanel.h"

#include "bridge/PictureDownload.h"
#include "engine/core/Counts.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/motion/Animator.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderers.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "jumpball/menu/Kelb_SkinPages.h"
#include "jumpball/runner/Kelb_RushGameControl.h"
#include "jumpball/shell/GameControl.h"
#include "jumpball/shell/Kelb_AppStart.h"
#include "jumpball/shell/Kelb_EventCenter.h"
#include "jumpball/shell/Kelb_Keys.h"
#include "jumpball/shell/Kelb_SceneGate.h"
#include "jumpball/shell/Kelb_Sdk.h"
#include "jumpball/shell/Kelb_UIManager.h"

#include <fmt/format.h>
#include <utility>

namespace pa::jumpball {

namespace {
// Tabs are numbered from 1 elsewhere, so tab t uses entry t - 1 here and in kTabPages. The two
// arrays must keep the same order, or a button would open another tab's page.
constexpr const char* kTabButtons[5] = {
    "TabList/tabButtonList/signButton/icon", "TabList/tabButtonList/rankingButton/icon",
    "TabList/tabButtonList/skinButton/icon", "TabList/tabButtonList/helpButton/icon",
    "TabList/tabButtonList/setButton/icon",
};
constexpr UINameEnum kTabPages[5] = {UINameEnum::SignPanel, UINameEnum::RankingsPanel, UINameEnum::SkinPanel,
                                     UINameEnum::HelpPanel, UINameEnum::SettingPanel};
constexpr float kMaskAlpha = 0.8f;
constexpr float kAutoSignDelay = 0.5f;
constexpr float kBarWidth = 270.f;

engine::RectTransform* RectOf(engine::SceneObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

void Kelb_BackgroundPanel::Describe(engine::Fields<Kelb_BackgroundPanel>& fields) {
    fields.Add("submitBtn", &Kelb_BackgroundPanel::submitBtn)
        .Add("backBtn", &Kelb_BackgroundPanel::backBtn)
        .Add("m_Input1", &Kelb_BackgroundPanel::m_Input1)
        .Add("m_Input2", &Kelb_BackgroundPanel::m_Input2)
        .Add("feedBackPanel", &Kelb_BackgroundPanel::feedBackPanel)
        .Add("Title_Lable", &Kelb_BackgroundPanel::Title_Lable)
        .Add("Title_Vabri", &Kelb_BackgroundPanel::Title_Vabri)
        .Add("Brud_Btn", &Kelb_BackgroundPanel::Brud_Btn)
        .Add("Zobe_Btn", &Kelb_BackgroundPanel::Zobe_Btn)
        .Add("m_mainAnim", &Kelb_BackgroundPanel::m_mainAnim)
        .Add("trySkinPanel", &Kelb_BackgroundPanel::trySkinPanel)
        .Add("BtnBack", &Kelb_BackgroundPanel::BtnBack)
        .Add("m_durationTime", &Kelb_BackgroundPanel::m_durationTime)
        .Add("m_largeScale", &Kelb_BackgroundPanel::m_largeScale);
}

// Every lookup may come back null when the layout lacks the object, so each later use tests its
// reference first. The tab and start buttons are only found here; RegistEvent attaches their
// handlers.
void Kelb_BackgroundPanel::Initialize() {
    engine::SceneObject& root = Object();
    videoShareBtn = FindIn<engine::Button>(root, "StartPanel/videoShareBtn");
    m_startrollButton = FindIn<engine::Button>(root, "StartPanel/startrollButton");
    m_startjumpButton = FindIn<engine::Button>(root, "StartPanel/startjumpButton");
    m_videoButton = FindIn<engine::Button>(root, "StartPanel/video");
    if (m_videoButton) {
        m_videoButton->Object().SetActive(false);
        m_videoButton->Object().SetActive(true);
        m_videoButton->onClick.Add(*this, [this] { ShowVideoAd(); });
    }
    m_startPanel = root.Find("StartPanel");
    m_tabSelectMask = FindIn<engine::Image>(root, "mask");
    m_uiScrollBarTr = root.Find("TabList/tabbgline/fore");
    m_signButton = FindIn<engine::Button>(root, kTabButtons[0]);
    m_rankingButton = FindIn<engine::Button>(root, kTabButtons[1]);
    m_skinButton = FindIn<engine::Button>(root, kTabButtons[2]);
    m_helpButton = FindIn<engine::Button>(root, kTabButtons[3]);
    m_setButton = FindIn<engine::Button>(root, kTabButtons[4]);
    m_iconPosList.clear();
    // SetIconScaleAnim indexes this list without a size check, so the five empty tweens must exist
    // before the first tab change or reset.
    m_iconScaleList.assign(5, engine::Tween{});
    m_lineList.clear();
    // Builds the paths "TabList/lineList/1line" to "TabList/lineList/5line". A line that is not
    // found still takes its place as a null entry, so the numbering of the others does not shift.
    for (int k = 1; k <= 5; ++k) m_lineList.emplace_back(root.Find(fmt::format("{}{}{}", "TabList/lineList/", k, "line")));
    m_lineVecPos.clear();
    m_money = FindIn<engine::Text>(root, "StartPanel/Masonry/Num");
    m_rushSkinConfig = Kelb_RushSkinConfig::Load("Kelb/DataConfig/RushSkinConfig");
    m_jumpSkinConfig = Kelb_RushSkinConfig::Load("Kelb/DataConfig/BrudSkinConfig");
    BtnProtocol = FindIn<engine::Button>(root, "StartPanel/BtnProtocol");
    BtnPrivacy = FindIn<engine::Button>(root, "StartPanel/BtnPrivacy");
    BtnFeedBack = FindIn<engine::Button>(root, "StartPanel/BtnFeedBack");
    BtnMore = FindIn<engine::Button>(root, "StartPanel/BtnMore");
    if (BtnMore) BtnMore->onClick.Add(*this, [] { Sdk::JumpLeisureSubject(); });
    if (BtnProtocol) BtnProtocol->onClick.Add(*this, [] { Sdk::ShowUserAgreement(); });
    if (BtnPrivacy) BtnPrivacy->onClick.Add(*this, [] { Sdk::ShowPrivacyPolicy(); });
    // The inputs are emptied on opening because __OnExit closes the panel without touching them,
    // and text from an abandoned visit would otherwise reappear.
    if (BtnFeedBack) {
        BtnFeedBack->onClick.Add(*this, [this] {
            if (feedBackPanel) feedBackPanel->SetActive(true);
            if (m_Input1) m_Input1->SetText("");
            if (m_Input2) m_Input2->SetText("");
        });
    }
    if (feedBackPanel && feedBackPanel->ActiveSelf()) feedBackPanel->SetActive(false);
    if (submitBtn) submitBtn->onClick.Add(*this, [this] { __Submit(); });
    if (backBtn) backBtn->onClick.Add(*this, [this] { __OnExit(); });
    if (BtnBack) BtnBack->onClick.Add(*this, [this] { BtnBackClick(); });
}

// InitTabPos needs the line list that Initialize fills, and the spacing values set just above it.
// OnTab uses the page switch created here without testing it, so no tab may be opened before this
// has run.
void Kelb_BackgroundPanel::OnCreate() {
    Kelb_UIBase::OnCreate();
    // The row is 1080 wide and starts at x = -540. Both layouts fill it exactly: five even slots
    // give 5 * 216 = 1080, and one wide slot with four narrow ones gives 270 + 4 * 202.5 = 1080.
    // Change these numbers together, or the last line no longer ends at 540.
    m_width = 1080;
    m_leftPosX = -540;
    m_normalLineSpace = 216;
    m_shouldMaxLineSpace = 270;
    m_shouldMinLineSpace = 202.5;
    m_MainTabPageSwitch.emplace(engine::Vec3{-1080.f, 0.f, 0.f}, engine::Vec3{1080.f, 0.f, 0.f});
    InitTabPos(1);
    Kelb_EventCenter::AddListener<>(EGameEvent::UIMAIN_GETMONRY, {this, "AddMoney"}, [this] { AddMoney(); }, this);
}

// ResetPosition must run before a tab can open. The mask flag starts as true, so MaskShow would
// return early until MaskHide has cleared it. The label is written again at the end because
// AddMoney skips it while a run is in progress.
void Kelb_BackgroundPanel::OnStart() {
    ResetPosition();
    Kelb_UIBase::OnStart();
    StartRoutine(AutoSign());
    if (m_money) m_money->SetText(std::to_string(engine::Prefs::GetInt(keys::Diamond)));
}

void Kelb_BackgroundPanel::OnActivate() {
    if (m_money) m_money->SetText(std::to_string(engine::Prefs::GetInt(keys::Diamond)));
}

void Kelb_BackgroundPanel::RegistEvent() {
    if (m_signButton) m_signButton->onClick.Add(*this, [this] { OnsignToggleValueChange(); });
    if (m_rankingButton) m_rankingButton->onClick.Add(*this, [this] { OnrankToggleValueChange(); });
    if (m_skinButton) m_skinButton->onClick.Add(*this, [this] { OnskinToggleValueChange(); });
    if (m_helpButton) m_helpButton->onClick.Add(*this, [this] { OnhelpToggleValueChange(); });
    if (m_setButton) m_setButton->onClick.Add(*this, [this] { OnsetToggleValueChange(); });
    if (m_startjumpButton) m_startjumpButton->onClick.Add(*this, [this] { StartGame(true); });
    if (m_startrollButton) m_startrollButton->onClick.Add(*this, [this] { StartGame(false); });
    // Remembers that the listener below was added, so OnRemoved takes it off only if RegistEvent
    // has run.
    m_listening = true;
    Kelb_EventCenter::AddListener<>(EGameEvent::UIMAIN_TAB_NOSELECT, {this, "ResetPosition"},
                                    [this] { ResetPosition(); }, this);
}

// The owner and name pairs repeat those given to AddListener, as they identify the listener to
// remove. The diamond listener needs no flag because OnCreate adds it unconditionally.
void Kelb_BackgroundPanel::OnRemoved() {
    if (m_listening) Kelb_EventCenter::RemoveListener<>(EGameEvent::UIMAIN_TAB_NOSELECT, {this, "ResetPosition"});
    Kelb_EventCenter::RemoveListener<>(EGameEvent::UIMAIN_GETMONRY, {this, "AddMoney"});
}

void Kelb_BackgroundPanel::Show(bool isResident, ShowCB showCB) {
    Kelb_UIBase::Show(isResident, std::move(showCB));
    // The callback is moved out and the member cleared before the call, so it fires once even if
    // it leads back into Show.
    if (m_showCB) {
        auto call = std::move(m_showCB);
        m_showCB = nullptr;
        call();
    }
}

// Numbers outside 1 to 5 give null, which callers treat as a tab without a button.
engine::Button* Kelb_BackgroundPanel::TabButton(int tab) const {
    switch (tab) {
        case 1: return m_signButton.Get();
        case 2: return m_rankingButton.Get();
        case 3: return m_skinButton.Get();
        case 4: return m_helpButton.Get();
        case 5: return m_setButton.Get();
        default: return nullptr;
    }
}

// Takes a number from 1, while the list counts from 0. The size check also covers a list that has
// not been filled yet.
engine::SceneObject* Kelb_BackgroundPanel::Line(int k) const {
    if (k < 1 || k > static_cast<int>(m_lineList.size())) return nullptr;
    return m_lineList[static_cast<size_t>(k - 1)].Get();
}

float Kelb_BackgroundPanel::LineX(int k) const {
    auto* rect = RectOf(Line(k));
    return rect ? rect->anchoredPosition.x : 0.f;
}

// Places the lines at once, without animation, with the slot of the given tab widened. Each line
// marks the right edge of its slot: for index 1 the x values are -270, -67.5, 135, 337.5 and 540.
// The saved positions have six entries, with the row's left edge at 0 and line k at k.
void Kelb_BackgroundPanel::InitTabPos(int index) {
    auto* first = RectOf(Line(1));
    engine::Vec3 p{static_cast<float>(m_leftPosX), first ? first->anchoredPosition.y : 0.f, 0.f};
    m_lineVecPos.assign(1, p);
    m_lineTweens.assign(5, engine::Tween{});
    for (int k = 1; k <= 5; ++k) {
        p.x += static_cast<float>(k == index ? m_shouldMaxLineSpace : m_shouldMinLineSpace);
        if (auto* rect = RectOf(Line(k))) rect->SetAnchoredPosition({p.x, p.y});
        m_lineVecPos.push_back(p);
    }
    if (auto* bar = RectOf(m_uiScrollBarTr.Get())) bar->SetSize({kBarWidth, bar->sizeDelta.y});
}

// Works out the target of every line from the fixed left edge, not from where the lines are now,
// so a call during a running move still ends in the right place. With reset the targets are -324,
// -108, 108, 324 and 540; with tab 3 open they are -337.5, -135, 135, 337.5 and 540. Only the
// height is read from the first line.
void Kelb_BackgroundPanel::SetLineMoveAnim(int index, bool reset) {
    auto* first = RectOf(Line(1));
    engine::Vec3 p{static_cast<float>(m_leftPosX), first ? first->anchoredPosition.y : 0.f, 0.f};
    for (int k = 1; k <= 5; ++k) {
        double space = reset ? m_normalLineSpace : (k == index ? m_shouldMaxLineSpace : m_shouldMinLineSpace);
        p.x += static_cast<float>(space);
        LineMoveAnim(p, k - 1, reset);
    }
}

// The index counts from 0 here, while Line and the saved positions count from 1, hence the + 1 in
// both places. Hiding applies to the highlight bar, not to the line, which moves either way.
void Kelb_BackgroundPanel::LineMoveAnim(engine::Vec3 position, int index, bool hide) {
    if (m_uiScrollBarTr) m_uiScrollBarTr->SetActive(!hide);
    engine::SceneObject* line = Line(index + 1);
    // The tweens are made with the lines' places; a panel whose set-up failed has neither.
    if (line && index < static_cast<int>(m_lineTweens.size())) {
        // A new move replaces the one still running, so quick tab changes never fight.
        engine::Tween& tween = m_lineTweens[static_cast<size_t>(index)];
        tween.Kill();
        tween = engine::Tweens::AnchorMove(*line, {position.x, position.y}, m_durationTime);
    }
    if (index + 1 < static_cast<int>(m_lineVecPos.size())) m_lineVecPos[static_cast<size_t>(index + 1)] = position;
}

// Enlarges the chosen tab and returns the others to scale 1. An index of 0 matches no tab, which
// is how ResetPosition shrinks them all. The scale goes on the icon's parent, so the whole cell
// grows with it.
void Kelb_BackgroundPanel::SetIconScaleAnim(int index) {
    for (int i = 1; i <= 5; ++i) {
        engine::Button* button = TabButton(i);
        engine::SceneObject* cell = button ? button->Object().Parent() : nullptr;
        if (!cell) continue;
        engine::Tween& tween = m_iconScaleList[static_cast<size_t>(i - 1)];
        tween.Kill();
        tween = engine::Tweens::Scale(*cell, i == index ? m_largeScale : engine::Vec3{1.f}, m_durationTime);
    }
}

// The bar and icons keep their places; only the lines and the icon scale move.
void Kelb_BackgroundPanel::SetIconMoveAnim() {}
void Kelb_BackgroundPanel::SetScrollBarMove(int) {}

// The flag makes this run only on the step from no tab to an open tab. Going from one tab straight
// to another leaves the mask up instead of fading it in again.
void Kelb_BackgroundPanel::MaskShow() {
    if (m_isClickTab) return;
    if (engine::Image* mask = m_tabSelectMask.Get()) {
        // The running fade is stopped before the alpha is set, as it would otherwise go on writing
        // its own values over the new one.
        m_tabSelectMaskAnima.Kill();
        mask->SetAlpha(0.f);
        m_tabSelectMaskAnima = engine::Tweens::Fade(*mask, kMaskAlpha, m_durationTime);
    }
    m_isClickTab = !m_isClickTab;
    if (m_startPanel) m_startPanel->SetActive(false);
}

// Mirrors MaskShow and does nothing when the mask is already down, so repeated resets are harmless
// to the fade. The flag flips even without a mask image, because it also decides whether the start
// panel is shown.
void Kelb_BackgroundPanel::MaskHide() {
    if (!m_isClickTab) return;
    if (engine::Image* mask = m_tabSelectMask.Get()) {
        m_tabSelectMaskAnima.Kill();
        mask->SetAlpha(kMaskAlpha);
        m_tabSelectMaskAnima = engine::Tweens::Fade(*mask, 0.f, m_durationTime);
    }
    m_isClickTab = !m_isClickTab;
    if (m_startPanel) m_startPanel->SetActive(true);
}

// Takes 1 to 5 only, since the page table is indexed unchecked.
void Kelb_BackgroundPanel::OnTab(int tab) {
    UINameEnum page = kTabPages[tab - 1];
    // The direction compares the old tab with the new one, so this must come before m_curTab is
    // updated. Going from tab 2 to 4 passes true, while going from 4 to 2 or reopening the same
    // tab passes false.
    m_MainTabPageSwitch->SwitchPage(m_curPageEnum, page, m_durationTime, m_curTab < tab);
    m_curTab = tab;
    m_curPageEnum = page;
    SetLineMoveAnim(tab, false);
    SetIconMoveAnim();
    SetIconScaleAnim(tab);
    SetScrollBarMove(tab);
    MaskShow();
    engine::Button* button = TabButton(tab);
    Kelb_CustomToggle* toggle = button ? button->GetComponent<Kelb_CustomToggle>() : nullptr;
    if (toggle) toggle->SetActivity();
    // Reopening the tab just closed must leave it selected.
    if (m_lastTab && m_lastTab.Get() != toggle) m_lastTab->SetNotActivity();
    m_lastTab = toggle;
}

// Returns the menu to the state with no tab open: even lines, small icons, all toggles off, mask
// down and a fresh diamond count. The current tab, page and last toggle are kept, so the next
// OnTab still knows which page it switches from and in which direction.
void Kelb_BackgroundPanel::ResetPosition() {
    SetLineMoveAnim(m_curTab, true);
    SetIconMoveAnim();
    SetScrollBarMove(m_curTab);
    SetIconScaleAnim(0);
    for (int t = 1; t <= 5; ++t) {
        engine::Button* button = TabButton(t);
        if (!button) continue;
        if (auto* toggle = button->GetComponent<Kelb_CustomToggle>()) toggle->SetNotActivity();
    }
    MaskHide();
    AddMoney();
}

// While a rush run is in progress the label is left alone. The menu's start and activation write
// it without this test and so bring it up to date later.
void Kelb_BackgroundPanel::AddMoney() {
    Kelb_RushGameControl* runner = Kelb_RushGameControl::inistace.Get();
    if (runner && runner->IsRun()) return;
    if (m_money) m_money->SetText(std::to_string(engine::Prefs::GetInt(keys::Diamond)));
}

// Opens the sign-in tab by itself half a second after the start, once OnStart has put the menu in
// its closed state.
engine::Routine Kelb_BackgroundPanel::AutoSign() {
    co_await engine::Seconds(kAutoSignDelay);
    if (engine::Prefs::GetInt(keys::IsNeedSign) != 0) co_return;
    // The exchange clears the offer as it reads it, so a menu created later does not open the tab
    // again. When the stored value above ends the routine first, the offer stays untouched.
    if (std::exchange(Kelb_AppStart::offerSignIn, false)) OnTab(1);
}

// Each skin that passes CheckVideoSkin has its deadline overwritten and its stored entry set to 0,
// and the listeners are told to change to "sphere00". This happens before either way of starting,
// so the game does not begin with that skin still chosen. The prefix keeps the two games apart: an
// entry named x is checked as "jump_x" or "rush_x".
void Kelb_BackgroundPanel::StartGame(bool helix) {
    const Kelb_RushSkinConfig& list = helix ? m_jumpSkinConfig : m_rushSkinConfig;
    const std::string kind = helix ? "jump_" : "rush_";
    for (const auto& entry : list.m_SkinNameList) {
        if (!Sdk::CheckVideoSkin(kind + entry.name)) continue;
        Sdk::SetVideoSkinDeadline(kind + entry.name, "");
        int id = helix ? GameControl::GetJumpSkinID(entry.name) : GameControl::GetRushSkinID(entry.name);
        engine::Prefs::SetInt(keys::SkinPrefix + std::to_string(id), 0);
        Kelb_EventCenter::Broadcast<std::string>(helix ? EGameEvent::BRUD_CHANGSKIN : EGameEvent::RUSH_CHANGSKIN,
                                                 "sphere00");
    }
    Kelb_TrySkinPanel* trial = trySkinPanel ? trySkinPanel->GetComponent<Kelb_TrySkinPanel>() : nullptr;
    if (Sdk::IsAdReady() && trial) {
        // The trial panel gets its scene type and skin list before it is activated, so code that
        // runs on activation already finds them. The scene is not started from here in this case.
        trial->currentType = helix ? Kelb_SceneType::HelixScene : Kelb_SceneType::RushScene;
        trial->m_SkinConfig = list;
        trySkinPanel->SetActive(true);
        return;
    }
    if (trySkinPanel) trySkinPanel->SetActive(false);
    Kelb_TrySkinPanel::StartScene(helix ? Kelb_SceneType::HelixScene : Kelb_SceneType::RushScene);
}

void Kelb_BackgroundPanel::ShowVideoAd() {
    m_DiaNum = engine::Prefs::GetInt(keys::Diamond);
    Sdk::OpenAd(
        [this](const std::string& answer) {
            // Any answer other than the success value gives a message and no diamonds.
            if (answer != Sdk::kVideoSuccess) {
                Sdk::ShowToast(Sdk::kNoVideoToast);
                return;
            }
            __SetData();
        },
        this);
}

// Reads the stored count again instead of using the one from before the video, as it may have
// changed meanwhile. A stored 25 becomes 35, and the label follows 0.1 seconds later through
// __UpdateText.
void Kelb_BackgroundPanel::__SetData() {
    // The reward is granted at once on the stored count, so nothing earned can be lost.
    m_DiaNum = engine::math::SaturatingAdd(engine::Prefs::GetInt(keys::Diamond), 10);
    engine::Prefs::SetInt(keys::Diamond, m_DiaNum);
    Invoke("__UpdateText", 0.1f, [this] { __UpdateText(); });
}

void Kelb_BackgroundPanel::__UpdateText() {
    if (m_money) m_money->SetText(std::to_string(m_DiaNum));
}

void Kelb_BackgroundPanel::OnFrame() {
    if (engine::Application::Platform() == engine::RuntimePlatform::Android &&
        engine::Input::GetKeyDown(engine::Key::Escape))
        OnGameExit();
}

// The application quits only once the SDK confirms the exit. If the SDK reports a failure, the
// player sees a message and the menu stays open.
void Kelb_BackgroundPanel::OnGameExit() {
    Sdk::DoExit([](int, const std::string&) { engine::Application::Quit(); },
                [](int, const std::string&, int) { Sdk::ShowToast("退出失败"); }, this);
}

void Kelb_BackgroundPanel::BtnBackClick() { Sdk::LoadClearScene("MainScene"); }

void Kelb_BackgroundPanel::__Submit() {
    Sdk::ShowToast("提交成功");
    if (m_Input1) m_Input1->SetText("");
    if (m_Input2) m_Input2->SetText("");
    if (feedBackPanel) feedBackPanel->SetActive(false);
}

void Kelb_BackgroundPanel::__OnExit() {
    if (feedBackPanel) feedBackPanel->SetActive(false);
}

engine::Routine Kelb_BackgroundPanel::CheckSDKButtonCoroutine(engine::Ref<engine::Button> button, std::string url) {
    return AndroidInvoke::ShowPictureOnButton(std::move(button), std::move(url));
}

void Kelb_BackgroundPanel::__OpenUserProtocol() { Sdk::ShowUserAgreement(); }
void Kelb_BackgroundPanel::__OpenPrivacyPolicy() { Sdk::ShowPrivacyPolicy(); }

// Looks the parts up on first use, so the toggle works whichever of its methods is called first.
// Finding either icon counts as done; with neither, the search repeats on the next call.
void Kelb_CustomToggle::Find() {
    if (m_notselecticon || m_selecticon) return;
    m_notselecticon = Object().Find("noselecticon");
    m_selecticon = Object().Find("selecticon");
    m_uibutton = GetComponent<engine::Button>();
}

// The button is locked while its tab is selected, so a second click cannot run OnTab for the page
// already open. SetNotActivity unlocks it, which is why ResetPosition must call that for every
// tab.
void Kelb_CustomToggle::SetActivity() {
    Find();
    m_activityState = true;
    if (m_notselecticon) m_notselecticon->SetActive(false);
    if (m_selecticon) m_selecticon->SetActive(true);
    if (m_uibutton) m_uibutton->SetInteractable(false);
}

void Kelb_CustomToggle::SetNotActivity() {
    Find();
    m_activityState = false;
    if (m_notselecticon) m_notselecticon->SetActive(true);
    if (m_selecticon) m_selecticon->SetActive(false);
    if (m_uibutton) m_uibutton->SetInteractable(true);
}

void Kelb_HelpPanel::Initialize() {
    Kelb_UITweenPosPanel::Initialize();
    if (engine::SceneObject* close = Object().Find("Page/closeBtn")) m_CloseBtn = close->GetComponent<engine::Button>();
}

void Kelb_HelpPanel::RegistEvent() {
    Kelb_UITweenPosPanel::RegistEvent();
    if (!m_CloseBtn) return;
    m_CloseBtn->onClick.Add(*this, [this] {
        // The page hides itself first; the broadcast then makes the menu drop its mask and
        // deselect the tab.
        HideSelf();
        Kelb_EventCenter::Broadcast<>(EGameEvent::UIMAIN_TAB_NOSELECT);
    });
}

void Kelb_CommentsToUnlockPanel::Initialize() {
    m_goToMaskBtn = FindIn<engine::Button>(Object(), "GoToMask");
    m_closeBtn = FindIn<engine::Button>(Object(), "Close");
}

void Kelb_CommentsToUnlockPanel::RegistEvent() {
    if (m_goToMaskBtn) m_goToMaskBtn->onClick.Add(*this, [] { engine::Log::Info("GoToMarket"); });
    if (m_closeBtn)
        m_closeBtn->onClick.Add(*this, [] {
            Kelb_UIManager::GetInstance().HideUI(UINameEnum::CommentsToUnlockPanel, nullptr);
        });
}

void TabContent::Describe(engine::Fields<TabContent>& fields) {
    fields.Add("width", &TabContent::width)
        .Add("ActivityList", &TabContent::ActivityList)
        .Add("NoActivityList", &TabContent::NoActivityList)
        .Add("SetAnimation", &TabContent::SetAnimation);
}

// Null entries are skipped. An object placed in both lists follows the second loop, so it ends up
// hidden here and shown by SetNoActivity.
void TabContent::SetActivity() {
    for (auto& o : ActivityList) if (o) o->SetActive(true);
    for (auto& o : NoActivityList) if (o) o->SetActive(false);
}

void TabContent::SetNoActivity() {
    for (auto& o : ActivityList) if (o) o->SetActive(false);
    for (auto& o : NoActivityList) if (o) o->SetActive(true);
}

// Slides the content in to the centre from one width away: with the default 2160, right starts it
// at x = 2160 and left at -2160. SetNoActivityAnimation runs the same path outwards.
void TabContent::SetActivityAnimation(bool right) {
    if (!SetAnimation) return;
    SetAnimation->SetLocalPosition({right ? width : -width, 0.f, 0.f});
    engine::Tweens::LocalMove(*SetAnimation, {0.f, 0.f, 0.f}, 0.5f);
}

void TabContent::SetNoActivityAnimation(bool right) {
    if (!SetAnimation) return;
    SetAnimation->SetLocalPosition({0.f, 0.f, 0.f});
    engine::Tweens::LocalMove(*SetAnimation, {right ? width : -width, 0.f, 0.f}, 0.5f);
}

void Kelb_TabSelect::Describe(engine::Fields<Kelb_TabSelect>& fields) {
    fields.Add("TabOne", &Kelb_TabSelect::TabOne)
        .Add("TabTwo", &Kelb_TabSelect::TabTwo)
        .Add("ButtonOne", &Kelb_TabSelect::ButtonOne)
        .Add("ButtonTwo", &Kelb_TabSelect::ButtonTwo);
}

// The second tab's content starts one default width to the left, which is where SelectOne sends it
// and where SelectTwo brings it in from.
void Kelb_TabSelect::OnStart() {
    if (TabTwo.SetAnimation) TabTwo.SetAnimation->SetLocalPosition({-2160.f, 0.f, 0.f});
    if (ButtonOne) ButtonOne->onClick.Add(*this, [this] { SelectOne(); });
    if (ButtonTwo) ButtonTwo->onClick.Add(*this, [this] { SelectTwo(); });
    TabOne.SetActivity();
    TabTwo.SetNoActivity();
}

// The first tab's content belongs on the right and the second's on the left, so each leaves
// towards the side it later returns from. Here one moves from 2160 to 0 while the other moves from
// 0 to -2160. Selecting the current tab again returns early, so the slide does not restart.
void Kelb_TabSelect::SelectOne() {
    if (m_curTab == CurTab::one) return;
    m_curTab = CurTab::one;
    TabOne.SetActivity();
    TabOne.SetActivityAnimation(true);
    TabTwo.SetNoActivity();
    TabTwo.SetNoActivityAnimation(false);
}

void Kelb_TabSelect::SelectTwo() {
    if (m_curTab == CurTab::two) return;
    m_curTab = CurTab::two;
    TabOne.SetNoActivity();
    TabOne.SetNoActivityAnimation(true);
    TabTwo.SetActivity();
    TabTwo.SetActivityAnimation(false);
}

void Kelb_EffectDepth::Describe(engine::Fields<Kelb_EffectDepth>& fields) {
    fields.Add("target", &Kelb_EffectDepth::target);
}

// Copies the target canvas's sorting order, plus one, to the render queue of the meshes below this
// object: an order of 5 gives queue 6. The last order is remembered so that the materials are
// touched only when it changes.
void Kelb_EffectDepth::OnFrame() {
    if (!target) return;
    auto* canvas = engine::Canvas::Of(*target);
    if (!canvas) return;
    int q = canvas->sortingOrder;
    if (q == oldRQ) return;
    for (auto* render : Object().GetComponentsInChildren<engine::MeshRenderer>(true)) render->OwnMaterial().renderQueue = q + 1;
    oldRQ = q;
}

}  // namespace pa::jumpball
