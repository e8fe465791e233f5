#pragma once
// The jumping-ball menu: two start buttons, the diamond count with a video button (+10),
// agreement, privacy, feedback and more-games buttons, the back key, and five tabs that slide
// in the pages of sign-in, ranking, skins, help and settings.

#include "engine/core/Math.h"
#include "engine/motion/Tween.h"
#include "jumpball/shell/Kelb_SkinConfig.h"
#include "jumpball/shell/Kelb_UIBase.h"
#include "jumpball/shell/Kelb_UITweenPosPanel.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
class InputField;
class Image;
class Animator;
}

namespace pa::jumpball {

class Kelb_CustomToggle;

class Kelb_BackgroundPanel final : public Kelb_UIBase {
public:
    engine::Ref<engine::Button> submitBtn, backBtn;
    engine::Ref<engine::InputField> m_Input1, m_Input2;
    engine::Ref<engine::SceneObject> feedBackPanel;
    engine::Ref<engine::SceneObject> Title_Lable, Title_Vabri, Brud_Btn;  ///< Decoration only.
    engine::Ref<engine::Text> Zobe_Btn;
    engine::Ref<engine::Animator> m_mainAnim;  ///< The menu's idle animation; code leaves it alone.
    engine::Ref<engine::SceneObject> trySkinPanel;
    engine::Ref<engine::Button> BtnBack;
    float m_durationTime = 0.1f;                 ///< Seconds of every tab animation.
    engine::Vec3 m_largeScale{1.2f, 1.2f, 1.2f};  ///< Scale of the selected tab's icon.

    static void Describe(engine::Fields<Kelb_BackgroundPanel>& fields);

    void Initialize() override;
    void UnInitialize() override {}
    void RegistEvent() override;
    void UnRegistEvent() override {}
    void Show(bool isResident, ShowCB showCB) override;
    using Kelb_UIBase::Show;
    void OnCreate() override;
    void OnStart() override;
    void OnActivate() override;
    void OnFrame() override;
    void OnRemoved() override;

    void ShowVideoAd();
    void __SetData();
    void __UpdateText();
    void AddMoney();
    void ResetPosition();
    void MaskShow();
    void MaskHide();
    void InitTabPos(int index);
    void SetLineMoveAnim(int index, bool reset);
    void LineMoveAnim(engine::Vec3 position, int index, bool hide);
    void SetIconMoveAnim();
    void SetIconScaleAnim(int index);
    void SetScrollBarMove(int index);
    /// The tab handlers, one per tab in row order; all run OnTab.
    void OnsignToggleValueChange() { OnTab(1); }
    void OnrankToggleValueChange() { OnTab(2); }
    void OnskinToggleValueChange() { OnTab(3); }
    void OnhelpToggleValueChange() { OnTab(4); }
    void OnsetToggleValueChange() { OnTab(5); }
    void OnTab(int tab);
    void StartGame(bool helix);
    void OnGameExit();
    void BtnBackClick();
    void __Submit();
    void __OnExit();
    void __OpenUserProtocol();
    void __OpenPrivacyPolicy();
    /// Puts a picture on a button and shows it (local resources and files only, never the network).
    engine::Routine CheckSDKButtonCoroutine(engine::Ref<engine::Button> button, std::string url);
    void CheckSDKButtonStatus() {}
    int CurTab() const { return m_curTab; }
    UINameEnum CurPage() const { return m_curPageEnum; }
    bool MaskUp() const { return m_isClickTab; }
    float LineX(int k) const;

private:
    engine::Routine AutoSign();
    engine::SceneObject* Line(int k) const;

    engine::Ref<engine::Text> m_money;
    engine::Ref<engine::SceneObject> m_uiScrollBarTr;
    engine::Tween m_uiScrollBar;  ///< The highlight bar's move (it keeps its place).
    engine::Ref<engine::Button> m_signButton, m_rankingButton, m_skinButton, m_helpButton, m_setButton;
    engine::Button* TabButton(int tab) const;
    engine::Ref<engine::Button> m_videoButton, m_startrollButton, m_startjumpButton;
    engine::Ref<engine::Image> m_tabSelectMask;
    engine::Tween m_tabSelectMaskAnima;
    engine::Ref<engine::SceneObject> m_startPanel;
    std::vector<engine::Ref<engine::SceneObject>> m_lineList;
    std::vector<engine::Vec3> m_lineVecPos;
    std::vector<engine::Tween> m_lineTweens;
    std::vector<engine::Tween> m_iconPosList;  ///< Never filled: the icons keep their places.
    std::vector<engine::Tween> m_iconScaleList;
    Kelb_RushSkinConfig m_rushSkinConfig, m_jumpSkinConfig;
    engine::Ref<engine::Button> BtnProtocol, BtnPrivacy, BtnFeedBack, BtnMore, videoShareBtn;
    double m_width = 1080, m_leftPosX = -540, m_normalLineSpace = 216, m_shouldMaxLineSpace = 270,
           m_shouldMinLineSpace = 202.5;
    bool isBtn1 = false;
    int m_curTab = 1;
    engine::Ref<Kelb_CustomToggle> m_lastTab;
    std::optional<Kelb_MainTabPageSwitch> m_MainTabPageSwitch;
    UINameEnum m_curPageEnum = UINameEnum::None;
    bool m_isClickTab = true;
    int m_DiaNum = 0;
    bool m_listening = false;
};

/// A tab button's selected and unselected looks.
class Kelb_CustomToggle final : public engine::Component {
public:
    static void Describe(engine::Fields<Kelb_CustomToggle>& fields) {}
    void SetActivity();
    void SetNotActivity();
    bool IsSelected() const { return m_activityState; }

private:
    void Find();
    engine::Ref<engine::SceneObject> m_notselecticon, m_selecticon;
    bool m_activityState = false;
    engine::Ref<engine::Button> m_uibutton;
};

/// The help page.
class Kelb_HelpPanel final : public Kelb_UITweenPosPanel {
public:
    engine::Ref<engine::SceneObject> Brud_Btn;  ///< Decoration only.
    static void Describe(engine::Fields<Kelb_HelpPanel>& fields) { fields.Add("Brud_Btn", &Kelb_HelpPanel::Brud_Btn); }
    void Initialize() override;
    void RegistEvent() override;

private:
    engine::Ref<engine::Button> m_CloseBtn;
};

/// An offer to rate the game for a skin (nothing opens it).
class Kelb_CommentsToUnlockPanel final : public Kelb_UIBase {
public:
    static void Describe(engine::Fields<Kelb_CommentsToUnlockPanel>& fields) {}
    void Initialize() override;
    void UnInitialize() override {}
    void RegistEvent() override;
    void UnRegistEvent() override {}

private:
    engine::Ref<engine::Button> m_goToMaskBtn, m_closeBtn;
};

/// One side of a two-tab switcher.
struct TabContent {
    float width = 2160.f;
    std::vector<engine::Ref<engine::SceneObject>> ActivityList;
    std::vector<engine::Ref<engine::SceneObject>> NoActivityList;
    engine::Ref<engine::SceneObject> SetAnimation;
    static void Describe(engine::Fields<TabContent>& fields);
    void SetActivity();
    void SetNoActivity();
    void SetActivityAnimation(bool right);
    void SetNoActivityAnimation(bool right);
};

/// A two-tab switcher placed in templates: the contents slide left or right.
class Kelb_TabSelect final : public engine::Component {
public:
    enum class CurTab { one = 0, two = 1 };
    TabContent TabOne, TabTwo;
    engine::Ref<engine::Button> ButtonOne, ButtonTwo;
    static void Describe(engine::Fields<Kelb_TabSelect>& fields);
    void OnStart() override;
    void SelectOne();
    void SelectTwo();
    CurTab Current() const { return m_curTab; }

private:
    CurTab m_curTab = CurTab::one;
};

/// Keeps effects under a widget drawn just above it.
class Kelb_EffectDepth final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    static void Describe(engine::Fields<Kelb_EffectDepth>& fields);
    void OnFrame() override;

private:
    int oldRQ = 0;
};

/// Tag names the family defines.
struct Define {
    static constexpr const char* PlayerTag = "Player";
    static constexpr const char* MainCameraTag = "MainCamera";
    static constexpr const char* StartPosTag = "StartPos";
};

class TestSignPanel final : public engine::Component {
public:
    static void Describe(engine::Fields<TestSignPanel>& fields) {}
};

}  // namespace pa::jumpball
