// The small components that nothing in the games calls, each in a fixture of its own.

#include "brick_block/block/BlockEffects.h"
#include "brick_block/block/CubeCol.h"
#include "brick_block/brick/BrickGameCol.h"
#include "brick_block/brick/PieceDrag.h"
#include "drive/Driver.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace engine;
namespace bb = pa::brick_block;

// Each test starts its own driver, which must exist before any object is created, hangs one
// component on a fresh object, steps frames or seconds and reads the object's state back. An
// almost bare scene keeps other behaviour out of the measurement; the one test that needs a real
// brick level swaps the scene name in these options first. The data folder carries the process id,
// so test processes running side by side keep apart.
pa::app::Options Empty() {
    pa::app::Options options;
    options.scene = "BenchEmpty";
    options.seed = 3;
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("pa-effects-" + std::to_string(::getpid())))
            .string();
    return options;
}

TEST(BlockEffectsTest, TheLayerFlashHidesAfterEightTenthsAndAShowingAgainKeepsTheFirstTimer) {
    pa::drive::Driver driver(Empty());
    Ref<SceneObject> flash = SceneObject::Create("exp_big");
    // Hidden before the component goes on, so the first showing is the SetActive(true) below and
    // the time counts from there.
    flash->SetActive(false);
    flash->AddComponent<bb::ExpBigCol>();
    flash->SetActive(true);
    driver.Seconds(0.5);
    // Shown again at 0.5 s. The check comes at 0.85 s, past 0.8 s from the first showing but only
    // 0.35 s from this one, so a restarted timer would still leave the flash visible.
    flash->SetActive(true);
    driver.Seconds(0.35);
    EXPECT_FALSE(flash->ActiveSelf());
}

TEST(BlockEffectsTest, TheScoreTextRisesAndGrowsThenGoesAndStandsStillWhilePaused) {
    pa::drive::Driver driver(Empty());
    Ref<SceneObject> text = SceneObject::Create("score");
    text->AddComponent<bb::scoreTxtCtrl>();
    driver.Seconds(0.25);
    EXPECT_NEAR(text->LocalScale().x, 0.75f, 0.06f);
    // At 650 units a second, a quarter second gives 162.5. One frame at 60 a second is about 10.8
    // units, so the tolerance of 15 allows for one frame of slack.
    EXPECT_NEAR(text->Position().y, 650.f * 0.25f, 15.f);
    Time::SetTimeScale(0.f);
    const Vec3 held = text->Position();
    // This pause is as long as the text's whole life; if it counted, the text would be gone before
    // the next check.
    driver.Seconds(0.5);
    EXPECT_EQ(text->Position(), held);
    Time::SetTimeScale(1.f);
    // Game time is now about 0.25 + 0.4 = 0.65 s, past the half second.
    driver.Seconds(0.4);
    EXPECT_FALSE(text) << "gone half a second of game time after it appeared";
}

TEST(BlockEffectsTest, WhatLeavesTheRecyclingVolumeIsHiddenNotDestroyed) {
    pa::drive::Driver driver(Empty());
    Ref<SceneObject> volume = SceneObject::Create("recycle");
    auto& box = volume->AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = Vec3(2.f);
    volume->AddComponent<bb::RecycleTrigger>();
    Ref<SceneObject> block = SceneObject::Create("block");
    block->AddComponent<BoxCollider>();
    auto& body = block->AddComponent<RigidBody>();
    // Kinematic, so gravity cannot carry the block out; only the SetPosition below does.
    body.isKinematic = true;
    // The overlap has to be registered first, or there would be nothing to leave.
    driver.Frames(3);
    block->SetPosition({10.f, 0.f, 0.f});
    driver.Frames(3);
    ASSERT_TRUE(block);
    EXPECT_FALSE(block->ActiveSelf());
}

TEST(BlockEffectsTest, TheBackKeyQuitsAtOnceOnThePhone) {
    pa::drive::Driver driver(Empty());
    ASSERT_EQ(Application::Platform(), RuntimePlatform::Android);
    Ref<SceneObject> exit = SceneObject::Create("exit");
    exit->AddComponent<bb::ExitGame>();
    // Two frames without a key show that the component does not quit by itself.
    driver.Frames(2);
    EXPECT_FALSE(Application::QuitRequested());
    ASSERT_TRUE(driver.Run("key escape").ok);
    EXPECT_TRUE(Application::QuitRequested());
}

TEST(BlockEffectsTest, TheMarkersOfTheLastStepCanBeShownByTheScene) {
    pa::drive::Driver driver(Empty());
    Ref<SceneObject> tips = SceneObject::Create("tips");
    for (int i = 0; i < 4; ++i)
        SceneObject::Create("tip", tips)->SetActive(false);
    auto& col = tips->AddComponent<bb::CubeTipsCol>();
    col.count = 2;
    col.ActiveTips();
    EXPECT_TRUE(tips->Child(0).ActiveSelf());
    EXPECT_TRUE(tips->Child(1).ActiveSelf());
    EXPECT_FALSE(tips->Child(2).ActiveSelf());
}

TEST(BlockEffectsTest, DestroyLevelRemovesEveryPieceOfTheBrickLevel) {
    pa::app::Options options = Empty();
    options.scene = "BrickWorld1";
    pa::drive::Driver driver(options);
    driver.Frames(2);
    // Without pieces at the start, the empty list at the end would prove nothing.
    ASSERT_FALSE(FindAllWithTag("childrens").empty());
    FindObjectOfType<bb::BrickGameCol>()->DestroyLevel();
    driver.Frames(2);
    EXPECT_TRUE(FindAllWithTag("childrens").empty());
}

TEST(BlockEffectsTest, AWorldObjectFollowsTheFingerOnItsChosenAxesAndIsKinematicOnlyWhileHeld) {
    pa::drive::Driver driver(Empty());
    Ref<SceneObject> crate = SceneObject::Create("crate");
    crate->AddComponent<BoxCollider>().size = Vec3(4.f);
    auto& body = crate->AddComponent<RigidBody>();
    // With gravity off, a change of position can come only from the drag.
    body.useGravity = false;
    auto& drag = crate->AddComponent<bb::PieceDrag>();
    drag.dragY = false;
    drag.dragZ = false;
    int ended = 0;
    drag.onDragEnded.Add(drag, [&](const GestureInfo&) { ++ended; });
    driver.Frames(2);
    const Vec3 screen = Camera::Main()->WorldToScreenPoint(crate->Position());
    const Vec2 at(screen.x, screen.y);

    // A press beside the crate and a drag from there leave it alone.
    Input::InjectPointerDown(0, at + Vec2(300.f, 0.f));
    driver.Frames(2);
    Input::InjectPointerMove(0, at + Vec2(400.f, 0.f));
    driver.Frames(2);
    Input::InjectPointerUp(0, at + Vec2(400.f, 0.f));
    driver.Frames(2);
    EXPECT_EQ(crate->Position(), Vec3(0.f));

    Input::InjectPointerDown(0, at);
    driver.Frames(2);
    // The finger moves on both screen axes, so y staying at exactly 0 shows that the switched-off
    // axis is ignored.
    Input::InjectPointerMove(0, at + Vec2(120.f, 80.f));
    driver.Frames(2);
    EXPECT_TRUE(drag.IsDragging());
    EXPECT_TRUE(body.isKinematic);
    EXPECT_GT(crate->Position().x, 1.f) << "follows the finger to the right";
    EXPECT_EQ(crate->Position().y, 0.f);
    EXPECT_EQ(crate->Position().z, 0.f);
    Input::InjectPointerUp(0, at + Vec2(120.f, 80.f));
    driver.Frames(2);
    EXPECT_FALSE(drag.IsDragging());
    EXPECT_FALSE(body.isKinematic) << "the body's own setting comes back";
    // One, not two: the earlier gesture beside the crate must not have raised the event.
    EXPECT_EQ(ended, 1);
}

}  // namespace
