#pragma once
// The start gate: asks at every start for agreement to the user protocol, then opens the hole
// game (build flag "0") or the hub ("1"). Refusing quits.

#include "shell/MainSceneGameLoder.h"

#include "engine/core/Component.h"
#include "engine/ui/Controls.h"

#include <string>

class LoadGame final : public engine::Component {
public:
    static constexpr const char* AgreeKey = "IsAgreeProtocol";

    engine::Ref<engine::Toggle> choose;
    engine::Ref<engine::Button> agreeBtn;
    engine::Ref<engine::Button> refuseBtn;
    engine::Ref<engine::Button> protocolBtn;
    engine::Ref<engine::Button> privacyBtn;
    engine::Ref<MainSceneGameLoder> gameLoder;  ///< Set in the scene; the gate does not use it.
    std::string sceneName = "GameLoader";

    static void Describe(engine::Fields<LoadGame>& fields);

    /// Agree: opens the target only while the box is ticked.
    void LoadScene();
    /// Refuse: stores the refusal and quits.
    void EscGame();
    void __OpenUserProtocol();   // NOLINT(bugprone-reserved-identifier): a fixed name
    void __OpenPrivacyPolicy();  // NOLINT(bugprone-reserved-identifier): a fixed name

private:
    void OnActivate() override;
    void OnStart() override;
};
