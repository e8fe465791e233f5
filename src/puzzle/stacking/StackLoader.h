#pragma once
// The stacking scene's loader and its global holder, and the component that plays a pooled
// effect once and returns it to its pool.

#include "frame/WSingleton.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Particles.h"

namespace WFramework::Managers {
class CameraController;
}

namespace Tessarun::Managers {

class StackGameController;

class StackGlobalManager final : public WFramework::WSingleton<StackGlobalManager> {
public:
    void OnSingletonInit() override;

    StackGameController* gameController = nullptr;
    WFramework::Managers::CameraController* camController = nullptr;
};

class StackGameLoader final : public engine::Component {
public:
    void Initialize();

private:
    void OnStart() override { Initialize(); }

    StackGlobalManager* globalManager = nullptr;
};

}  // namespace Tessarun::Managers

/// Plays the effect once when it is taken from the pool "Particles" and gives it back after
/// the effect's duration (on game time, so a pause holds it).
class MatchParticleCtrl final : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::SceneObject> poolTransform;

    static void Describe(engine::Fields<MatchParticleCtrl>& fields);
    void RecycleSelf();

private:
    void OnStart() override;
    void OnPoolSpawn() override;
    void OnPoolDespawn() override;
};
