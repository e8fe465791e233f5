/*
 * Implements three components for developer scenes: one fills a block tower at creation, one fires
 * balls on taps, and one flips a panel on a button click. Each Describe ties field names to
 * members, and the component then works from those fields. References left unset make the
 * component do nothing. RegisterDemoComponents makes all three known to the engine.
 */
#include "app/dev/DemoComponents.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"

namespace pa::app {

using namespace engine;

void StackBuilder::Describe(Fields<StackBuilder>& fields) {
    fields.Add("block", &StackBuilder::block)
        .Add("columns", &StackBuilder::columns)
        .Add("rows", &StackBuilder::rows)
        .Add("layers", &StackBuilder::layers)
        .Add("spacing", &StackBuilder::spacing);
}

void StackBuilder::OnCreate() {
    if (!block) return;
    // Centres the tower on x and z and lifts the lowest layer by half a block. With 5 columns at
    // 1.02 spacing, x starts at -4 * 1.02 * 0.5 = -2.04 and ends at 2.04.
    Vec3 origin{-(columns - 1) * spacing.x * 0.5f, spacing.y * 0.5f, -(rows - 1) * spacing.z * 0.5f};
    // The defaults make 10 * 3 * 5 = 150 copies; a count of zero or less makes none.
    for (int layer = 0; layer < layers; ++layer) {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                Vec3 local = origin + Vec3{column * spacing.x, layer * spacing.y, row * spacing.z};
                Ref<SceneObject> copy = Instantiate(*block, ObjectRef());
                copy->SetLocalPosition(local);
                copy->SetName("Block");
            }
        }
    }
}

void BallLauncher::Describe(Fields<BallLauncher>& fields) {
    fields.Add("ball", &BallLauncher::ball).Add("speed", &BallLauncher::speed).Add("lifetime", &BallLauncher::lifetime);
}

void BallLauncher::OnFrame() {
    if (!ball || !Input::GetMouseButtonDown(0) || EventSystem::IsPointerOverWidget(0)) return;
    Camera* camera = Camera::Main();
    if (!camera) return;
    engine::Ray ray = camera->ScreenPointToRay(Input::MousePosition());
    // The ball starts two units along the ray, clear of the camera's own position.
    Ref<SceneObject> shot = Instantiate(*ball, ray.origin + ray.direction * 2.f, Quat{1, 0, 0, 0});
    if (auto* body = shot->GetComponent<RigidBody>()) body->SetVelocity(ray.direction * speed);
    // Removal is scheduled whether or not the copy has a RigidBody, so balls do not pile up in the
    // scene.
    Destroy(*shot, lifetime);
}

void PanelToggle::Describe(Fields<PanelToggle>& fields) { fields.Add("target", &PanelToggle::target); }

void PanelToggle::OnStart() {
    if (auto* button = GetComponent<Button>()) {
        button->onClick.Add(*this, [this] {
            // The target is looked up at click time, so one that is unset then is skipped.
            if (target) target->SetActive(!target->ActiveSelf());
        });
    }
}

void RegisterDemoComponents() {
    Components::Register<StackBuilder>();
    Components::Register<BallLauncher>();
    Components::Register<PanelToggle>();
}

}  // namespace pa::app
