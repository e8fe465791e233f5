#pragma once
// Windows around a round: loading, the 3-2-1 countdown, pause, the floating texts, the revive
// countdown and the Battle video revive.

#include "holeui/core/WindowKit.h"

#include <deque>
#include <functional>

namespace engine {
class Slider;
class Text;
}

namespace Gulvar::UI {

class LoadingNewView;
class LoadingNewViewMediator final : public ViewMediator<LoadingNewView> {
public:
    static constexpr const char* Name = "LoadingNewViewMediator";
    explicit LoadingNewViewMediator(LoadingNewView* view)
        : ViewMediator(Name, view, m_LoadingNewView, "PopUp/LoadingView"), m_LoadingNewView(view) {}
    void ChangeLoadingProgress(float value);

    engine::Ref<LoadingNewView> m_LoadingNewView;  ///< The window this mediator serves.
};

class LoadingNewView final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "LoadingNewView";
    static constexpr const char* LOADING_PROGRESS = "LOADINGP_ROGRESS";
    using ChangLoadingProgrssCommand =
        ForwardCommand<LoadingNewViewMediator, float, &LoadingNewViewMediator::ChangeLoadingProgress>;
    static void Describe(engine::Fields<LoadingNewView>& fields) { fields.Base<UIWindowBase>(); }
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override { m_registration.Close(); }
    void ChangeLoadingProgress(float value);
    /// "53%" for 0.53: whole percent, never float noise.
    static std::string PercentText(float value);

    engine::Ref<engine::Text> persent_Text;
    engine::Ref<engine::Slider> LoadingProgress;

private:
    std::shared_ptr<LoadingNewViewMediator> m_LoadingNewViewMediator;
    Registration m_registration;
};

class StartGameView;
class StartGameViewMediator final : public ViewMediator<StartGameView> {
public:
    static constexpr const char* Name = "StartGameViewMediator";
    explicit StartGameViewMediator(StartGameView* view)
        : ViewMediator(Name, view, m_StartGameView, "PopUp/StartGameView"), m_StartGameView(view) {}
    void ChangCutDown(int value);

    engine::Ref<StartGameView> m_StartGameView;  ///< The window this mediator serves.
};

class StartGameView final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "StartGameView";
    static constexpr const char* CUTDOWN = "CUTDOWN";
    using CutDownComman = ForwardCommand<StartGameViewMediator, int, &StartGameViewMediator::ChangCutDown>;
    static void Describe(engine::Fields<StartGameView>& fields) { fields.Base<UIWindowBase>(); }
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override { m_registration.Close(); }
    void ChangeCutDown(int value);

    engine::Ref<engine::Text> CutDownText;

private:
    std::shared_ptr<StartGameViewMediator> m_StartGameViewMediator;
    Registration m_registration;
};

class StopView;
class StopViewMediator final : public ViewMediator<StopView> {
public:
    static constexpr const char* Name = "StopViewMediator";
    explicit StopViewMediator(StopView* view)
        : ViewMediator(Name, view, m_StopView, "TopBar/StopView"), m_StopView(view) {}
    void SetEvent(std::function<void()> main, std::function<void()> resume, std::function<void()> replay);

    engine::Ref<StopView> m_StopView;  ///< The window this mediator serves.
};

/// Stops game time while it is open; its three actions come from the play window.
class StopView final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "StopView";
    static void Describe(engine::Fields<StopView>& fields) { fields.Base<UIWindowBase>(); }
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void SetEvent(std::function<void()> main, std::function<void()> resume, std::function<void()> replay);

    engine::Ref<engine::Button> MainBtn, ContinueBtn, ReplayBtn;

private:
    std::shared_ptr<StopViewMediator> m_StopViewMediator;
    Registration m_registration;
    Bindings m_open;
};

/// Opens the pause window for a play window with its three actions; a second press while it
/// is open does nothing.
void OpenPause(std::function<void()> main, std::function<void()> resume, std::function<void()> replay);

class ShowText;
class ShowTextMediator final : public ViewMediator<ShowText> {
public:
    static constexpr const char* Name = "ShowTextMediator";
    explicit ShowTextMediator(ShowText* view)
        : ViewMediator(Name, view, m_ShowText, "PopUp/ShowText"), m_ShowText(view) {}
    void ShowAddScore(int value);
    void ShowHoleLevelTitle(int level);
    void ShowKillRecord(std::string text);
    void ShowSkinUnLock(std::string name);
    void ShowKillStreakTitle(int) { View(); }

    engine::Ref<ShowText> m_ShowText;  ///< The window this mediator serves.
};

/// The overlay over play: "+N" floaters, level titles, the kill banner and unlocked skins.
class ShowText final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "ShowText";
    static constexpr const char* SHOWHOLELEVELTITLE = "SHOWHOLELEVELTITLE";
    static constexpr const char* SHOWADDSCORE = "SHOWADDSCORE";
    static constexpr const char* SHOWKILLRECORD = "SHOWKILLRECORD";
    static constexpr const char* SHOWKILLSTREAKTITLE = "SHOWKILLSTREAKTITLE";
    static constexpr const char* SHOWSKINUNLOCK = "SHOWSKINUNLOCK";
    using ShowAddScoreCommand = ForwardCommand<ShowTextMediator, int, &ShowTextMediator::ShowAddScore>;
    using ShowHoleLevelTitleCommand = ForwardCommand<ShowTextMediator, int, &ShowTextMediator::ShowHoleLevelTitle>;
    using ShowKillRecordCommand = ForwardCommand<ShowTextMediator, std::string, &ShowTextMediator::ShowKillRecord>;
    using ShowKillStreakTitleCommand = ForwardCommand<ShowTextMediator, int, &ShowTextMediator::ShowKillStreakTitle>;
    using ShowSkinUnLockCommand = ForwardCommand<ShowTextMediator, std::string, &ShowTextMediator::ShowSkinUnLock>;

    static void Describe(engine::Fields<ShowText>& fields);
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void ShowAddScore(int value);
    void ShowHoleLevelTitle(int level);
    void ShowKillRecord(const std::string& text);
    void ShowSkinUnLock(const std::string& name);

    float floaterAboveName = 70.f;  ///< Screen units from the player's name to a new floater.
    float floaterRise = 400.f;      ///< Screen units a floater climbs in its half second, at most.
    /// Highest a floater climbs, in screen units above the middle: below the top bars of every
    /// play window.
    float floaterCeiling = 600.f;
    engine::Ref<engine::SceneObject> Text, skillCase, super, deep, noend, king;
    engine::Ref<engine::SceneObject> gloxa_icon, frog_icon, cat_icon, bear_icon, bigeye_icon;
    engine::Ref<engine::SceneObject> One, Two, Three, Four, Five, Six;
    std::vector<engine::Ref<engine::SceneObject>> TestList;
    std::deque<std::function<void()>> ShowTopQueue;
    std::function<void()> m_CurExcuteEvent;

private:
    void OnFrame() override;
    void Flash(engine::SceneObject* picture, float seconds);
    void OnRemoved() override;
    static void Hide(engine::SceneObject* picture);
    /// Whether play is on screen: the floaters, titles and kill banner tell of nothing else.
    static bool RoundIsOn();
    void HideRoundTexts();
    int m_sceneListener = 0;
    float FloaterStartY() const;
    static void Rise(const engine::Ref<engine::SceneObject>& floater, float endY);
    std::shared_ptr<ShowTextMediator> m_ShowTextMediator;
    engine::Ref<engine::SceneObject> m_newestFloater;
    float m_newestFloaterEnd = 0.f;
    int m_newestFloaterValue = 0;
};

class ResumeView;
class ResumeViewMediator final : public ViewMediator<ResumeView> {
public:
    static constexpr const char* Name = "ResumeViewMediator";
    explicit ResumeViewMediator(ResumeView* view)
        : ViewMediator(Name, view, m_ResumeView, "Normal/ResumeView"), m_ResumeView(view) {}
    void ChangeCutDown(int value);
    void EatNameChange(std::string name);

    engine::Ref<ResumeView> m_ResumeView;  ///< The window this mediator serves.
};

/// Who ate the player and the seconds until the hole comes back.
class ResumeView final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "ResumeView";
    static constexpr const char* CHANGETIME = "CHANGETIME";
    static constexpr const char* CHANGENAME = "CHANGENAME";
    using ChangeCutDownCommand = ForwardCommand<ResumeViewMediator, int, &ResumeViewMediator::ChangeCutDown>;
    using ChangeNameCommand = ForwardCommand<ResumeViewMediator, std::string, &ResumeViewMediator::EatNameChange>;
    static void Describe(engine::Fields<ResumeView>& fields) { fields.Base<UIWindowBase>(); }
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override { m_registration.Close(); }
    void ChangeCutDown(int value);
    void EatNameChange(const std::string& name);

    engine::Ref<engine::Text> time, tip;

private:
    std::shared_ptr<ResumeViewMediator> m_ResumeViewMediator;
    Registration m_registration;
};

/// The Battle video revive: 10 s of real time to watch a video or give up.
class VideoRevive final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "VideoRevive";
    static void Describe(engine::Fields<VideoRevive>& fields);
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void NoReviveClick();
    void ReviveClick();

    engine::Ref<engine::Button> noReviveBtn, voideReviveBtn;
    engine::Ref<engine::Text> txtJiShi;
    int time = 10;
    engine::Ref<engine::SceneObject> player;

private:
    engine::Routine JiShi();
    void SetButtonsLive(bool live);
    void Finish();
    engine::RoutineId m_jiShi = 0;
    bool m_settled = false;
};

}  // namespace Gulvar::UI
