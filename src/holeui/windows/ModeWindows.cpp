/*
 * Fills the labels, sliders and ranking rows of the play and result windows and turns their button
 * clicks into scene changes. Each window looks up its widgets and makes a mediator in OnInit,
 * connects notifications and clicks in OnOpen, and releases both in OnClose. A notification runs a
 * forward command, which calls the mediator, which in turn calls the window if it still exists.
 * Stop buttons open the pause dialog, while the buttons of a result window close it together with
 * the play window of its mode. Widget lookups may yield null, so the setters test before writing.
 */
#include "holeui/windows/ModeWindows.h"

#include "holeui/windows/RoundWindows.h"

#include "hole/Data/JsonTools.h"
#include "hole/Data/LocalDataMgr.h"
#include "hole/Managers/GameController.h"
#include "hole/Managers/SceneChangeManager.h"
#include "hole/Modes/BattleRankData.h"
#include "hole/Player/GulvarCtrl.h"

#include "bridge/ExpressAdRect.h"
#include "bridge/VyGame.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <cstdio>

namespace Gulvar::UI {

using AndroidInvoke::VyGame;
using Managers::GameController;
using Managers::SceneChangeManager;
using Managers::SceneType;
using Notify::MakeFactory;

namespace {
// Accepts a null object, or one without a Text component, and then does nothing, so a row with a
// missing child still fills its other labels.
void SetText(engine::SceneObject* object, const std::string& text) {
    if (!object) return;
    if (auto* widget = object->GetComponent<engine::Text>()) widget->SetText(text);
}
// Yields null both when the path has no child and when the child carries no Text, so callers need
// a single test for the two cases.
engine::Text* TextAt(engine::SceneObject& root, const char* path) {
    auto* child = root.Find(path);
    return child ? child->GetComponent<engine::Text>() : nullptr;
}
// Asks IsOpen first, so a button handler can list windows without knowing which of them are open
// at that moment.
void Close(const char* window) {
    if (UIManager::IsOpen(window)) UIManager::CloseUIWindow(window, true);
}
}  // namespace

// ---- rows ----

void SetTimeInfo::Init() {
    // The lookups run once per row. A child missing at that time stays null afterwards, because
    // init is set regardless of what was found.
    if (init) return;
    Name = TextAt(Object(), "name");
    Cord = TextAt(Object(), "cord");
    one = Object().Find("first");
    init = true;
}

// Calls Init itself, so a row can be filled before anyone has prepared it. The name goes through
// EscapeRichText because the label can interpret markup tags; score and rank are shown as they
// come.
void SetTimeInfo::SetInfo(const PlayerRankData& data) {
    Init();
    if (Name) Name->SetText(Player::EscapeRichText(data.playerName));
    if (Cord) Cord->SetText(data.levelScore);
    SetText(one.Get(), std::to_string(data.rankID));
}

// Searches below this component's own object, so each row cloned for the result list writes to its
// own labels. AddScore takes its label from the child called OtherScore.
void SetGridInfo::Init() {
    if (init) return;
    Rank = TextAt(Object(), "Rank");
    Name = TextAt(Object(), "Name");
    Score = TextAt(Object(), "Score");
    AddScore = TextAt(Object(), "OtherScore");
    init = true;
}

void SetGridInfo::SetInfo(const PlayerRankData& data) {
    Init();
    if (Rank) Rank->SetText(std::to_string(data.rankID));
    if (Name) Name->SetText(Player::EscapeRichText(data.playerName));
    if (Score) Score->SetText(data.levelScore);
    if (AddScore) AddScore->SetText(data.levelAdd);
}

// Has no early return, unlike Init in the other two row types: calling it again repeats the
// lookups and hides the three place images and the list text once more.
void SetRankInfo::Init() {
    auto image = [this](const char* path) -> engine::Image* {
        auto* child = Object().Find(path);
        return child ? child->GetComponent<engine::Image>() : nullptr;
    };
    first = image("first");
    second = image("second");
    third = image("third");
    // Switches off the Image component alone; the child object keeps its own active state.
    if (first) first->SetEnabled(false);
    if (second) second->SetEnabled(false);
    if (third) third->SetEnabled(false);
    list = TextAt(Object(), "list");
    if (list) list->SetEnabled(false);
    cord = TextAt(Object(), "cord");
    Name = TextAt(Object(), "name");
    Man = image("photo-case/photo-size/man");
    Woman = image("photo-case/photo-size/woman");
    init = true;
}

// ---- OneSelfView ----

void OneSelfViewMediator::ChangeGameCutDown(std::string text) {
    // A null view means there is no window to update, and the notification is dropped without
    // effect. The other mediators here follow the same rule.
    if (auto* view = View()) view->ChangeGameCutDown(text);
}
void OneSelfViewMediator::ChangeSliderValue(float value) {
    if (auto* view = View()) view->ChangeSliderValue(value);
}

// Creates the mediator here because OnOpen hands it to the registration and needs it to exist by
// then.
void OneSelfView::OnInit() {
    m_OneSelfViewMediator = std::make_shared<OneSelfViewMediator>(this);
    Slider = Find<engine::Slider>("Slider");
    Time = Find<engine::Text>("timeCase/Time");
    Stop = Find<engine::Button>("Stop");
    OneSeldValue = Find<engine::Text>("Slider/SliderValue");
}

// Pairs with OnClose, which undoes both the registration and the click binding, so a window opened
// again does not react twice to one event.
void OneSelfView::OnOpen() {
    m_registration.Open(m_OneSelfViewMediator, {{CHANGEGAMECUTDOWN, MakeFactory<ChangeGameCutDownCommand>()},
                                                {CHANGESLIDERVALUE, MakeFactory<ChangeSLiderValueCommand>()}});
    m_open.Click(Stop.Get(), [this] { StopBtnEvent(); });
}

void OneSelfView::OnClose() {
    m_registration.Close();
    m_open.Clear();
}

void OneSelfView::ChangeGameCutDown(const std::string& text) {
    if (Time) Time->SetText(text);
}

void OneSelfView::ChangeSliderValue(float value) {
    if (Slider) Slider->SetValue(value, false);
    char text[32];
    // The value is taken as a fraction: 0.256 is shown as 25.60%. The size argument bounds
    // snprintf, so a huge value is cut short instead of running past the 32 bytes.
    std::snprintf(text, sizeof text, "%.2f%%", double(value) * 100.0);
    if (OneSeldValue) OneSeldValue->SetText(text);
}

// Gives the pause dialog three callbacks: leave for the main view, close just the dialog, or
// restart the round. They capture nothing and close windows by name, so they do not depend on this
// object when they run.
void OneSelfView::StopBtnEvent() {
    OpenPause(
        [] {
            SceneChangeManager::Instance().BackToMainView();
            Close(StopView::WindowName);
            Close(WindowName);
        },
        [] { Close(StopView::WindowName); },
        [] {
            SceneChangeManager::Instance().ReloadLevel(SceneType::Single);
            GameController::Instance().OnRestartGame();
            // Restarting also resets the round data of Pelnu_DataManager, a step that the restart
            // callbacks of the Classic and Battle play windows do not have.
            Managers::Pelnu_DataManager::Instance().ResetRoundData();
            Close(StopView::WindowName);
            Close(WindowName);
        });
}

// ---- PersonalNewView ----

void PersonalNewViewMediator::ChangeSlider(float value) {
    if (auto* view = View()) view->ChangeSlider(value);
}
void PersonalNewViewMediator::ChangeCard(int value) {
    if (auto* view = View()) view->ChangeCard(value);
}

// TextColor is the one field added here; the widgets are absent because OnInit finds them by name.
void PersonalNewView::Describe(engine::Fields<PersonalNewView>& fields) {
    fields.Base<UIWindowBase>().Add("TextColor", &PersonalNewView::TextColor);
}

void PersonalNewView::OnInit() {
    m_PersonalNewViewMediator = std::make_shared<PersonalNewViewMediator>(this);
    Card = Find<engine::Text>("Card");
    return_Button = Find<engine::Button>("return_Button");
    allcontinue_Button = Find<engine::Button>("allcontinue_Button");
    closeBtn = Find<engine::Button>("closeBtn");
    // The marker objects are named after their thresholds. show2 is the 50% marker and show3 the
    // 75% one, the ascending order on which SetColor relies.
    show1 = FindObj("25%");
    show3 = FindObj("75%");
    show2 = FindObj("50%");
    Progress_Slider = Find<engine::Slider>("Progress_Slider");
    Progress_Text = Find<engine::Text>("Progress_Text");
}

void PersonalNewView::OnOpen() {
    m_registration.Open(m_PersonalNewViewMediator,
                        {{CHANGESLIDER, MakeFactory<ChangeSliderCommand>()}, {CHANGRCARD, MakeFactory<ChangeCardCommand>()}});
    m_open.Click(closeBtn.Get(), [this] { CloseBtn(); });
    m_open.Click(allcontinue_Button.Get(), [this] { ContinueBtn(); });
    m_open.Click(return_Button.Get(), [this] { ReturnBtn(); });
}

void PersonalNewView::OnClose() {
    m_registration.Close();
    m_open.Clear();
}

void PersonalNewView::ChangeSlider(float value) {
    if (Progress_Slider) Progress_Slider->SetValue(value, false);
    // The cast truncates instead of rounding: 0.749 gives 74, so the label reads 74% and the 75%
    // marker stays white. Label and markers share this integer and therefore agree.
    int percent = static_cast<int>(value * 100.f);
    if (Progress_Text) Progress_Text->SetText(std::to_string(percent) + "%");
    SetColor(percent);
}

void PersonalNewView::Tint(engine::SceneObject* marker, engine::Color color) {
    if (!marker) return;
    if (auto* image = marker->GetComponent<engine::Image>()) image->color = color;
    // The label is expected on the first child. A marker without children, or without a Text
    // there, gets just its image coloured.
    if (marker->ChildCount() > 0) {
        if (auto* label = marker->Child(0).GetComponent<engine::Text>()) label->color = color;
    }
}

void PersonalNewView::SetColor(int percent) {
    // All three markers go back to white first, since the value may have dropped since the last
    // call. With 60, show1 and show2 then take TextColor while show3 keeps the white set here.
    for (auto* marker : {show1.Get(), show2.Get(), show3.Get()}) Tint(marker, engine::Color::White);
    // The tests climb and stop at the first threshold not reached. The limits are inclusive, so
    // exactly 25 already colours show1.
    if (percent < 25) return;
    Tint(show1.Get(), TextColor);
    if (percent < 50) return;
    Tint(show2.Get(), TextColor);
    if (percent >= 75) Tint(show3.Get(), TextColor);
}

void PersonalNewView::ChangeCard(int value) {
    // The plus sign is fixed text, so 30 is shown as +30 and 0 as +0.
    if (Card) Card->SetText("积分  +" + std::to_string(value));
}

// Once the windows are closed, the handler uses just static names and singletons, so it reads no
// member of a window that may be going away.
void PersonalNewView::CloseBtn() {
    Close(WindowName);
    Close(OneSelfView::WindowName);
    SceneChangeManager::Instance().BackToMainView();
}

// Closes OneSelfView as well as this window, so that neither is left over the level loaded at the
// end.
void PersonalNewView::ContinueBtn() {
    GameController::Instance().OnRestartGame();
    Close(WindowName);
    Close(OneSelfView::WindowName);
    SceneChangeManager::Instance().ReloadLevel(SceneType::Single);
}

// return_Button and closeBtn therefore have the same effect.
void PersonalNewView::ReturnBtn() { CloseBtn(); }

// ---- ClassicalPlayView ----

void ClassicalPlayViewMediator::ChangGameCutDown(std::string text) {
    if (auto* view = View()) view->ChangGameCutDown(text);
}
void ClassicalPlayViewMediator::ChangRankInfo(std::vector<PlayerRankData> rows) {
    if (auto* view = View()) view->SetRankInfo(rows);
}
void ClassicalPlayViewMediator::ChangEatOther(int kills) {
    if (auto* view = View()) view->ChangEatOther(kills);
}

void ClassicalPlayView::OnInit() {
    m_ClassicalPlayViewMediator = std::make_shared<ClassicalPlayViewMediator>(this);
    Stop = Find<engine::Button>("Stop");
    kill = Find<engine::Text>("Eat/kill");
    First = FindObj("ViewList/First");
    Second = FindObj("ViewList/Second");
    Thirs = FindObj("ViewList/Thirs");
    Four = FindObj("ViewList/Four");
    Five = FindObj("ViewList/Five");
    my = FindObj("ViewList/my");
    Time = Find<engine::Text>("timeCase/Time");
    // Clearing first keeps the list at five entries if OnInit runs again. A missing row is stored
    // as null rather than skipped, so index i keeps standing for the same place.
    PlayerRankDataList.clear();
    for (auto* row : {First.Get(), Second.Get(), Thirs.Get(), Four.Get(), Five.Get()})
        PlayerRankDataList.push_back(row ? row->GetComponent<SetTimeInfo>() : nullptr);
    m_SetTimeInfo = my ? my->GetComponent<SetTimeInfo>() : nullptr;
}

void ClassicalPlayView::OnOpen() {
    // Sets the counter to zero before notifications are connected, so a reopened window does not
    // show the count of the previous round.
    ChangEatOther(0);
    m_registration.Open(m_ClassicalPlayViewMediator, {{CHANGRGAMECUTDOWN, MakeFactory<ChangeGameCutDownCommand>()},
                                                      {CHANGRANKINFO, MakeFactory<SetRankInfoCommand>()},
                                                      {CHANGEATOTHER, MakeFactory<ChangeEatOtherCommand>()}});
    m_open.Click(Stop.Get(), [this] { StopBtnEvent(); });
}

void ClassicalPlayView::OnClose() {
    m_registration.Close();
    m_open.Clear();
}

void ClassicalPlayView::ChangGameCutDown(const std::string& text) {
    if (Time) Time->SetText(text);
}

void ClassicalPlayView::ChangEatOther(int kills) {
    if (kill) kill->SetText("吞噬" + std::to_string(kills) + "个对手");
}

void ClassicalPlayView::SetRankInfo(const std::vector<PlayerRankData>& rows) {
    // Needs five ranking rows plus the player's own. With fewer, nothing is written and the
    // earlier texts stay on screen.
    if (rows.size() < 6) return;
    // The list size is tested too, because the list is empty until OnInit has run.
    for (size_t i = 0; i < 5 && i < PlayerRankDataList.size(); ++i) {
        if (PlayerRankDataList[i]) PlayerRankDataList[i]->SetInfo(rows[i]);
    }
    // Index 5 is the player's own entry. The rank shown for it comes from rankID, not from its
    // position, and entries after it are ignored.
    if (m_SetTimeInfo) m_SetTimeInfo->SetMyInfo(rows[5]);
}

// Offers the same three choices as OneSelfView, with Classic as the level to reload.
void ClassicalPlayView::StopBtnEvent() {
    OpenPause(
        [] {
            SceneChangeManager::Instance().BackToMainView();
            Close(StopView::WindowName);
            Close(WindowName);
        },
        [] { Close(StopView::WindowName); },
        [] {
            SceneChangeManager::Instance().ReloadLevel(SceneType::Classic);
            GameController::Instance().OnRestartGame();
            Close(StopView::WindowName);
            Close(WindowName);
        });
}

// ---- ClassicalNewEndView ----

void ClassicalNewEndViewMediator::AddRankInfo(std::vector<PlayerRankData> rows) {
    auto* view = View();
    if (!view) return;
    // Rows are appended in the order received. A second notification adds to those already shown,
    // since the list is emptied in OnClose and not here.
    for (const auto& row : rows) view->AddRankInfo(row);
}

void ClassicalNewEndView::OnInit() {
    m_ClassicalNewEndViewMediator = std::make_shared<ClassicalNewEndViewMediator>(this);
    Close_Button = Find<engine::Button>("Close_Button");
    Grid = FindObj("Grid");
    GridParent = FindObj("GridParent");
    Continue_Button = Find<engine::Button>("Continue_Button");
}

void ClassicalNewEndView::OnOpen() {
    m_registration.Open(m_ClassicalNewEndViewMediator, {{ADDRANKINFO, MakeFactory<AddRankInfoCommand>()}});
    m_open.Click(Close_Button.Get(), [this] { CloseBtnEvent(); });
    m_open.Click(Continue_Button.Get(), [this] { ReturnBtnEvent(); });
}

void ClassicalNewEndView::AddRankInfo(const PlayerRankData& row) {
    if (!Grid || !GridParent) return;
    // Grid serves as a template: it is copied under GridParent and the copy is activated, so the
    // template itself may be inactive.
    auto copy = engine::Instantiate(*Grid, GridParent);
    copy->SetActive(true);
    if (auto* info = copy->GetComponent<SetGridInfo>()) info->SetInfo(row);
    // Set after the copy has its parent, so the row ends up at unit scale relative to GridParent
    // whatever scale it came with.
    copy->SetLocalScale(engine::Vec3{1.f});
    if (row.isSelf == 1) {
        auto tint = Tools::ColorFormat::HexToRGB("f8eb5e");
        // The highlight of the player's own row is skipped when the row has no Image or the hex
        // text yields no colour.
        if (auto* image = copy->GetComponent<engine::Image>(); image && tint) image->color = *tint;
    }
    // OnClose destroys just the copies listed here; one left out would still be in the grid at the
    // next opening.
    GoList.push_back(copy);
}

void ClassicalNewEndView::OnClose() {
    m_registration.Close();
    m_open.Clear();
    for (auto& row : GoList) {
        if (row) engine::Destroy(*row);
    }
    GoList.clear();
}

void ClassicalNewEndView::CloseBtnEvent() {
    Close(WindowName);
    Close(ClassicalPlayView::WindowName);
    SceneChangeManager::Instance().BackToMainView();
}

// Continue_Button leads here. Unlike CloseBtnEvent, this handler starts another Classic round
// instead of going to the main view.
void ClassicalNewEndView::ReturnBtnEvent() {
    Close(WindowName);
    Close(ClassicalPlayView::WindowName);
    GameController::Instance().OnRestartGame();
    SceneChangeManager::Instance().ReloadLevel(SceneType::Classic);
}

// ---- BattlePlayView ----

void BattlePlayViewMedaitor::ChangePlayerKill(int kills) {
    if (auto* view = View()) view->ChangePlayerKill(kills);
}
void BattlePlayViewMedaitor::ChangeLastHole(int holes) {
    if (auto* view = View()) view->ChangeLastHole(holes);
}

void BattlePlayView::OnInit() {
    m_BattlePlayViewMedaitor = std::make_shared<BattlePlayViewMedaitor>(this);
    Stop = Find<engine::Button>("Stop");
    kill = Find<engine::Text>("Eat/kill");
    other = Find<engine::Text>("Other/other");
}

void BattlePlayView::OnOpen() {
    m_registration.Open(m_BattlePlayViewMedaitor, {{CHANGEPLAYERKILL, MakeFactory<ChangePlayerKillCommand>()},
                                                   {CHANGELASTHOLE, MakeFactory<ChangeLastHoleCommand>()}});
    m_open.Click(Stop.Get(), [this] { StopBtnEvent(); });
}

void BattlePlayView::OnClose() {
    m_open.Clear();
    m_registration.Close();
}

void BattlePlayView::ChangePlayerKill(int kills) {
    if (kill) kill->SetText("吞噬了" + std::to_string(kills) + "个对手");
}

void BattlePlayView::ChangeLastHole(int holes) {
    if (other) other->SetText("剩余" + std::to_string(holes) + "个黑洞");
}

void BattlePlayView::StopBtnEvent() {
    OpenPause(
        [] {
            // Rank data is reset both on leaving and on restarting, so this round's data does not
            // carry into the next. The callback that just closes the dialog leaves it untouched,
            // as the round goes on.
            Battle::BattleRankData::ResetRankData();
            SceneChangeManager::Instance().BackToMainView();
            Close(StopView::WindowName);
            Close(WindowName);
        },
        [] { Close(StopView::WindowName); },
        [] {
            Battle::BattleRankData::ResetRankData();
            SceneChangeManager::Instance().ReloadLevel(SceneType::Battle);
            GameController::Instance().OnRestartGame();
            Close(StopView::WindowName);
            Close(WindowName);
        });
}

// ---- Battle end windows ----

void BattleEndView::OnInit() {
    // A virtual call, by which the win or fail window makes its own mediator type. It works
    // because OnInit runs on a finished object; from the constructor the derived override would
    // not be reached.
    m_mediator = MakeMediator();
    return_Button = Find<engine::Button>("return_Button");
    allcontinue_Button = Find<engine::Button>("allcontinue_Button");
    Rank = Find<engine::Text>("Rank");
    Card = Find<engine::Text>("Card");
}

void BattleEndView::OnOpen() {
    // Commands is virtual as well, so this shared code registers two commands for a win and three
    // for a fail.
    m_registration.Open(m_mediator, Commands());
    m_open.Click(allcontinue_Button.Get(), [this] { ContinueBtnEvent(); });
    m_open.Click(return_Button.Get(), [this] { ReturnBtnEvent(); });
    StartRoutine(OpenExpressAdLaidOut());
    // The delay counts from the opening and does not wait for the express ad routine. The callback
    // captures nothing from the window.
    Invoke("__OpenAdNativeInters", 1.5f, [] { VyGame::OpenAdNativeInters(); });
}

engine::Routine BattleEndView::OpenExpressAdLaidOut() {
    // The placeholder has its place on screen once the window has been laid out.
    co_await engine::NextFrame();
    // Has to precede the opening call, which reads the percent fields; they start at zero.
    __Calculation();
    __OpenExpressAd();
}

void BattleEndView::OnClose() {
    __CloseExpressAd();
    m_open.Clear();
    m_registration.Close();
}

void BattleEndView::__Calculation() { MeasureAdPage(*this); }

void BattleEndView::__OpenExpressAd() {
    // The arguments go top, left, width, height, which is not the order in which the header
    // declares the fields. All four are int, so the compiler would not notice a swap.
    VyGame::OpenAdExpress(percentTop, percentLeft, percentWidth, percentHeight);
    VyGame::CloseAdBanner();
}

// Reverses __OpenExpressAd, which shows the express ad in exchange for the banner. OnClose calls
// it, so a banner returns whichever button led to the close.
void BattleEndView::__CloseExpressAd() {
    VyGame::ClostExpressAd();
    VyGame::OpenAdNativeBanner(100);
}

void BattleEndView::ChangePlayerRank(int rank) {
    if (Rank) Rank->SetText(std::to_string(rank));
}

void BattleEndView::ChangePlayerXp(int points) {
    if (Card) Card->SetText("积分  +" + std::to_string(points));
}

void BattleWinEndViewMediator::ChangePlayerRank(int rank) {
    if (auto* view = View()) view->ChangePlayerRank(rank);
}
void BattleWinEndViewMediator::ChangePlayerXp(int points) {
    if (auto* view = View()) view->ChangePlayerXp(points);
}

// The object gets two owners: this typed field and, through the returned pointer, m_mediator in
// the base class, which OnOpen registers.
std::shared_ptr<Notify::Mediator> BattleWinEndView::MakeMediator() {
    m_BattleWinEndViewMediator = std::make_shared<BattleWinEndViewMediator>(this);
    return m_BattleWinEndViewMediator;
}

std::vector<std::pair<std::string, Notify::CommandFactory>> BattleWinEndView::Commands() {
    return {{CHANGEPLAYERRANK, MakeFactory<ChangePlayerRankCommand>()}, {CHANGEPLAYEREXP, MakeFactory<ChangePlayerXpCommand>()}};
}

// The reset comes before the level is loaded again, so the new battle does not start with the data
// of this one.
void BattleWinEndView::ContinueBtnEvent() {
    Battle::BattleRankData::ResetRankData();
    Close(WindowName);
    Close(BattlePlayView::WindowName);
    GameController::Instance().OnRestartGame();
    SceneChangeManager::Instance().ReloadLevel(SceneType::Battle);
}

void BattleWinEndView::ReturnBtnEvent() {
    Battle::BattleRankData::ResetRankData();
    Close(WindowName);
    Close(BattlePlayView::WindowName);
    SceneChangeManager::Instance().BackToMainView();
}

void BattleFailEndViewMediator::ChangePlayerRank(int rank) {
    if (auto* view = View()) view->ChangePlayerRank(rank);
}
void BattleFailEndViewMediator::ChangePlayerXp(int points) {
    if (auto* view = View()) view->ChangePlayerXp(points);
}
void BattleFailEndViewMediator::ChangeKillName(std::string name) {
    if (auto* view = View()) view->ChangeKillName(name);
}

void BattleFailEndView::OnInit() {
    // The base call creates the mediator and finds the shared widgets. Without it OnOpen would
    // have no mediator to register and no buttons to bind.
    BattleEndView::OnInit();
    ShowName = Find<engine::Text>("ShowName");
}

std::shared_ptr<Notify::Mediator> BattleFailEndView::MakeMediator() {
    m_BattlePlayViewMedaitor = std::make_shared<BattleFailEndViewMediator>(this);
    return m_BattlePlayViewMedaitor;
}

std::vector<std::pair<std::string, Notify::CommandFactory>> BattleFailEndView::Commands() {
    // The first two entries use the same texts as the win window but target this window's
    // mediator; the third exists for a fail alone.
    return {{CHANGEPLAYERRANK, MakeFactory<ChangePlayerRankCommand>()},
            {CHANGEPLAYEREXP, MakeFactory<ChangePlayerXpCommand>()},
            {CHANGEKILLNAME, MakeFactory<ChangeKillNameCommand>()}};
}

void BattleFailEndView::ChangeKillName(const std::string& name) {
    // The name is escaped before it is placed between the colour tags, so tags typed into a name
    // do not alter the markup around it.
    if (ShowName) ShowName->SetText("您被<color=#53ff0e>" + Player::EscapeRichText(name) + "</color>吞了！");
}

void BattleFailEndView::ContinueBtnEvent() {
    Close(WindowName);
    Close(BattlePlayView::WindowName);
    GameController::Instance().OnRestartGame();
    // Placed after the closes here and before them in the win window; what both keep is that the
    // reset precedes ReloadLevel.
    Battle::BattleRankData::ResetRankData();
    SceneChangeManager::Instance().ReloadLevel(SceneType::Battle);
}

// Goes back without OnRestartGame, which belongs to the continue path.
void BattleFailEndView::ReturnBtnEvent() {
    Close(WindowName);
    Close(BattlePlayView::WindowName);
    Battle::BattleRankData::ResetRankData();
    SceneChangeManager::Instance().BackToMainView();
}

}  // namespace Gulvar::UI
