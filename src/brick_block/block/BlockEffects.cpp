/*
 * Holds the small effect and utility components of the falling-block scene. Most of them manage
 * the life of an object: score texts and finished particle effects are destroyed, while the
 * layer-clear flash and objects leaving a trigger are only switched off and can be shown again.
 * ExitGame instead ends the app on a key press.
 */
#include "brick_block/block/BlockEffects.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Particles.h"
#include "engine/scene/Scene.h"

namespace pa::brick_block {

namespace {
constexpr float ScoreTextLife = 0.5f;
}

void scoreTxtCtrl::Describe(engine::Fields<scoreTxtCtrl>& fields) {
    fields.Add("speed", &scoreTxtCtrl::speed).Add("scaleSpeed", &scoreTxtCtrl::scaleSpeed);
}

void scoreTxtCtrl::OnStart() {
    engine::Destroy(Object(), ScoreTextLife);
}

void scoreTxtCtrl::OnFrame() {
    const float dt = engine::Time::DeltaTime();
    total += dt;
    // Scale follows total age, so the text starts from nothing; at the default speeds it reaches
    // 1.5 and has risen 325 units when its half second ends.
    Object().SetLocalScale({scaleSpeed * total, scaleSpeed * total, 0.f});
    Object().Translate({0.f, dt * speed, 0.f});
}

void ExpBigCol::OnActivate() {
    // Shown again while still showing: the first timer stands.
    if (IsInvoking("NoActive")) return;
    Invoke("NoActive", Life, [this] { NoActive(); });
}

void ExpBigCol::NoActive() {
    Object().SetActive(false);
}

void ParticalesCtrl::OnFrame() {
    for (auto* system : Object().GetComponentsInChildren<engine::ParticleSystem>()) {
        // Both tests matter: a playing system may have no particle alive yet, and a stopped one
        // may still have some fading. An object without any particle system is destroyed on its
        // first frame.
        if (system->IsPlaying() || system->AliveCount() > 0) return;
    }
    engine::Destroy(Object());
}

void RecycleTrigger::OnOverlapEnd(engine::Collider& other) {
    other.Object().SetActive(false);
}

void ExitGame::OnFrame() {
    if (engine::Application::Platform() != engine::RuntimePlatform::Android) return;
    if (engine::Input::GetKeyDown(engine::Key::Escape)) engine::Application::Quit();
}

}  // namespace pa::brick_block
