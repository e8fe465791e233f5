#pragma once
// The cannon game's main menu over the scenery: star total, the four panel buttons and the way
// back to the hub. It also ends expired skin lends and puts the chosen scenery back.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace pa::cannon {

class Dorv_MainPanel final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> setPanel, rankPanel, skinPanel, levelPanel;
    engine::Ref<engine::SceneObject> GamePage;
    engine::Ref<engine::Button> levelBtn, setBtn, rankBtn, skinBtn;
    engine::Ref<engine::Button> BtnBack;
    engine::Ref<engine::Text> txtScore;
    std::string socre;
    engine::Ref<engine::Button> promoButton_1, promoButton_2;
    bool isFirstLoad = true;

    static void Describe(engine::Fields<Dorv_MainPanel>& fields);
    void OnlyShowMainPanel();
    void ActNewScence();
    void BtnBackClick();
    /// Puts a downloaded picture on a promotion button and shows it.
    engine::Routine CheckSDKButtonCoroutine(engine::Ref<engine::Button> button, std::string url);
    void CheckSDKButtonStatus() {}

    void OnCreate() override;
    void OnActivate() override;
    void OnStart() override;
};

}  // namespace pa::cannon
