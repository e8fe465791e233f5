#pragma once
// The build flag that decides where the gate leads ("0": the hole game, with no way back to a
// hub; "1": the hub), and a boot component that opens a chosen scene one second after it starts.

#include "engine/core/Component.h"

#include <string>

class MainSceneGameLoder final : public engine::Component {
public:
    /// The build flag, "0" or "1". Only the app's start-up sets it (from --hub).
    static inline std::string data = "0";

    /// The value's name is the scene that is loaded.
    enum class GameSenceName { GameLoader = 0, Kelb_AppStart = 1, MainScene = 2 };
    GameSenceName senceName = GameSenceName::GameLoader;

    static void Describe(engine::Fields<MainSceneGameLoder>& fields);
    static const char* SceneNameOf(GameSenceName name);

    void Init();
    void LoadScene();

private:
    void OnStart() override { Init(); }
};
