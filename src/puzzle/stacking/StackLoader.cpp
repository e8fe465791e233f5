/*
 * Keeps the stacking scene's round controller and camera controller reachable from one global
 * holder, and runs pooled effects from spawn to return. The loader writes the holder's pointers
 * again whenever it starts. An effect taken from the pool starts playing and sets a timer, the
 * timer despawns it, and the despawn hook cancels the timer and stops the particles.
 */
#include "puzzle/stacking/StackLoader.h"

#include "puzzle/frame/CameraController.h"
#include "puzzle/stacking/SpawnPool.h"
#include "puzzle/stacking/StackGameController.h"

#include "engine/core/SceneObject.h"
#include "engine/motion/Animator.h"
#include "engine/scene/Scene.h"

namespace Tessarun::Managers {

void StackGlobalManager::OnSingletonInit() {
    WFramework::WSingleton<StackGlobalManager>::OnSingletonInit();
    gameController = StackGameController::Instance();
    camController = WFramework::Managers::CameraController::Instance();
}

void StackGameLoader::Initialize() {
    globalManager = StackGlobalManager::Instance();
    // A kept holder from an earlier visit points at that visit's controller and camera.
    if (globalManager) {
        globalManager->gameController = StackGameController::Instance();
        globalManager->camController = WFramework::Managers::CameraController::Instance();
    }
}

}  // namespace Tessarun::Managers

void MatchParticleCtrl::Describe(engine::Fields<MatchParticleCtrl>& fields) {
    fields.Add("particle", &MatchParticleCtrl::particle);
}

void MatchParticleCtrl::OnStart() { poolTransform = engine::FindObject("Particles"); }

void MatchParticleCtrl::OnPoolSpawn() {
    // An effect that also animates (the perfect-placement frame) plays that from the start too.
    if (auto* animator = GetComponent<engine::Animator>(); animator && !animator->states.empty()) {
        animator->Play(animator->states.front().name);
    }
    // Without a particle system there is no duration to time, so no return is scheduled here.
    if (!particle) return;
    particle->Play();
    Invoke("RecycleSelf", particle->duration, [this] { RecycleSelf(); });
}

void MatchParticleCtrl::RecycleSelf() {
    if (auto* pool = Tessarun::Modules::SpawnPool::Named("Particles")) pool->Despawn(Object());
}

void MatchParticleCtrl::OnPoolDespawn() {
    // If the object goes back before its time is up, a timer left running could despawn it in the
    // middle of its next use.
    CancelInvoke("RecycleSelf");
    if (particle) particle->Stop(true);
}
