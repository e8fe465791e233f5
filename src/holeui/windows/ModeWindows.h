/*
 * Declares for each window a set of parts that work together: notification names, forward commands
 * that turn a payload into a mediator call, and a mediator that refers back to the window. The
 * window holds its mediator by shared pointer, along with a Registration for notifications and a
 * Bindings for clicks, both filled in OnOpen and emptied in OnClose. The two Battle result windows
 * inherit this machinery from an abstract base and supply their mediator, command list and button
 * actions. The Classic row components know nothing of mediators and are filled from PlayerRankData
 * records.
 */
#pragma once
// The play and result windows of the three modes and the rank-row widgets.

#include "holeui/core/WindowKit.h"

#include "hole/Data/Records.h"

#include <vector>

namespace engine {
// Forward declarations are enough, because these widgets appear in this header just as arguments
// of engine::Ref; code that calls them needs the full types.
class Slider;
class Text;
class Image;
}

namespace Gulvar::UI {

/// A row of the Classic live ranking.
class SetTimeInfo final : public engine::Component {
public:
    // Describes no field, since Init finds the references at run time.
    static void Describe(engine::Fields<SetTimeInfo>& fields) {}
    void Init();
    void SetInfo(const PlayerRankData& data);
    // The player's own row is filled exactly like the others; the separate name gives that case
    // its own place to change.
    void SetMyInfo(const PlayerRankData& data) { SetInfo(data); }
    engine::Ref<engine::Text> Name, Cord;
    // Refers to the object and not to its Text, so the component is looked up again at each
    // SetInfo.
    engine::Ref<engine::SceneObject> one;
    // True once the children have been looked up. Setting it back to false makes the next SetInfo
    // search again.
    bool init = false;
};

/// A row of the Classic result list.
class SetGridInfo final : public engine::Component {
public:
    static void Describe(engine::Fields<SetGridInfo>& fields) {}
    void Init();
    void SetInfo(const PlayerRankData& data);
    // A reference is null when the row has no such child, and SetInfo then leaves out that one
    // label.
    engine::Ref<engine::Text> Rank, Name, Score, AddScore;
    bool init = false;
};

/// The player's own row of the rank list window.
class SetRankInfo final : public engine::Component {
public:
    static void Describe(engine::Fields<SetRankInfo>& fields) {}
    void Init();
    void SetInfo() {}
    // Set by Init but not read there, so it does not stop a repeated call.
    bool init = false;
    // Man and Woman lie deeper than the others, under photo-case/photo-size, and Init leaves their
    // enabled state as it finds it.
    engine::Ref<engine::Image> first, second, third, Man, Woman;
    engine::Ref<engine::Text> list, cord, Name;
};

// ---- Single ----

class OneSelfView;
// Stands between the notifications and the window: a forward command calls a method here, and that
// method reaches the window through View().
class OneSelfViewMediator final : public ViewMediator<OneSelfView> {
public:
    // Can be passed to the base constructor in the initialiser list because it is a static
    // constant and needs no constructed object.
    static constexpr const char* Name = "OneSelfViewMediator";
    explicit OneSelfViewMediator(OneSelfView* view)
        : ViewMediator(Name, view, m_OneSelfView, "Fixed/OneSelfView"), m_OneSelfView(view) {}
    // Takes the payload type that the ForwardCommand alias in the window names, so the two have to
    // change together.
    void ChangeGameCutDown(std::string text);
    void ChangeSliderValue(float value);

    engine::Ref<OneSelfView> m_OneSelfView;  ///< The window this mediator serves.
};

// Play window of the single mode, showing a clock text and a percentage beside a pause button. It
// formats the percentage itself but receives the clock as finished text.
class OneSelfView final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "OneSelfView";
    // Senders must use exactly this text. The Classic window has a different one for its clock, so
    // a time sent under this name is not meant for it.
    static constexpr const char* CHANGEGAMECUTDOWN = "CHANGEGAMECUTDOWN";
    static constexpr const char* CHANGESLIDERVALUE = "CHANGESLIDERVALUE";
    using ChangeGameCutDownCommand = ForwardCommand<OneSelfViewMediator, std::string, &OneSelfViewMediator::ChangeGameCutDown>;
    using ChangeSLiderValueCommand = ForwardCommand<OneSelfViewMediator, float, &OneSelfViewMediator::ChangeSliderValue>;
    // Adds nothing of its own, so just the fields of the base class are described.
    static void Describe(engine::Fields<OneSelfView>& fields) { fields.Base<UIWindowBase>(); }
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void StopBtnEvent();
    void ChangeGameCutDown(const std::string& text);
    void ChangeSliderValue(float value);

    engine::Ref<engine::Slider> Slider;
    // OneSeldValue is a child of the slider and repeats its value in percent, so both are written
    // together in ChangeSliderValue.
    engine::Ref<engine::Text> OneSeldValue, Time;
    engine::Ref<engine::Button> Stop;

private:
    // Made in OnInit and handed to m_registration at each opening, so it survives a close and is
    // used again.
    std::shared_ptr<OneSelfViewMediator> m_OneSelfViewMediator;
    Registration m_registration;
    // The click handlers kept here capture this, which is why OnClose clears them.
    Bindings m_open;
};

class PersonalNewView;
// Carries the progress as a float and the points as an int to the result window of the single
// mode.
class PersonalNewViewMediator final : public ViewMediator<PersonalNewView> {
public:
    static constexpr const char* Name = "PersonalNewViewMediator";
    explicit PersonalNewViewMediator(PersonalNewView* view)
        : ViewMediator(Name, view, m_PersonalNewView, "Normal/PersonalView"), m_PersonalNewView(view) {}
    void ChangeSlider(float value);
    void ChangeCard(int value);

    engine::Ref<PersonalNewView> m_PersonalNewView;  ///< The window this mediator serves.
};

// Result window of the single mode. One progress value drives the slider, the percent text and the
// three markers, all through ChangeSlider.
class PersonalNewView final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "PersonalNewView";
    static constexpr const char* CHANGESLIDER = "CHANGESLIDER";
    // This spelling is the notification text itself, so a sender has to use the same one.
    static constexpr const char* CHANGRCARD = "CHANGRCARD";
    using ChangeSliderCommand = ForwardCommand<PersonalNewViewMediator, float, &PersonalNewViewMediator::ChangeSlider>;
    using ChangeCardCommand = ForwardCommand<PersonalNewViewMediator, int, &PersonalNewViewMediator::ChangeCard>;
    static void Describe(engine::Fields<PersonalNewView>& fields);
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void ChangeSlider(float value);
    // Takes whole percent and not the fraction that ChangeSlider receives: 50 here corresponds to
    // 0.5 there.
    void SetColor(int percent);
    void ChangeCard(int value);
    void CloseBtn();
    void ContinueBtn();
    void ReturnBtn();

    // Colour of the markers already reached; the rest are white. It is exposed through Describe,
    // unlike the widget references.
    engine::Color TextColor{1.f, 1.f, 0.f, 1.f};
    engine::Ref<engine::Text> Card, Progress_Text;
    engine::Ref<engine::Button> return_Button, allcontinue_Button, closeBtn;
    engine::Ref<engine::SceneObject> show1, show2, show3;
    engine::Ref<engine::Slider> Progress_Slider;

private:
    void Tint(engine::SceneObject* marker, engine::Color color);
    std::shared_ptr<PersonalNewViewMediator> m_PersonalNewViewMediator;
    Registration m_registration;
    Bindings m_open;
};

// ---- Classic ----

class ClassicalPlayView;
// Brings three kinds of payload to the Classic play window: clock text, ranking rows and the
// number of opponents eaten.
class ClassicalPlayViewMediator final : public ViewMediator<ClassicalPlayView> {
public:
    static constexpr const char* Name = "ClassicalPlayViewMediator";
    explicit ClassicalPlayViewMediator(ClassicalPlayView* view)
        : ViewMediator(Name, view, m_ClassicalPlayView, "Fixed/ClassicalPlayView"), m_ClassicalPlayView(view) {}
    void ChangGameCutDown(std::string text);
    // Expects at least six rows with the player's own at index 5; the window ignores a shorter
    // list.
    void ChangRankInfo(std::vector<PlayerRankData> rows);
    void ChangEatOther(int kills);

    engine::Ref<ClassicalPlayView> m_ClassicalPlayView;  ///< The window this mediator serves.
};

// Play window of the Classic mode. The ranking comes as one list that overwrites the five places
// and the player's row together, so the rows need no updates of their own.
class ClassicalPlayView final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "ClassicalPlayView";
    static constexpr const char* CHANGRGAMECUTDOWN = "CHANGRGAMECUTDOWN";
    static constexpr const char* CHANGRANKINFO = "CHANGRANKINFO";
    static constexpr const char* CHANGEATOTHER = "CHANGEATOTHER";
    using ChangeGameCutDownCommand = ForwardCommand<ClassicalPlayViewMediator, std::string, &ClassicalPlayViewMediator::ChangGameCutDown>;
    using SetRankInfoCommand = ForwardCommand<ClassicalPlayViewMediator, std::vector<PlayerRankData>, &ClassicalPlayViewMediator::ChangRankInfo>;
    using ChangeEatOtherCommand = ForwardCommand<ClassicalPlayViewMediator, int, &ClassicalPlayViewMediator::ChangEatOther>;
    static void Describe(engine::Fields<ClassicalPlayView>& fields) { fields.Base<UIWindowBase>(); }
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void ChangGameCutDown(const std::string& text);
    void ChangEatOther(int kills);
    void SetRankInfo(const std::vector<PlayerRankData>& rows);
    void StopBtnEvent();

    engine::Ref<engine::Button> Stop;
    engine::Ref<engine::Text> kill, Time;
    engine::Ref<engine::SceneObject> First, Second, Thirs, Four, Five, my;
    // Holds five entries after OnInit, ordered from First to Five, with null where a row is
    // missing. The player's own row is kept apart in m_SetTimeInfo.
    std::vector<engine::Ref<SetTimeInfo>> PlayerRankDataList;
    engine::Ref<SetTimeInfo> m_SetTimeInfo;

private:
    std::shared_ptr<ClassicalPlayViewMediator> m_ClassicalPlayViewMediator;
    Registration m_registration;
    Bindings m_open;
};

class ClassicalNewEndView;
// Splits one list into a call per row, so the window deals with single rows.
class ClassicalNewEndViewMediator final : public ViewMediator<ClassicalNewEndView> {
public:
    static constexpr const char* Name = "ClassicalNewEndViewMediator";
    explicit ClassicalNewEndViewMediator(ClassicalNewEndView* view)
        : ViewMediator(Name, view, m_ClassicalNewEndView, "Normal/ClassicalEndView"), m_ClassicalNewEndView(view) {}
    void AddRankInfo(std::vector<PlayerRankData> rows);

    engine::Ref<ClassicalNewEndView> m_ClassicalNewEndView;  ///< The window this mediator serves.
};

// Result window of the Classic mode. Its rows are created on demand and destroyed on close,
// whereas those of the play window are fixed children found in OnInit.
class ClassicalNewEndView final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "ClassicalNewEndView";
    static constexpr const char* ADDRANKINFO = "ADDRANKINFO";
    using AddRankInfoCommand = ForwardCommand<ClassicalNewEndViewMediator, std::vector<PlayerRankData>, &ClassicalNewEndViewMediator::AddRankInfo>;
    static void Describe(engine::Fields<ClassicalNewEndView>& fields) { fields.Base<UIWindowBase>(); }
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    // Does nothing unless both Grid and GridParent were found, so no copy is made without a place
    // to put it.
    void AddRankInfo(const PlayerRankData& row);
    // This and ReturnBtnEvent both close the result and the play window; they differ in what
    // follows, the main view or another round.
    void CloseBtnEvent();
    void ReturnBtnEvent();

    engine::Ref<engine::Button> Close_Button, Continue_Button;
    engine::Ref<engine::SceneObject> Grid, GridParent;
    // Copies made by AddRankInfo, which this window has to destroy. The template Grid must not be
    // added, or OnClose would destroy it and later openings would have nothing to copy.
    std::vector<engine::Ref<engine::SceneObject>> GoList;

private:
    std::shared_ptr<ClassicalNewEndViewMediator> m_ClassicalNewEndViewMediator;
    Registration m_registration;
    Bindings m_open;
};

// ---- Battle ----

class BattlePlayView;
// Carries the two Battle counters, opponents eaten and holes left, as plain numbers; the window
// adds the wording.
class BattlePlayViewMedaitor final : public ViewMediator<BattlePlayView> {
public:
    static constexpr const char* Name = "BattlePlayViewMedaitor";
    explicit BattlePlayViewMedaitor(BattlePlayView* view)
        : ViewMediator(Name, view, m_BattlePlayView, "GameUI/BattlePlayView"), m_BattlePlayView(view) {}
    void ChangePlayerKill(int kills);
    void ChangeLastHole(int holes);

    engine::Ref<BattlePlayView> m_BattlePlayView;  ///< The window this mediator serves.
};

// Play window of the Battle mode. OnOpen writes neither counter, so each keeps its present text
// until a notification arrives.
class BattlePlayView final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "BattlePlayView";
    static constexpr const char* CHANGEPLAYERKILL = "CHANGEPLAYERKILL";
    static constexpr const char* CHANGELASTHOLE = "CHANGELASTHOLE";
    using ChangePlayerKillCommand = ForwardCommand<BattlePlayViewMedaitor, int, &BattlePlayViewMedaitor::ChangePlayerKill>;
    using ChangeLastHoleCommand = ForwardCommand<BattlePlayViewMedaitor, int, &BattlePlayViewMedaitor::ChangeLastHole>;
    static void Describe(engine::Fields<BattlePlayView>& fields) { fields.Base<UIWindowBase>(); }
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void ChangePlayerKill(int kills);
    void ChangeLastHole(int holes);
    void StopBtnEvent();

    engine::Ref<engine::Button> Stop;
    engine::Ref<engine::Text> kill, other;

private:
    std::shared_ptr<BattlePlayViewMedaitor> m_BattlePlayViewMedaitor;
    Registration m_registration;
    Bindings m_open;
};

/// What the win and fail windows share: place, points, the express ad and two buttons.
class BattleEndView : public UIWindowBase {
public:
    // A derived window with widgets of its own overrides this and calls it first, as
    // BattleFailEndView does.
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void ChangePlayerRank(int rank);
    void ChangePlayerXp(int points);
    void __Calculation();
    void __OpenExpressAd();
    void __CloseExpressAd();
    // Left to the derived windows because each closes itself by its own WindowName, which this
    // base does not have.
    virtual void ContinueBtnEvent() = 0;
    virtual void ReturnBtnEvent() = 0;

    engine::Ref<engine::Button> return_Button, allcontinue_Button;
    engine::Ref<engine::Text> Rank, Card;
    // Place and size of the ad area, in the whole numbers that OpenAdExpress takes. Closing does
    // not reset them; the measuring step runs again after each opening.
    int percentWidth = 0, percentHeight = 0, percentLeft = 0, percentTop = 0;

protected:
    // Reads and writes members after waiting a frame, so the window must still exist at that
    // point.
    engine::Routine OpenExpressAdLaidOut();
    /// Makes the window's mediator and keeps it in the window's own field.
    virtual std::shared_ptr<Notify::Mediator> MakeMediator() = 0;
    // Pairs of notification name and command factory, requested at each opening. The list must fit
    // the object from MakeMediator, because a forward command is tied to one mediator type.
    virtual std::vector<std::pair<std::string, Notify::CommandFactory>> Commands() = 0;
    // The mediator under its base type, which lets OnOpen register it without knowing whether this
    // is a win or a fail.
    std::shared_ptr<Notify::Mediator> m_mediator;
    Registration m_registration;
    Bindings m_open;
};

class BattleWinEndView;
// Has its own forwarding methods, although the fail mediator has the same two, because a forward
// command names one concrete mediator class.
class BattleWinEndViewMediator final : public ViewMediator<BattleWinEndView> {
public:
    static constexpr const char* Name = "BattleWinEndViewMediator";
    explicit BattleWinEndViewMediator(BattleWinEndView* view)
        : ViewMediator(Name, view, m_BattleWinEndView, "Normal/BattleWinEndView"), m_BattleWinEndView(view) {}
    void ChangePlayerRank(int rank);
    void ChangePlayerXp(int points);

    engine::Ref<BattleWinEndView> m_BattleWinEndView;  ///< The window this mediator serves.
};

// Result window for a won battle. Opening, closing and the ad come from the base class unchanged.
class BattleWinEndView final : public BattleEndView {
public:
    static constexpr const char* WindowName = "BattleWinEndView";
    static constexpr const char* CHANGEPLAYERRANK = "CHANGEPLAYERRANK";
    static constexpr const char* CHANGEPLAYEREXP = "CHANGEPLAYEREXP";
    using ChangePlayerRankCommand = ForwardCommand<BattleWinEndViewMediator, int, &BattleWinEndViewMediator::ChangePlayerRank>;
    using ChangePlayerXpCommand = ForwardCommand<BattleWinEndViewMediator, int, &BattleWinEndViewMediator::ChangePlayerXp>;
    // Goes straight to UIWindowBase, since BattleEndView describes no fields and finds its widgets
    // in OnInit.
    static void Describe(engine::Fields<BattleWinEndView>& fields) { fields.Base<UIWindowBase>(); }
    void ContinueBtnEvent() override;
    void ReturnBtnEvent() override;

protected:
    std::shared_ptr<Notify::Mediator> MakeMediator() override;
    std::vector<std::pair<std::string, Notify::CommandFactory>> Commands() override;

private:
    std::shared_ptr<BattleWinEndViewMediator> m_BattleWinEndViewMediator;
};

class BattleFailEndView;
// Offers one call more than the win mediator: the name of the one that swallowed the player.
class BattleFailEndViewMediator final : public ViewMediator<BattleFailEndView> {
public:
    static constexpr const char* Name = "BattleFailEndViewMediator";
    explicit BattleFailEndViewMediator(BattleFailEndView* view)
        : ViewMediator(Name, view, m_BattleFailEndView, "GameUI/BattleFailEndView"), m_BattleFailEndView(view) {}
    void ChangePlayerRank(int rank);
    void ChangePlayerXp(int points);
    void ChangeKillName(std::string name);

    engine::Ref<BattleFailEndView> m_BattleFailEndView;  ///< The window this mediator serves.
};

// Result window for a lost battle. It has one label more than the win window, so it extends the
// base OnInit instead of inheriting it as it is.
class BattleFailEndView final : public BattleEndView {
public:
    static constexpr const char* WindowName = "BattleFailEndView";
    // Equal to the text in the win window, so the rank is sent under one name for both results.
    static constexpr const char* CHANGEPLAYERRANK = "CHANGEPLAYERRANK";
    static constexpr const char* CHANGEPLAYEREXP = "CHANGEPLAYEREXP";
    static constexpr const char* CHANGEKILLNAME = "CHANGEKILLNAME ";
    using ChangePlayerRankCommand = ForwardCommand<BattleFailEndViewMediator, int, &BattleFailEndViewMediator::ChangePlayerRank>;
    using ChangePlayerXpCommand = ForwardCommand<BattleFailEndViewMediator, int, &BattleFailEndViewMediator::ChangePlayerXp>;
    using ChangeKillNameCommand = ForwardCommand<BattleFailEndViewMediator, std::string, &BattleFailEndViewMediator::ChangeKillName>;
    static void Describe(engine::Fields<BattleFailEndView>& fields) { fields.Base<UIWindowBase>(); }
    void OnInit() override;
    // Expects the plain name. Escaping happens inside, so a name escaped beforehand would be
    // escaped twice.
    void ChangeKillName(const std::string& name);
    void ContinueBtnEvent() override;
    void ReturnBtnEvent() override;

    // Receives the whole sentence including the colour tags, not just the name.
    engine::Ref<engine::Text> ShowName;

protected:
    std::shared_ptr<Notify::Mediator> MakeMediator() override;
    std::vector<std::pair<std::string, Notify::CommandFactory>> Commands() override;

private:
    /// Holds this window's own mediator, under the play window's field name.
    std::shared_ptr<BattleFailEndViewMediator> m_BattlePlayViewMedaitor;
};

}  // namespace Gulvar::UI
