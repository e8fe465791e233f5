#pragma once
// Developer components that let an arena be tried without the boot scene, the home window and
// the arena loader. They act only where a developer scene places them.

#include "engine/core/Component.h"

namespace Gulvar::Player {
class PlayerHoleCtrl;
}
namespace Gulvar::Managers {
class SoundManager;
class Pelnu_DataManager;
}

namespace Gulvar::Debug {

class TestManager final : public engine::Component {
public:
    static void Describe(engine::Fields<TestManager>& fields) {}
    void InitFrameWork();
    void InitSDK();
    void InitTestEnvironment();
    void InitTestPlayer();

    Managers::Pelnu_DataManager* dataMgr = nullptr;
    engine::Ref<Managers::SoundManager> soundMgr;
    engine::Ref<engine::SceneObject> testPlayer;

private:
    void OnStart() override;
};

class DebugUI final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> upgradeButton;
    engine::Ref<Player::PlayerHoleCtrl> playerHoleCtrl;
    static void Describe(engine::Fields<DebugUI>& fields);
    engine::Routine FindPlayerHoleScript();
};

/// A sample agent for the script-side driver, kept beside the other developer pieces.
class TestAgent {
public:
    void SayHello();
};

}  // namespace Gulvar::Debug
