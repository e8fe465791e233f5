#pragma once
// The menu's settings page (nickname, sex with its head icon, music and effect volumes, confirm)
// and help page (three entries, each with its text and picture).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

class SetPageCol final : public engine::Component {
public:
    engine::Ref<engine::InputField> inputName;
    engine::Ref<engine::Button> btnMan;
    engine::Ref<engine::Button> btnWoman;
    engine::Ref<engine::Button> btnSure;
    /// One pair for every settings page.
    static inline engine::Ref<engine::Slider> sldMusic;
    static inline engine::Ref<engine::Slider> sldSoundEffect;
    engine::Ref<engine::Image> imgHeadIcon;
    engine::Ref<engine::SceneObject> imgSexChoose;

    void LoadDataBySdk();
    void BtnManClick();
    void BtnWomanClick();
    /// Saves the record; the nickname must not be empty.
    void BtnSureClick();
    void SaveToSdk();

private:
    void OnStart() override;
    void OnFrame() override;
    void ChooseSex(bool female);
};

class HelpPageCol final : public engine::Component {
public:
    engine::Ref<engine::Button> btnStackHelp;
    engine::Ref<engine::Button> btnBrickHelp;
    engine::Ref<engine::Button> btnBlockHelp;
    engine::Ref<engine::SceneObject> StackBtnPos;
    engine::Ref<engine::SceneObject> BrickBtnPos;
    engine::Ref<engine::SceneObject> BlockBtnPos;
    engine::Ref<engine::SceneObject> imgChooseBg;
    engine::Ref<engine::SceneObject> txtStackHelp;
    engine::Ref<engine::SceneObject> txtBrickHelp;
    engine::Ref<engine::SceneObject> txtBlockHelp;
    engine::Ref<engine::SceneObject> imgGameObj;

    static void Describe(engine::Fields<HelpPageCol>& fields);

    void BtnStackHelpClick();
    void BtnBrickHelpClick();
    void BtnBlockHelpClick();

private:
    void OnStart() override;
    void Choose(engine::Ref<engine::SceneObject> position, const char* picture, engine::Ref<engine::SceneObject> text);

    engine::Ref<engine::Image> imgGame;
};
