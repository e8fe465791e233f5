#pragma once
// The hub: clears what the last game left behind (everything not tagged "Finish" or "vygame",
// and its adverts), restores the engine's defaults, and offers one button per game.

#include "engine/core/Component.h"
#include "engine/ui/Controls.h"

#include <map>
#include <string>

class MainUIPanelTest final : public engine::Component {
public:
    engine::Ref<engine::Button> murvoBtn;
    engine::Ref<engine::Button> kelbBtn;
    engine::Ref<engine::Button> DorvBtn;
    engine::Ref<engine::Button> ZarnBtn;
    /// Made empty each time the hub shows; records the chosen game.
    std::map<std::string, std::string> attributes;

    static void Describe(engine::Fields<MainUIPanelTest>& fields);
    /// Whether a leftover with this tag survives the hub's clean-up.
    static bool IsSpared(const engine::SceneObject& object);

    void ChangeMurvoGame();
    void ChangeKelbGame();
    void ChangeDorvGame();
    void ChangeZarnGame();

private:
    void OnCreate() override;
    void OnActivate() override;
    /// The back key offers to quit, as it does on the phone's home screen of a game.
    void OnFrame() override;
    void ClearLeftovers();
    void RestartEventSystems();
    /// Opens a game once; a second press while the first load is on its way does nothing.
    void ChangeGame(const char* word, const char* scene);
};
