#pragma once
// Small components of the falling-block scene's effects and markers.

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

namespace pa::brick_block {

/// A score text that rises and grows for half a second, then goes.
class scoreTxtCtrl final : public engine::Component {
public:
    float speed = 650.f;     ///< Units a second along its own up axis.
    float scaleSpeed = 3.f;  ///< Scale added a second.
    float total = 0.f;       ///< Seconds lived.
    static void Describe(engine::Fields<scoreTxtCtrl>& fields);

private:
    void OnStart() override;
    void OnFrame() override;
};

/// The layer-clear flash: hides itself 0.8 s after it is shown.
class ExpBigCol final : public engine::Component {
public:
    static constexpr float Life = 0.8f;
    static void Describe(engine::Fields<ExpBigCol>& fields) {}
    void NoActive();

private:
    void OnActivate() override;
};

/// Removes its object once its particle system has nothing left to show.
class ParticalesCtrl final : public engine::Component {
public:
    static void Describe(engine::Fields<ParticalesCtrl>& fields) {}

private:
    void OnFrame() override;
};

/// Hides whatever leaves its trigger volume.
class RecycleTrigger final : public engine::Component {
public:
    static void Describe(engine::Fields<RecycleTrigger>& fields) {}

private:
    void OnOverlapEnd(engine::Collider& other) override;
};

/// Quits the app when the back key goes down, on the phone only.
class ExitGame final : public engine::Component {
public:
    static void Describe(engine::Fields<ExitGame>& fields) {}
    void OnGameExit() {}

private:
    void OnStart() override {}
    void OnFrame() override;
};

/// Marks a free-cell marker.
class Sphere final : public engine::Component {
public:
    static inline bool isOK = false;
    static void Describe(engine::Fields<Sphere>& fields) {}

private:
    void OnStart() override {}
};

/// Marks a collider of a compound; no behaviour.
class ChildCollider final : public engine::Component {
public:
    static void Describe(engine::Fields<ChildCollider>& fields) {}
};

}  // namespace pa::brick_block
