/*
 * Declares the windows around the start of a round and the helpers they share. The home window
 * hands the chosen mode to the buff offer, which keeps it until the player starts or closes. The
 * comment window is reached through a mediator instead, so code that knows only CommentPrompt can
 * supply its callbacks. Handlers held in an m_open member last for one open of the window.
 */
#pragma once
// The home window, the start-buff offer and the small windows reached from home.

#include "holeui/core/CommentPrompt.h"
#include "holeui/core/WindowKit.h"

#include "hole/Data/Records.h"

namespace Gulvar::UI {

/// Plays the hole game's button click.
void PlayButtonSound();
/// "暂无视频广告，请稍后再试".
void ToastNoVideo();

// The three mode buttons differ only in the SceneType they pass to StartGame, which decides
// between the buff offer and a direct start through SwitchStart.
class CoverNewView final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "CoverNewView";
    engine::Ref<engine::Button> BtnBack;  ///< Set on the template.
    static void Describe(engine::Fields<CoverNewView>& fields);

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void StartGame(Managers::SceneType type);
    void SwitchStart(Managers::SceneType type);
    void ClassicalBtnEvent() { StartGame(Managers::SceneType::Classic); }
    void OneselfBtnEvent() { StartGame(Managers::SceneType::Single); }
    void SurviveBtnEvent() { StartGame(Managers::SceneType::Battle); }
    void RankBtnEvent();
    void SkinBtnEvent();
    void HelpBtnEvent();
    void SettingBtnEvent();
    void LimitTimeBtnEvent();
    void BtnBackClick();
    void ReturnMainGameScene();
    void CheckSDKButtonStatus(int btnIndex) {}
    /// Shows a promotion picture from `url` on `button` once it has arrived.
    engine::Routine CheckSDKButtonCoroutine(engine::Ref<engine::Button> button, std::string url);

    engine::Ref<engine::Button> classical_Button, oneself_Button, survive_Button, Rank_Button, Skin_Button,
        Help_Button, Setting_Button, LimitTime_Button, m_btnMore, BtnProtocol, BtnPrivacy, BtnFeedBack,
        videoShare_Button;

private:
    void __OnMore();
    void __OpenUserProtocol();
    void __OpenPrivacyPolicy();
    Bindings m_open;
    // Holds the handlers added in OnInit, which stay in place while the window is closed and kept.
    Bindings m_life;
    // Once true it stays true for this window object and keeps the limited-time button hidden.
    bool m_limitHidden = false;
};

// Offers a plain start or one of two buffs paid for with a video. Opening selects Speed;
// StartVideoBtnEvent acts on startType, and StartBtnEvent starts the round in mode _curType.
class VideoBuffView final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "VideoBuffView";
    enum class StartType { Normal = 0, Speed = 1, Huge = 2 };
    static void Describe(engine::Fields<VideoBuffView>& fields) { fields.Base<UIWindowBase>(); }

    // Hides UIBase::Init(int) for calls made through a VideoBuffView pointer; that one is still
    // reached through the base type. Call this after each open, as the mode of the previous offer
    // otherwise remains.
    void Init(Managers::SceneType type) { _curType = type; }
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void Select(StartType type);
    void NormalBtnEvent() { Select(StartType::Normal); }
    void SpeedBtnEvent() { Select(StartType::Speed); }
    void HugeBtnEvent() { Select(StartType::Huge); }
    void StartVideoBtnEvent();
    void StartBtnEvent();
    void CloseBtnEvent();

    engine::Ref<engine::Button> CloseBtn, StartBtn, NormalBtn, SpeedBtn, HugeBtn;
    engine::Ref<engine::SceneObject> NormalTick, SpeedTick, HugeTick, _curTick;
    Managers::SceneType _curType = Managers::SceneType::Single;
    StartType startType = StartType::Speed;
    // Music level read from the preferences when the start button is pressed, and applied again
    // after a successful video.
    float m_musicValue = 1.f;

private:
    void AddEvent();
    void __SpeedCallBack();
    void __HugeCallBack();
    Bindings m_open;
    bool m_pending = false;  ///< A video or its start is on the way; one request at a time.
};

class FeedBackPanel final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "FeedBackPanel";
    static void Describe(engine::Fields<FeedBackPanel>& fields) { fields.Base<UIWindowBase>(); }
    void OnOpen() override {}
    void OnClose() override {}
    void Submit();
    void OnExit();

private:
    void OnStart() override;
};

class HelpNewView final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "HelpNewView";
    static void Describe(engine::Fields<HelpNewView>& fields) { fields.Base<UIWindowBase>(); }
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override { m_open.Clear(); }
    void CloseBtnEvent();
    engine::Ref<engine::Button> allclose_Button;

private:
    Bindings m_open;
};

// The mediator and its window refer to each other, so the window is declared ahead; the bodies
// that need its full type are in the source file.
class ShowNewComment;

class ShowNewCommentMediator final : public ViewMediator<ShowNewComment>, public CommentPrompt {
public:
    static constexpr const char* Name = "ShowNewCommentMediator";
    // The base is built before m_ShowNewComment and only binds a reference to it, without reading
    // it, so this order works. The path ends in the template name "ShowComment", which differs
    // from WindowName.
    explicit ShowNewCommentMediator(ShowNewComment* view)
        : ViewMediator(Name, view, m_ShowNewComment, "TopBar/ShowComment"), m_ShowNewComment(view) {}
    void SetEvent(std::function<void(Answered)> goEvent, std::function<void()> noEvent) override;

    engine::Ref<ShowNewComment> m_ShowNewComment;  ///< The window this mediator serves.
};

// Asks a question whose two answers come from outside: open the window first, then call SetEvent,
// since opening alone gives the buttons no action.
class ShowNewComment final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "ShowNewComment";
    static void Describe(engine::Fields<ShowNewComment>& fields) { fields.Base<UIWindowBase>(); }
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void SetEvent(std::function<void(CommentPrompt::Answered)> goEvent,
                  std::function<void()> noEvent);
    engine::Ref<engine::Button> Go, No;

private:
    std::shared_ptr<ShowNewCommentMediator> m_ShowNewCommentMediator;
    // Keeps the mediator registered only while the window is open; the mediator object itself
    // lives on for the next open.
    Registration m_registration;
    Bindings m_open;
};

/// Lowers a template object's top edge by the notch height.
class FitSafeArea final : public engine::Component {
public:
    struct SafeArea {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    static void Describe(engine::Fields<FitSafeArea>& fields) {}

    // Found in OnStart; an object without a RectTransform is left unchanged.
    engine::Ref<engine::RectTransform> _selfRect;

private:
    void OnStart() override;
};

/// One promotion button; nothing uses it.
struct PromoButtonData {
    engine::Ref<engine::Button> promoBtn;
};

}  // namespace Gulvar::UI
