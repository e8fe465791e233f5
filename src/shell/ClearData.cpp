#include "shell/ClearData.h"

#include "engine/assets/Assets.h"

void ClearData::LoadClearScene(const std::string& _nextSceneName) {
    nextSceneName = _nextSceneName;
    engine::Scenes::Load("ClearScene");
}

void ClearData::Describe(engine::Fields<ClearData>& fields) {}

void ClearData::OnCreate() {
    // The game we came from let go of its scene; free what only it used before the next loads.
    engine::Assets::UnloadUnused();
}

void ClearData::OnStart() {
    if (nextSceneName.empty()) return;
    StartRoutine(AsyncLoadScene(nextSceneName));
}

engine::Routine ClearData::AsyncLoadScene(std::string sceneName) {
    async = engine::Scenes::LoadInBackground(sceneName);
    if (!async) co_return;
    auto load = async;
    co_await engine::Until([load] { return load->IsDone(); });
}
