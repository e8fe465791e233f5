#pragma once
// The entry scene's hand-over to the play scene, and a starter of the game's music.

#include "engine/core/Component.h"

namespace pa::cannon {

class Dorv_GameLoder final : public engine::Component {
public:
    float delaty = 0.1f;  ///< Seconds before the play scene loads.
    static void Describe(engine::Fields<Dorv_GameLoder>& fields);
    void OnStart() override;
    void LoadNextScence();
    void Init() {}
    void InitRank() {}
    /// Waits a minute and ends; kept for a leaderboard refresh that has no source yet.
    engine::Routine UpdateRankInfoDelay();
};

class Dorv_MainManager final : public engine::Component {
public:
    static void Describe(engine::Fields<Dorv_MainManager>& fields) {}
    void OnStart() override;
};

}  // namespace pa::cannon
