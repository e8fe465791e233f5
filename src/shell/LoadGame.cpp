/*
 * Runs a consent screen: agreeing stores "true" and loads the next scene, refusing stores "false"
 * and quits. Two more buttons open the agreement and the privacy policy through the platform
 * bridge. The target scene is chosen on activation, before any click can use it.
 */
#include "shell/LoadGame.h"

#include "bridge/VyGame.h"

#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"

void LoadGame::Describe(engine::Fields<LoadGame>& fields) {
    fields.Add("choose", &LoadGame::choose)
        .Add("agreeBtn", &LoadGame::agreeBtn)
        .Add("refuseBtn", &LoadGame::refuseBtn)
        .Add("protocolBtn", &LoadGame::protocolBtn)
        .Add("privacyBtn", &LoadGame::privacyBtn)
        .Add("gameLoder", &LoadGame::gameLoder)
        .Add("sceneName", &LoadGame::sceneName);
}

void LoadGame::OnActivate() {
    if (choose) choose->SetIsOn(false, false);
    // Any value other than "0" or "1" leaves sceneName as the scene data set it, or as an earlier
    // activation left it.
    if (MainSceneGameLoder::data == "0")
        sceneName = "GameLoader";
    else if (MainSceneGameLoder::data == "1")
        sceneName = "MainScene";
}

void LoadGame::OnStart() {
    if (agreeBtn) agreeBtn->onClick.Add(*this, [this] { LoadScene(); });
    if (refuseBtn) refuseBtn->onClick.Add(*this, [this] { EscGame(); });
    if (protocolBtn) protocolBtn->onClick.Add(*this, [this] { __OpenUserProtocol(); });
    if (privacyBtn) privacyBtn->onClick.Add(*this, [this] { __OpenPrivacyPolicy(); });
}

void LoadGame::LoadScene() {
    // Until the toggle is on, the agree button does nothing: no answer is stored and no scene
    // loads.
    if (!choose || !choose->IsOn()) return;
    engine::Prefs::SetString(AgreeKey, "true");
    engine::Scenes::Load(sceneName);
}

void LoadGame::EscGame() {
    engine::Prefs::SetString(AgreeKey, "false");
    // On disk before the process goes.
    engine::Prefs::Save();
    engine::Application::Quit();
}

void LoadGame::__OpenUserProtocol() {
    AndroidInvoke::VyGame::ShowUserAgreement();
}

void LoadGame::__OpenPrivacyPolicy() {
    AndroidInvoke::VyGame::ShowPrivacyPolicy();
}
