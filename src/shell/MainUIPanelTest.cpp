/*
 * Cleans up after the previous game on creation, then turns button presses into scene loads.
 * OnCreate wires the buttons before it destroys leftovers, restarts the event systems, closes
 * adverts and restores defaults. The attributes map doubles as a latch: OnActivate empties it, and
 * ChangeGame fills it on the first press that names an existing scene.
 */
#include "shell/MainUIPanelTest.h"

#include "bridge/VyGame.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

namespace {
constexpr const char* ModeKey = "mode_id";
}

void MainUIPanelTest::Describe(engine::Fields<MainUIPanelTest>& fields) {
    fields.Add("murvoBtn", &MainUIPanelTest::murvoBtn)
        .Add("kelbBtn", &MainUIPanelTest::kelbBtn)
        .Add("DorvBtn", &MainUIPanelTest::DorvBtn)
        .Add("ZarnBtn", &MainUIPanelTest::ZarnBtn);
}

bool MainUIPanelTest::IsSpared(const engine::SceneObject& object) {
    return object.HasTag("Finish") || object.HasTag("vygame");
}

void MainUIPanelTest::OnCreate() {
    // A button left unset in the scene is skipped, so the hub works with fewer than four.
    if (murvoBtn) murvoBtn->onClick.Add(*this, [this] { ChangeMurvoGame(); });
    if (kelbBtn) kelbBtn->onClick.Add(*this, [this] { ChangeKelbGame(); });
    if (DorvBtn) DorvBtn->onClick.Add(*this, [this] { ChangeDorvGame(); });
    if (ZarnBtn) ZarnBtn->onClick.Add(*this, [this] { ChangeZarnGame(); });
    ClearLeftovers();
    RestartEventSystems();
    // The last game's adverts are leftovers too.
    AndroidInvoke::VyGame::CloseAdBanner();
    AndroidInvoke::VyGame::ClostExpressAd();
    // Gravity, multi-touch and time scale set by the last game do not follow the player here.
    engine::Application::RestoreDefaults();
}

void MainUIPanelTest::ClearLeftovers() {
    // The tags alone decide what stays. No exception is made for the hub's own objects or for this
    // component's object.
    for (engine::SceneObject* object : engine::AllObjects()) {
        if (!IsSpared(*object)) engine::Destroy(*object);
    }
    // A game's hidden window roots kept across loads are leftovers too.
    for (engine::SceneObject* root : engine::RootObjects()) {
        // Hidden roots that are not kept across loads are left alone, since they go away with
        // their own scene.
        if (root->IsKeptAcrossLoads() && !root->ActiveSelf() && !IsSpared(*root)) {
            engine::Destroy(*root);
        }
    }
}

void MainUIPanelTest::RestartEventSystems() {
    // The matches are collected first, so that SetActive runs only after the walk over all objects
    // has ended.
    std::vector<engine::SceneObject*> systems;
    for (engine::SceneObject* object : engine::AllObjects()) {
        if (object->Name() == "EventSystem") systems.push_back(object);
    }
    for (engine::SceneObject* system : systems) {
        // Off and then on, so each system ends up active, whatever its state was before.
        system->SetActive(false);
        system->SetActive(true);
    }
}

void MainUIPanelTest::OnActivate() {
    // Releases the latch that ChangeGame checks, so the buttons respond again. The size logged
    // next is therefore always 0.
    attributes.clear();
    engine::Log::Info(fmt::format("{}", attributes.size()));
}

void MainUIPanelTest::OnFrame() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    // Only the first callback quits; the second ignores its answer and the hub keeps running.
    AndroidInvoke::VyGame::DoExit([](int, const std::string&) { engine::Application::Quit(); },
                                  [](int, const std::string&, int) {}, this);
}

void MainUIPanelTest::ChangeGame(const char* word, const char* scene) {
    // After a Murvo press has stored "Murvo" under this key, a Kelb press returns here and the
    // first load stands.
    if (attributes.contains(ModeKey)) return;
    // A game that is not in the build logs its error and leaves every button working.
    if (engine::Scenes::Exists(scene)) attributes.emplace(ModeKey, word);
    engine::Scenes::Load(scene);
}

void MainUIPanelTest::ChangeMurvoGame() {
    ChangeGame("Murvo", "GameLoader");
}
void MainUIPanelTest::ChangeKelbGame() {
    ChangeGame("Kelb", "Kelb_APPStart");
}
void MainUIPanelTest::ChangeDorvGame() {
    ChangeGame("Dorv", "Dorv_MainScence");
}
void MainUIPanelTest::ChangeZarnGame() {
    ChangeGame("Zarn", "ZarnLogoScene");
}
