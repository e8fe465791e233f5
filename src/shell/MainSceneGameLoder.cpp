/*
 * Turns off vertical sync, sets the frame rate target and loads a scene picked by an enum field.
 * Control runs from OnStart through Init to the delayed LoadScene, which can also be called
 * directly to skip the wait.
 */
#include "shell/MainSceneGameLoder.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

namespace {
/// Game seconds before the chosen scene opens.
constexpr float LoadDelay = 1.f;
constexpr int FrameRate = 60;
}  // namespace

void MainSceneGameLoder::Describe(engine::Fields<MainSceneGameLoder>& fields) {
    fields.Add("senceName", &MainSceneGameLoder::senceName);
}

const char* MainSceneGameLoder::SceneNameOf(GameSenceName name) {
    switch (name) {
        case GameSenceName::GameLoader:
            return "GameLoader";
        case GameSenceName::Kelb_AppStart:
            return "Kelb_AppStart";
        case GameSenceName::MainScene:
            return "MainScene";
    }
    // Reached only when the field holds a number outside the enum, such as 7; the caller still
    // gets a valid string.
    return "GameLoader";
}

void MainSceneGameLoder::Init() {
    engine::Application::SetVSync(false);
    engine::Application::SetTargetFrameRate(FrameRate);
    Invoke("LoadScene", LoadDelay, [this] { LoadScene(); });
}

void MainSceneGameLoder::LoadScene() {
    const char* scene = SceneNameOf(senceName);
    engine::Log::Info(scene);
    engine::Scenes::Load(scene);
}
