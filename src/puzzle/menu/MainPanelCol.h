#pragma once
// The logo scene, and the collection's menu: five tabs with their pages, a marker on the
// chosen tab, the three game buttons, the sign-in button, a 20-diamond video button and the
// way back to the hub.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <string>

class LogoScene final : public engine::Component {
public:
    engine::Ref<engine::Animator> logoAni;
    bool playOnStart = true;  ///< Scene data: start the logo as soon as the scene starts.

    static void Describe(engine::Fields<LogoScene>& fields);
    void ShowLogo();

private:
    void OnStart() override;
    engine::Routine ShowLogoCoroutine();
    bool m_started = false;
};

class MainPanelCol final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> gamePos, rankPos, skinPos, helpPos, setPos;
    engine::Ref<engine::SceneObject> imgJiao;
    engine::Ref<engine::SceneObject> wu;
    engine::Ref<engine::Button> promoButton_1, promoButton_2, videoShareBtn;
    engine::Ref<engine::Button> btnVideo;
    engine::Ref<engine::Button> BtnBack;
    engine::Ref<engine::Button> btnBrick, btnStack, btnBlock;
    engine::Ref<engine::Button> btnGame, btnRank, btnHelp, btnSet, btnSkin;
    engine::Ref<engine::Button> btnSignIn;
    engine::Ref<engine::SceneObject> imgGame, imgHelp, imgSkin, imgRank, imgSet;
    engine::Ref<engine::SceneObject> gamePage;
    engine::Ref<engine::SceneObject> imgSignRedPot;
    engine::Ref<engine::Text> txtGPDiamondCount;
    engine::Ref<engine::SceneObject> rankPage, skinPage, helpPage, setPage;
    engine::Ref<engine::SceneObject> SignInPanel;

    static void Describe(engine::Fields<MainPanelCol>& fields);

    void BtnGameClick();
    void BtnRankClick();
    void BtnSkinClick();
    void BtnHelpClick();
    void BtnSetClick();
    void ActiveOne(const std::string& name);
    void BtnBrickClick();
    void BtnStackClick();
    void BtnBlockClick();
    void BtnSignInClick();
    /// One video request at a time; the answer reaches a live menu only.
    void BtnVideoClick();
    void VideoAddDiamonds();
    void ReturnMainScene();
    void CheckSDKButtonStatus() {}
    /// Shows the button at once, then puts the picture at `url` on it once it has arrived.
    engine::Routine CheckSDKButtonCoroutine(engine::Ref<engine::Button> button, std::string url);

private:
    void OnStart() override;
    void OnActivate() override {}
    void SwitchTab(engine::Ref<engine::SceneObject> position, engine::Ref<engine::SceneObject> page,
                   const std::string& highlight, engine::Ref<engine::Button> own);

    bool m_waitingForVideo = false;
};
