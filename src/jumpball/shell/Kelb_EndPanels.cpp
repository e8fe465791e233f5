/*
 * Runs the end of a game: a ten-second offer to carry on, then a result card, each with an ad laid
 * over a placeholder widget. The game's callbacks and values arrive as positional std::any
 * arguments read by index, so caller and panel must agree on both order and exact type. Showing a
 * panel finds its widgets, wires the buttons to those callbacks and opens the ad; taking it down
 * clears the handlers and closes the ad. A static pointer shared by both panels records whose ad
 * is on screen.
 */
#include "jumpball/shell/Kelb_EndPanels.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "jumpball/helix/Kelb_JumpConst.h"
#include "jumpball/helix/Kelb_JumpController.h"
#include "jumpball/menu/Kelb_SettingPages.h"
#include "jumpball/runner/Kelb_RushGameControl.h"
#include "jumpball/shell/Kelb_Keys.h"
#include "jumpball/shell/Kelb_Sdk.h"
#include "jumpball/shell/Kelb_UIManager.h"

#include <charconv>
#include <vector>

namespace pa::jumpball {

namespace {
constexpr float kReferenceHeight = 2248.f;
constexpr int kCountdownSeconds = 10;

// Reads an argument as text. std::any_cast matches the exact type, so a std::string or an int
// works, while a string literal stored as const char*, a float or a missing index gives an empty
// string.
std::string ArgText(const Kelb_Args& args, size_t index) {
    if (index >= args.size()) return {};
    if (auto* text = std::any_cast<std::string>(&args[index])) return *text;
    if (auto* number = std::any_cast<int>(&args[index])) return std::to_string(*number);
    return {};
}

// A panel shown this frame has not been laid out yet: its widgets still sit at their parents'
// origins. The branch down to `widget` is laid out first, so it is measured where it is drawn.
void LayOutBranch(engine::SceneObject& panel, engine::SceneObject& widget) {
    std::vector<engine::RectTransform*> branch;
    for (engine::SceneObject* at = &widget; at; at = at->Parent()) {
        if (auto* rect = at->GetComponent<engine::RectTransform>()) branch.push_back(rect);
        if (at == &panel) break;
    }
    // The branch was collected from the widget upwards, so it is walked backwards: a parent needs
    // its size before its children can be placed in it.
    for (auto it = branch.rbegin(); it != branch.rend(); ++it) (*it)->ApplyLayout();
}

// Runs the callback at an index. A missing index, an empty function or a value not stored as
// exactly std::function<void()> (a bare lambda, for instance) is silently ignored.
void CallArg(const Kelb_Args& args, size_t index) {
    if (index >= args.size()) return;
    if (auto* call = std::any_cast<std::function<void()>>(&args[index]); call && *call) (*call)();
}
}  // namespace

// Scales the screen to a height of 2248 units, takes the local position as an offset from the
// screen centre with y pointing up, and turns the results into thousandths, cut to whole numbers.
// On a 1080 x 2248 screen the width stays 1080, so a 540 x 562 placeholder at (0, -562) gives
// width 500, height 250, left 500 and top 750. Without a RectTransform all four values stay 0.
Kelb_AdRect Kelb_AdRect::Of(const engine::SceneObject& placeholder) {
    Kelb_AdRect rect;
    auto* transform = placeholder.GetComponent<engine::RectTransform>();
    if (!transform) return rect;
    engine::Vec2 size = transform->sizeDelta;
    engine::Vec3 local = placeholder.LocalPosition();
    // The pixel size is used once it is known; until then the fallback keeps a zero height out of
    // the division below.
    float screenW = static_cast<float>(engine::Screen::PixelWidth() > 0 ? engine::Screen::PixelWidth()
                                                                        : engine::Screen::Width);
    float screenH = static_cast<float>(engine::Screen::PixelHeight() > 0 ? engine::Screen::PixelHeight()
                                                                         : engine::Screen::Height);
    float width = kReferenceHeight / screenH * screenW;
    rect.width = static_cast<int>(size.x / width * 1000.f);
    rect.height = static_cast<int>(size.y / kReferenceHeight * 1000.f);
    rect.left = static_cast<int>((width * 0.5f + local.x) / width * 1000.f);
    rect.top = static_cast<int>((kReferenceHeight * 0.5f - local.y) / kReferenceHeight * 1000.f);
    return rect;
}

// Argument 0 is the diamond callback, 1 the video callback and 2 the decline callback. The
// handlers added here are removed again in OnDeactivate.
void Kelb_FuHuoPanel::Show(bool isResident, ShowCB showCB, const Kelb_Args& args) {
    Kelb_UIBase::Show(isResident, std::move(showCB), args);
    m_args = args;
    engine::SceneObject& root = PanelObject();
    m_videoBtn = FindIn<engine::Button>(root, "Rankback/video");
    m_diamondBtn = FindIn<engine::Button>(root, "Rankback/diamond");
    m_closeBtn = FindIn<engine::Button>(root, "close");
    time_t = FindIn<engine::Text>(root, "Rankback/time_t");
    if (m_videoBtn) m_videoBtn->onClick.Add(*this, [this] { Choose(1); });
    if (m_diamondBtn) m_diamondBtn->onClick.Add(*this, [this] { Choose(0); });
    if (m_closeBtn) m_closeBtn->onClick.Add(*this, [this] { Choose(2); });
    curTime = kCountdownSeconds;
    if (time_t) time_t->SetText(std::to_string(curTime));
    // Stops a countdown left from an earlier showing; otherwise two timers would tick and the
    // seconds would run down twice as fast.
    CancelInvoke("UpdateTime");
    InvokeRepeating("UpdateTime", 1.f, 1.f, [this] { UpdateTime(); });
    // Both offers start hidden and come back only if they can be taken: diamonds when the stored
    // balance covers the price, video when an ad is ready. FitCard reads these active flags, so it
    // has to run after them.
    if (m_videoBtn) m_videoBtn->Object().SetActive(false);
    if (m_diamondBtn) m_diamondBtn->Object().SetActive(false);
    if (m_diamondBtn && engine::Prefs::GetInt(keys::Diamond) >= Kelb_JumpConst::reliveDiamond)
        m_diamondBtn->Object().SetActive(true);
    if (m_videoBtn && Sdk::IsAdReady()) m_videoBtn->Object().SetActive(true);
    FitCard();
    __Calculation();
}

// Works from the authored layout, never from current positions, so repeated showings do not add
// up. Say the diamond row is at y 100, the video row at y -100 and the card is 900 high: rowStep
// is 200. With diamonds hidden, the video button moves to y 100, the card shrinks to 700 and rises
// by 100, and the close button rises by 200. If any of the four rectangles is missing, nothing
// moves.
void Kelb_FuHuoPanel::FitCard() {
    engine::SceneObject& root = PanelObject();
    engine::SceneObject* card = root.Find("Rankback");
    auto rectOf = [](engine::SceneObject* object) {
        return object ? object->GetComponent<engine::RectTransform>() : nullptr;
    };
    engine::RectTransform* cardRect = rectOf(card);
    engine::RectTransform* diamond = m_diamondBtn ? rectOf(&m_diamondBtn->Object()) : nullptr;
    engine::RectTransform* video = m_videoBtn ? rectOf(&m_videoBtn->Object()) : nullptr;
    engine::RectTransform* close = m_closeBtn ? rectOf(&m_closeBtn->Object()) : nullptr;
    if (!cardRect || !diamond || !video || !close) return;
    // Captured once, before the first adjustment below; capturing it later would take shifted
    // positions for the authored ones.
    if (!m_layout) {
        m_layout = CardLayout{cardRect->anchoredPosition, cardRect->sizeDelta, diamond->anchoredPosition,
                              video->anchoredPosition, close->anchoredPosition};
    }
    const CardLayout& layout = *m_layout;
    const float rowStep = layout.diamondPosition.y - layout.videoPosition.y;
    const bool diamondShown = m_diamondBtn->Object().ActiveSelf();
    const bool videoShown = m_videoBtn->Object().ActiveSelf();
    const float hiddenRows = static_cast<float>(!diamondShown) + static_cast<float>(!videoShown);
    video->SetAnchoredPosition(diamondShown ? layout.videoPosition : layout.diamondPosition);
    cardRect->SetSize({layout.cardSize.x, layout.cardSize.y - hiddenRows * rowStep});
    // Moving up by half of the lost height keeps the top edge in place for a card with a centred
    // pivot.
    cardRect->SetAnchoredPosition(layout.cardPosition + engine::Vec2{0.f, hiddenRows * rowStep * 0.5f});
    close->SetAnchoredPosition(layout.closePosition + engine::Vec2{0.f, hiddenRows * rowStep});
}

// Stops the countdown before running the callback, so that a choice made in the last second is not
// followed by the timeout ending the game. The panel does not hide itself here; that is left to
// the callback.
void Kelb_FuHuoPanel::Choose(size_t index) {
    CancelInvoke("UpdateTime");
    CallArg(m_args, index);
}

// Ticks once a second, the first time one second after showing, so the label goes from 10 to 9 and
// the tenth tick reaches 0. Reaching 0 does not use the decline callback: the running game is
// asked directly for its end screen, chosen by scene name, and then this panel is hidden.
void Kelb_FuHuoPanel::UpdateTime() {
    --curTime;
    if (time_t) time_t->SetText(std::to_string(curTime));
    if (curTime > 0) return;
    CancelInvoke("UpdateTime");
    if (engine::Scenes::Current() == "HelixScene") {
        Kelb_JumpController::GetInstance().ShowGameEnd();
    } else if (Kelb_RushGameControl* runner = Kelb_RushGameControl::inistace.Get()) {
        runner->ShowEndUI();
    }
    Kelb_UIManager::GetInstance().HideUI(UINameEnum::FuHuoPanel, nullptr);
}

void Kelb_FuHuoPanel::OnDeactivate() {
    CloseOwnExpressAd();
    if (m_videoBtn) m_videoBtn->onClick.Clear();
    if (m_diamondBtn) m_diamondBtn->onClick.Clear();
    if (m_closeBtn) m_closeBtn->onClick.Clear();
    CancelInvoke("UpdateTime");
}

// The layout pass must come before measuring. Opening an ad makes this panel its owner, even if
// another panel owned one before, and that panel's later close then does nothing. Without a
// placeholder the banner and the current owner are left alone.
void Kelb_ExpressAdPanel::OpenExpressAdOver(engine::SceneObject& panel) {
    engine::SceneObject* ad = panel.Find("AdPage");
    if (!ad) return;
    LayOutBranch(panel, *ad);
    Kelb_AdRect rect = Kelb_AdRect::Of(*ad);
    percentWidth = rect.width;
    percentHeight = rect.height;
    percentLeft = rect.left;
    percentTop = rect.top;
    Sdk::OpenAdExpress(percentTop, percentLeft, percentWidth, percentHeight);
    s_shownBy = this;
    Sdk::CloseAdBanner();
}

void Kelb_ExpressAdPanel::CloseOwnExpressAd() {
    if (s_shownBy != this) return;
    s_shownBy = nullptr;
    Sdk::ClostExpressAd();
}

void Kelb_FuHuoPanel::__Calculation() { OpenExpressAdOver(PanelObject()); }

void Kelb_FuHuoPanel::__CloseExpressAd() { CloseOwnExpressAd(); }

void Kelb_RollballScor::Initialize() {
    if (engine::SceneObject* bg = Object().Find("bg")) m_bg = bg->GetComponent<engine::Image>();
}

// Arguments: 0 is the replay callback, 1 the return callback, 3 the game name and 4 the score, as
// text or int. Index 2 is not read here.
void Kelb_RollballScor::Show(bool isResident, ShowCB showCB, const Kelb_Args& args) {
    engine::SceneObject& root = PanelObject();
    myTransform = &root;
    curScore = FindIn<engine::Text>(root, "ScoreSprite/curScore");
    highScore = FindIn<engine::Text>(root, "highScore");
    ReplayButton = FindIn<engine::Button>(root, "ReplayButton");
    ReturnButton = FindIn<engine::Button>(root, "ReturnButton");
    Kelb_UIBase::Show(isResident, std::move(showCB), args);
    // One tap leaves: the first answer clears both buttons.
    auto callbacks = std::make_shared<Kelb_Args>(args);
    // The buttons share one copy of the arguments, because the caller's reference need not outlive
    // this call while a tap comes later.
    auto leave = [this, callbacks](size_t index) {
        if (ReplayButton) ReplayButton->onClick.Clear();
        if (ReturnButton) ReturnButton->onClick.Clear();
        CallArg(*callbacks, index);
    };
    if (ReplayButton) {
        // Clearing before adding keeps a panel that is shown again from running its callback twice
        // per tap.
        ReplayButton->onClick.Clear();
        ReplayButton->onClick.Add(*this, [leave] { leave(0); });
    }
    if (ReturnButton) {
        ReturnButton->onClick.Clear();
        ReturnButton->onClick.Add(*this, [leave] { leave(1); });
    }
    curGameName = ArgText(args, 3);
    std::string scoreText = ArgText(args, 4);
    int score = 0;
    // Text that does not start with a number, or one too large for int, leaves the score at 0,
    // while "12a" gives 12. The label further down still shows the text as it came.
    std::from_chars(scoreText.data(), scoreText.data() + scoreText.size(), score);
    // The name is part of the stored key: "kelb_brud" gives "Wabo_kelb_brudScore", the same entry
    // as keys::BrudBest.
    std::string key = "Wabo_" + curGameName + "Score";
    // The record is updated before the label reads it back, so with 40 stored a score of 55 shows
    // 55 as the best.
    if (engine::Prefs::GetInt(key) < score) engine::Prefs::SetInt(key, score);
    if (highScore) highScore->SetText("历史最高分 " + std::to_string(engine::Prefs::GetInt(key)));
    if (curScore) curScore->SetText(scoreText);
    __Calculation();
    Invoke("__OpenAdNativeInters", 1.f, [this] { __OpenAdNativeInters(); });
}

void Kelb_RollballScor::OnRemoved() {
    CloseOwnExpressAd();
    if (ReplayButton) ReplayButton->onClick.Clear();
    if (ReturnButton) ReturnButton->onClick.Clear();
}

void Kelb_RollballScor::__Calculation() { OpenExpressAdOver(PanelObject()); }

void Kelb_RollballScor::__OpenAdNativeInters() { Sdk::OpenAdNativeInters(); }

void Kelb_RollballScor::__CloseExpressAd() { CloseOwnExpressAd(); }

// 0 means success and is not logged, -1 is reported as a network error, and other values are
// logged as a failed submission with their code.
void Kelb_RollballScor::SubmitScoreResult(int result) {
    if (result == 0) return;
    if (result == -1) {
        engine::Log::Warning("网络错误");
        return;
    }
    engine::Log::Info("提交失败    " + std::to_string(result));
}

void Kelb_RollballScor::SetOneRankItem(Kelb_RankItem* row, int index) {
    if (!row) {
        engine::Log::Info("[RollballScor]这个对象为空" + std::to_string(index));
        return;
    }
    row->Init(index);
}

}  // namespace pa::jumpball
