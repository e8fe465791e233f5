#pragma once
// A boot component: makes the collection's frame and opens its menu. Each copy is kept across
// loads, so place it only in a scene that is entered once.

#include "engine/core/Component.h"

namespace WFramework::Managers {

class GlobalManager;

class GameLoader final : public engine::Component {
public:
    void Init();
    void InitRank() {}
    void ReloadData() {}
    /// Waits a minute and ends; kept for a rank refresh that has no server.
    engine::Routine UpdateRankInfoDelay();

private:
    void OnStart() override { Init(); }

    GlobalManager* globalManager = nullptr;
};

}  // namespace WFramework::Managers
