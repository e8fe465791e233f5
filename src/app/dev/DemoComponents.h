#pragma once
// Components of the engine's developer scenes: they exist to show and measure the engine.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace pa::app {

/// Builds a tower of copies of a template at creation: `columns` x `rows` per layer.
class StackBuilder final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> block;
    int columns = 5;
    int rows = 3;
    int layers = 10;
    engine::Vec3 spacing{1.02f, 1.0f, 1.02f};  ///< World units between block centres.

    static void Describe(engine::Fields<StackBuilder>& fields);

private:
    void OnCreate() override;
};

/// Fires a copy of `ball` from the camera towards the touched point on every tap that is not
/// on a widget.
class BallLauncher final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> ball;
    float speed = 40.f;      ///< Units a second.
    float lifetime = 6.f;    ///< Seconds before a fired ball is removed.

    static void Describe(engine::Fields<BallLauncher>& fields);

private:
    void OnFrame() override;
};

/// Shows or hides `target` when the button on the same object is clicked.
class PanelToggle final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;

    static void Describe(engine::Fields<PanelToggle>& fields);

private:
    void OnStart() override;
};

void RegisterDemoComponents();

}  // namespace pa::app
