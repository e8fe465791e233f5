// Physics as games lean on it: triggers see everything, callbacks may destroy, stacks stand,
// fast balls do not tunnel and rays ignore the collider they start in.

#include "support/EngineFixture.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Modules.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace engine;

namespace {

/// Counts the overlap and contact callbacks its object receives, by the other's name.
class PhysicsJournal final : public Component {
public:
    // Starts at zero, so looking up a name that never called back gives zeros. The lookup with []
    // also adds that name to the map, so an emptiness check has to look at a map not yet indexed.
    struct Counts {
        int begin = 0, stay = 0, end = 0;
    };
    // Keyed by the other's name only: objects that share a name share one entry, as the 3000 props
    // do, and a body that touches one object with two colliders counts it twice.
    std::map<std::string, Counts> overlaps, contacts;
    bool destroyOtherOnContact = false;
    bool throwOnContact = false;

    void OnOverlapBegin(Collider& other) override { ++overlaps[other.Name()].begin; }
    void OnOverlapStay(Collider& other) override { ++overlaps[other.Name()].stay; }
    void OnOverlapEnd(Collider& other) override { ++overlaps[other.Name()].end; }
    // Counts first, then throws, then destroys. A throwing hook is therefore still counted, and
    // with both flags set nothing is destroyed.
    void OnContactBegin(const Contact& contact) override {
        ++contacts[contact.other->Name()].begin;
        if (throwOnContact) throw std::runtime_error("hook failed");
        if (destroyOtherOnContact) Destroy(*contact.otherObject);
    }
    void OnContactStay(const Contact& contact) override { ++contacts[contact.other->Name()].stay; }
    void OnContactEnd(const Contact& contact) override { ++contacts[contact.other->Name()].end; }
};

/// Spends `milliseconds` of our own time in every overlap-stay callback.
class SlowListener final : public Component {
public:
    double milliseconds = 4.0;
    void OnOverlapStay(Collider&) override {
        auto until = std::chrono::steady_clock::now() +
                     std::chrono::duration<double, std::milli>(milliseconds);
        while (std::chrono::steady_clock::now() < until) {
        }
    }
};

class PhysicsTest : public pa::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartEngine();
        // Brings gravity and the ignored layer pairs back to their defaults, since both are global
        // settings that tests here change.
        modules::PhysicsReset();
    }

    // Unless the caller adds a RigidBody, the box is a static collider. The object outlives the
    // Ref that Create returns, and the returned reference is good until the object is destroyed.
    SceneObject& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
        SceneObject& object = *SceneObject::Create(name);
        object.SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;  // Fields set after adding count: shapes are built at the sync.
        return object;
    }

    SceneObject& Ball(const std::string& name, Vec3 position, float radius, float mass) {
        SceneObject& object = *SceneObject::Create(name);
        object.SetPosition(position);
        object.AddComponent<SphereCollider>().radius = radius;
        object.AddComponent<RigidBody>().mass = mass;
        return object;
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            // Frames of exactly one step keep the counts easy to read.
            host->Step(Time::PhysicsStep);
        }
    }
};

}  // namespace

// The sweeper covers 200 * 0.06 = 12 units, from x = -5 to 7, so it enters and leaves each of the
// four, the last of which stands at 4.
TEST_F(PhysicsTest, MovingTriggerReportsBeginStayEndForEveryKindOfCollider) {
    // One trigger sweeps across a row of things that never move by themselves.
    SceneObject& sweeper = Box("Sweeper", {-5.f, 0.5f, 0.f}, Vec3{1.f}, true);
    auto& journal = sweeper.AddComponent<PhysicsJournal>();
    Box("OtherTrigger", {-2.f, 0.5f, 0.f}, Vec3{1.f}, true);
    Box("StaticBox", {0.f, 0.5f, 0.f}, Vec3{1.f});
    SceneObject& resting = Box("RestingBody", {2.f, 0.5f, 0.f}, Vec3{1.f});
    resting.AddComponent<RigidBody>().startAsleep = true;
    // There is no ground in this test, so with gravity on the body would drop out of the sweeper's
    // way if something woke it.
    resting.GetComponent<RigidBody>()->useGravity = false;
    SceneObject& kinematic = Box("KinematicBody", {4.f, 0.5f, 0.f}, Vec3{1.f});
    kinematic.AddComponent<RigidBody>().isKinematic = true;
    auto& otherJournal = FindObject("OtherTrigger")->AddComponent<PhysicsJournal>();

    for (int i = 0; i < 200; ++i) {
        sweeper.Translate({0.06f, 0.f, 0.f}, true);
        Steps(1);
    }

    for (const char* name : {"OtherTrigger", "StaticBox", "RestingBody", "KinematicBody"}) {
        SCOPED_TRACE(name);
        const auto& counts = journal.overlaps[name];
        EXPECT_EQ(counts.begin, 1);
        EXPECT_EQ(counts.end, 1);
        // Two unit boxes overlap over two units of travel: 33 steps at 0.06 a step. The end
        // comes when the boxes part, not when the broadphase lets go of the pair.
        EXPECT_NEAR(counts.stay, 33, 1);
    }
    EXPECT_EQ(otherJournal.overlaps["Sweeper"].begin, 1);
    EXPECT_EQ(otherJournal.overlaps["Sweeper"].end, 1);
    EXPECT_TRUE(journal.contacts.empty());
}

// Switching off is silent for the listener: it hears no end, but the next enable counts as a fresh
// begin. Code that counts begins against ends must allow for that.
TEST_F(PhysicsTest, SwitchingAColliderOffInsideATriggerSendsNoEnd) {
    SceneObject& zone = Box("Zone", {0.f, 0.f, 0.f}, Vec3{2.f}, true);
    auto& journal = zone.AddComponent<PhysicsJournal>();
    SceneObject& coin = Box("Coin", {0.f, 0.f, 0.f}, Vec3{0.5f});
    Steps(3);
    ASSERT_EQ(journal.overlaps["Coin"].begin, 1);
    coin.GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(3);
    EXPECT_EQ(journal.overlaps["Coin"].end, 0);
    int stays = journal.overlaps["Coin"].stay;
    coin.GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(journal.overlaps["Coin"].begin, 2);
    EXPECT_GE(journal.overlaps["Coin"].stay, stays);
}

// The scale grows from 1 to 4.9 in 40 steps. Near is inside from the first, which gives one begin
// and 39 stays, so resizing may not restart an overlap. Far begins at x = 1.9, reached when half
// the size is 1.9, at scale 3.8.
TEST_F(PhysicsTest, AGrowingTriggerKeepsWhatItHoldsAndReachesFurther) {
    SceneObject& hole = Box("Hole", {0.f, 0.f, 0.f}, Vec3{1.f}, true);
    auto& journal = hole.AddComponent<PhysicsJournal>();
    Box("Near", {0.f, 0.f, 0.f}, Vec3{0.2f});
    Box("Far", {2.f, 0.f, 0.f}, Vec3{0.2f});
    for (int i = 0; i < 40; ++i) {
        hole.SetLocalScale(Vec3{1.f + 0.1f * float(i)});
        Steps(1);
    }
    EXPECT_EQ(journal.overlaps["Near"].begin, 1);
    EXPECT_EQ(journal.overlaps["Near"].stay, 39);
    EXPECT_EQ(journal.overlaps["Far"].begin, 1);
    EXPECT_EQ(journal.overlaps["Far"].end, 0);
}

TEST_F(PhysicsTest, DestroyingTheOtherObjectInsideAContactCallbackIsSafe) {
    Box("Ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    SceneObject& crusher = Box("Crusher", {0.f, 0.5f, 0.f}, Vec3{1.f});
    auto& journal = crusher.AddComponent<PhysicsJournal>();
    journal.destroyOtherOnContact = true;
    // The ball's own hook fails: only that call ends, and the ball still goes.
    SceneObject& ball = Ball("Ball", {0.f, 3.f, 0.f}, 0.5f, 1.f);
    ball.AddComponent<PhysicsJournal>().throwOnContact = true;
    // Tests false once the ball is gone. The plain reference must not be used after the steps.
    Ref<SceneObject> ballRef(&ball);

    // The failing hook is meant to log one error. It is kept off the output but still counted, as
    // the check for 1 shows.
    Log::SetEcho(false);
    Steps(100);
    Log::SetEcho(true);

    EXPECT_EQ(journal.contacts["Ball"].begin, 1);
    EXPECT_FALSE(ballRef);
    EXPECT_EQ(Log::ErrorCount(), 1);
    Log::ResetErrorCount();
    // A resting ball would have its centre at y = 1.5 and be hit first, so hitting the crusher
    // shows that the ball's collider has left the physics world as well.
    auto hit = Physics::Raycast({{0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &crusher);
}

TEST_F(PhysicsTest, StackOf150BlocksStandsForTenSecondsAndFallsWhenABallHitsIt) {
    Box("Ground", {0.f, -0.5f, 0.f}, {60.f, 1.f, 60.f});
    std::vector<SceneObject*> blocks;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 15; ++column) {
            float x = float(column) - 7.f;
            SceneObject& block =
                Box("Block", {x, 0.25f + 0.5f * float(row), 0.f}, {1.f, 0.5f, 1.f});
            auto& body = block.AddComponent<RigidBody>();
            body.mass = 1.f;  // Spawned awake: the harder case.
            blocks.push_back(&block);
        }
    }
    std::vector<Vec3> start;
    for (SceneObject* block : blocks)
        start.push_back(block->Position());

    auto begin = std::chrono::steady_clock::now();
    Steps(500);
    double msPerStep =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
            .count() /
        500.0;
    std::printf("150 blocks standing: %.3f ms a step\n", msPerStep);
    // The largest distance any one block has moved from where it was spawned, so a single slipping
    // block is enough to fail.
    float drift = 0.f;
    for (size_t i = 0; i < blocks.size(); ++i)
        drift = std::max(drift, glm::length(blocks[i]->Position() - start[i]));
    EXPECT_LT(drift, 0.02f);

    SceneObject& ball = Ball("CannonBall", {-30.f, 2.f, 0.f}, 0.6f, 30.f);
    auto& body = *ball.GetComponent<RigidBody>();
    // At 60 units a second the ball covers 1.2 units a step, more than the width of a block, and
    // reaches the wall's side at x = -7.5 after about 19 steps.
    body.continuous = true;
    body.useGravity = false;
    body.SetVelocity({60.f, 0.f, 0.f});
    Steps(150);
    int moved = 0;
    // Each comparison adds 0 or 1. 0.3 is fifteen times the drift allowed while standing, so
    // settling cannot pass for a hit.
    for (size_t i = 0; i < blocks.size(); ++i)
        moved += glm::length(blocks[i]->Position() - start[i]) > 0.3f;
    EXPECT_GT(moved, 20);
}

TEST_F(PhysicsTest, VeryFastSphereDoesNotTunnelThroughAThinBox) {
    Box("Wall", {0.f, 0.f, 10.f}, {4.f, 4.f, 0.1f});
    SceneObject& ball = Ball("Ball", {0.f, 0.f, 0.f}, 0.2f, 1.f);
    auto& body = *ball.GetComponent<RigidBody>();
    body.continuous = true;
    body.useGravity = false;
    body.SetVelocity({0.f, 0.f, 500.f});  // 10 units a step
    Steps(20);
    EXPECT_LT(ball.Position().z, 10.f);
}

TEST_F(PhysicsTest, RayFromInsideAColliderIgnoresItAndSkipsTriggersUnlessAsked) {
    Box("Start", {0.f, 0.f, 0.f}, Vec3{2.f});
    Box("Zone", {0.f, 0.f, 4.f}, Vec3{1.f}, true);
    SceneObject& target = Box("Target", {0.f, 0.f, 8.f}, Vec3{1.f});
    Ray ray{{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}};

    auto hit = Physics::Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &target);
    // The target's near face is at 8 - 0.5 = 7.5, and its normal looks back along the ray.
    EXPECT_NEAR(hit->distance, 7.5f, 0.02f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);

    auto withTriggers = Physics::Raycast(ray, 100.f, Physics::AllLayers, true);
    ASSERT_TRUE(withTriggers);
    EXPECT_EQ(withTriggers->object->Name(), "Zone");

    // Queries see a move made this frame, and layer masks filter.
    target.SetPosition({0.f, 0.f, 6.f});
    EXPECT_NEAR(Physics::Raycast(ray)->distance, 5.5f, 0.02f);
    target.SetLayer(8);
    // The mask has bit 8 cleared. That leaves the box around the start and the trigger, neither of
    // which this ray reports, so the result is empty.
    EXPECT_FALSE(Physics::Raycast(ray, 100.f, ~(1u << 8)));
    EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 6.f}, 0.2f).size(), 1u);
}

TEST_F(PhysicsTest, AFilteredOverlapFindsWhatTheFullOneFindsAndKeeps) {
    // A row of boxes, triggers among them, one on a masked layer, and a body of two colliders
    // of which one is wanted: the filter may skip whole owners only when none of theirs is kept.
    for (int i = 0; i < 12; ++i) {
        // Keep goes to 0, 3, 6 and 9; triggers are 1, 5 and 9; 6 sits on the masked layer. So each
        // reason to leave a box out also meets one that the filter wants.
        SceneObject& box = Box((i % 3 == 0 ? "Keep" : "Skip") + std::to_string(i), {float(i) * 1.5f, 0.f, 0.f},
                               Vec3{1.f}, i % 4 == 1);
        if (i == 6) box.SetLayer(8);
    }
    // The body's own sphere fails the filter and its child's passes. A search that dropped the
    // owner because of the first would lose the second.
    SceneObject& body = Ball("SkipBody", {3.f, 2.f, 0.f}, 0.6f, 1.f);
    auto& wantedPart = SceneObject::Create("KeepPart", &body)->AddComponent<SphereCollider>();
    wantedPart.radius = 0.5f;
    wantedPart.Object().SetLocalPosition({0.5f, 0.f, 0.f});
    auto keep = [](const Collider& collider) { return collider.Object().Name().starts_with("Keep"); };
    // Radius 4 reaches to x = 6. Radius 9 would take in Keep6 at x = 9, but its layer is masked.
    // Radius 30 covers the whole row, and Keep9 drops out as a trigger.
    for (auto [radius, mask, triggers] : {std::tuple{4.f, Physics::AllLayers, true}, {9.f, ~(1u << 8), true},
                                          {30.f, Physics::AllLayers, false}}) {
        SCOPED_TRACE(radius);
        std::vector<Collider*> expected;
        for (Collider* collider : Physics::OverlapSphere({2.f, 0.f, 0.f}, radius, mask, triggers))
            if (keep(*collider)) expected.push_back(collider);
        EXPECT_FALSE(expected.empty());
        // The vectors are compared element by element, so the filtered query must also return its
        // finds in the same order.
        EXPECT_EQ(Physics::OverlapSphere({2.f, 0.f, 0.f}, radius, keep, mask, triggers), expected);
    }
}

TEST_F(PhysicsTest, ARayStartingInsideAnyKindOfColliderPassesOutOfIt) {
    Box("Target", {0.f, 0.f, 8.f}, Vec3{1.f});
    Ray ray{{0.1f, 0.2f, 0.1f}, {0.f, 0.f, 1.f}};
    // Adds one kind of collider and returns it by its base type. Kind 3 falls to the default, the
    // convex one, which is given a mesh; the other three keep their default dimensions.
    auto add = [](SceneObject& object, int kind) -> Collider& {
        switch (kind) {
            case 0:
                return object.AddComponent<SphereCollider>();
            case 1:
                return object.AddComponent<CapsuleCollider>();
            case 2:
                return object.AddComponent<CylinderCollider>();
            default: {
                auto& convex = object.AddComponent<ConvexCollider>();
                convex.mesh = Mesh::Cube(Vec3{1.5f});
                return convex;
            }
        }
    };
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        SceneObject& start = *SceneObject::Create("Start");
        start.SetLocalScale({1.f, 1.f, 1.5f});
        add(start, kind);
        auto hit = Physics::Raycast(ray);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->Name(), "Target");
        // From outside, the same collider is hit.
        auto outside = Physics::Raycast({{0.1f, 0.2f, -3.f}, {0.f, 0.f, 1.f}});
        ASSERT_TRUE(outside);
        EXPECT_EQ(outside->object, &start);
        // Gone at once rather than later: the next turn puts another Start in the same place and
        // casts without a step in between.
        DestroyImmediate(start);
    }
}

TEST_F(PhysicsTest, MovingTriggersAmongThreeThousandRestingPropsReportTheirOverlaps) {
    // Props rest as static colliders until a game gives them a body; a few sleeping bodies
    // lie among them.
    Box("Ground", {0.f, -0.5f, 0.f}, {400.f, 1.f, 400.f});
    for (int i = 0; i < 3000; ++i) {
        SceneObject& prop =
            Box("Prop", {float(i % 60) * 2.f - 60.f, 0.5f, float(i / 60) * 2.f - 50.f}, Vec3{1.f});
        if (i % 100 == 0) prop.AddComponent<RigidBody>().startAsleep = true;
    }
    std::vector<SceneObject*> triggers;
    for (int i = 0; i < 10; ++i)
        triggers.push_back(&Box("Hole", {float(i) * 10.f - 50.f, 0.5f, -60.f}, Vec3{1.5f}, true));
    // The first trigger moves along x = -50, in line with one column of props two units apart.
    // From z = -60 it travels 500 * 0.2 = 100 units, over 46 rows, so more than 10 begins is a
    // loose bound.
    auto& journal = triggers.front()->AddComponent<PhysicsJournal>();
    Steps(5);
    constexpr int steps = 500;
    for (int i = 0; i < steps; ++i) {
        for (SceneObject* trigger : triggers)
            trigger->Translate({0.f, 0.f, 0.2f}, true);
        modules::PhysicsStep();
    }
    EXPECT_GT(journal.overlaps["Prop"].begin, 10);
}

TEST_F(PhysicsTest, WhatRunsBesideAStepUsesPhysicsOnlyOnceTheStepIsDone) {
    // A draw runs beside the simulation; a game hook in it that touches a body waits for the
    // step instead of writing into it halfway.
    SceneObject& ball = Ball("Ball", {0.f, 10.f, 0.f}, 0.5f, 1.f);
    auto& body = *ball.GetComponent<RigidBody>();
    Steps(2);
    for (int i = 0; i < 20; ++i) {
        // The ball is already falling after two steps. If the set took effect halfway through,
        // gravity would leave something in y; the exact comparison allows none.
        modules::PhysicsStep([&] { body.SetVelocity({5.f, 0.f, 0.f}); });
        EXPECT_EQ(body.Velocity(), (Vec3{5.f, 0.f, 0.f})) << "no gravity after the set, step " << i;
    }
}

TEST_F(PhysicsTest, StillKinematicsAndTriggersSleepYetHoldWhatTheyTouchAndWakeWhenMoved) {
    // The arena's kind of prop: a kinematic body with a trigger box, inside a trigger that
    // stands still.
    SceneObject& hole = Box("Hole", {0.f, 0.5f, 0.f}, Vec3{2.f}, true);
    auto& journal = hole.AddComponent<PhysicsJournal>();
    SceneObject& prop = Box("Prop", {0.5f, 0.5f, 0.f}, Vec3{0.5f}, true);
    prop.AddComponent<RigidBody>().isKinematic = true;
    // A kinematic table with a block resting on it.
    SceneObject& table = Box("Table", {10.f, 0.f, 0.f}, {4.f, 1.f, 4.f});
    auto& lift = table.AddComponent<RigidBody>();
    lift.isKinematic = true;
    SceneObject& block = Box("Block", {10.f, 1.f, 0.f}, Vec3{1.f});
    block.AddComponent<RigidBody>();

    Steps(250);  // Long enough for everything to fall asleep.
    ASSERT_TRUE(block.GetComponent<RigidBody>()->IsSleeping());
    EXPECT_EQ(journal.overlaps["Prop"].begin, 1);
    // The first of the 250 steps is the begin and the other 249 are stays, so a sleeping pair
    // still reports once a step.
    EXPECT_EQ(journal.overlaps["Prop"].stay, 249);
    EXPECT_EQ(journal.overlaps["Prop"].end, 0);

    // Something new inside the sleeping trigger is seen; a moved prop leaves it.
    Box("Coin", {-0.5f, 0.5f, 0.f}, Vec3{0.3f});
    prop.SetPosition({5.f, 0.5f, 0.f});
    // The sleeping table lifts the sleeping block rather than passing through it.
    for (int i = 0; i < 50; ++i) {
        // Each turn adds 0.02 to where the table has got to, 1 unit over 50 steps. The block has
        // to rise from 1 to 2 with it.
        lift.MovePosition(table.Position() + Vec3{0.f, 0.02f, 0.f});
        Steps(1);
    }
    EXPECT_EQ(journal.overlaps["Coin"].begin, 1);
    EXPECT_EQ(journal.overlaps["Prop"].end, 1);
    EXPECT_NEAR(table.Position().y, 1.f, 1e-3f);
    EXPECT_NEAR(block.Position().y, 2.f, 0.05f);
}

TEST_F(PhysicsTest, ABodyOwnsTheCollidersOfItsChildrenAndHearsTheirContacts) {
    Box("Ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    // A dumbbell: the body on the parent, two scaled balls on children.
    SceneObject& dumbbell = *SceneObject::Create("Dumbbell");
    dumbbell.SetPosition({0.f, 3.f, 0.f});
    dumbbell.SetLocalScale(Vec3{2.f});
    // The parent's scale of 2 puts the ends at x = -2 and 2 and doubles their radius to 0.5.
    for (float side : {-1.f, 1.f}) {
        SceneObject& end = *SceneObject::Create("End", &dumbbell);
        end.SetLocalPosition({side, 0.f, 0.f});
        end.AddComponent<SphereCollider>().radius = 0.25f;
    }
    dumbbell.AddComponent<RigidBody>().mass = 2.f;
    auto& journal = dumbbell.AddComponent<PhysicsJournal>();

    Steps(150);

    // Radius 0.25 at scale 2 rests its centre 0.5 above the ground, level and still.
    EXPECT_NEAR(dumbbell.Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(dumbbell.Position().x, 0.f, 0.05f);
    EXPECT_NEAR(dumbbell.Child(0).Position().y, dumbbell.Child(1).Position().y, 0.03f);
    EXPECT_EQ(journal.contacts["Ground"].begin, 2);  // One for each end.
    EXPECT_GT(journal.contacts["Ground"].stay, 0);
}

TEST_F(PhysicsTest, ForcesQueueUntilTheStepDragDividesVelocityAndKinematicMovesPush) {
    Physics::SetGravity({0.f, 0.f, 0.f});
    SceneObject& puck = Ball("Puck", {0.f, 0.f, 0.f}, 0.5f, 2.f);
    auto& body = *puck.GetComponent<RigidBody>();
    body.drag = 5.f;
    body.AddForce({0.f, 0.f, 10.f}, ForceMode::Impulse);  // 5 m/s on a 2 kg puck
    body.SetVelocity({1.f, 0.f, 0.f});                    // does not clear the impulse
    EXPECT_EQ(body.Velocity(), Vec3(1.f, 0.f, 0.f));
    Steps(1);
    // The divisor is 1 + 5 * 0.02 = 1.1, so x falls from 1 to about 0.909. z is the full 10 / 2 =
    // 5, which means drag is applied before the impulse is added.
    float drag = 1.f + 5.f * Time::PhysicsStep;
    EXPECT_NEAR(body.Velocity().x, 1.f / drag, 1e-4f);
    EXPECT_NEAR(body.Velocity().z, 5.f, 1e-4f);
    body.SetVelocity({0.f, 0.f, 0.f});
    body.drag = 0.f;

    // A kinematic paddle moved by MovePosition carries the puck along.
    SceneObject& paddle = Box("Paddle", {-2.f, 0.f, 0.f}, {1.f, 2.f, 2.f});
    auto& paddleBody = paddle.AddComponent<RigidBody>();
    paddleBody.isKinematic = true;
    Steps(1);
    for (int i = 0; i < 50; ++i) {
        paddleBody.MovePosition(paddle.Position() + Vec3{0.06f, 0.f, 0.f});
        Steps(1);
    }
    EXPECT_NEAR(paddle.Position().x, 1.f, 1e-3f);
    // The paddle has moved 50 * 0.06 = 3 units, from -2 to 1, with its front face at 1.5. A puck
    // it had passed through would still be near x = 0.
    EXPECT_GT(puck.Position().x, 1.4f);
    Physics::SetGravity(Physics::DefaultGravity);
}

TEST_F(PhysicsTest, SleepingBlocksFallWhenTheirSupportIsSwitchedOffOrDestroyed) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        SceneObject& support = Box("Support", {0.f, 0.5f, 0.f}, Vec3{1.f});
        SceneObject& block = Box("Block", {0.f, 1.5f, 0.f}, Vec3{1.f});
        block.AddComponent<RigidBody>().startAsleep = true;
        Steps(10);
        ASSERT_TRUE(block.GetComponent<RigidBody>()->IsSleeping());
        ASSERT_NEAR(block.Position().y, 1.5f, 1e-4f);
        if (destroy) {
            Destroy(support);
        } else {
            support.SetActive(false);
        }
        Steps(25);
        // The block has to fall more than 1 unit in half a second, with no ground below. Still
        // asleep, it would hang at 1.5.
        EXPECT_LT(block.Position().y, 0.5f);
        DestroyImmediate(block);
        // A support that was switched off still exists and would share its place with the next
        // turn's; a destroyed one is already gone.
        if (!destroy) DestroyImmediate(support);
    }
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOtherAndPhysicsResetRestoresThem) {
    Box("Ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    SceneObject& ghost = Ball("Ghost", {0.f, 1.f, 0.f}, 0.5f, 1.f);
    ghost.SetLayer(8);
    Physics::IgnoreLayerCollision(0, 8);
    // Asked with the layers the other way round, since ignoring a pair has to work in both
    // directions.
    EXPECT_FALSE(Physics::LayersCollide(8, 0));
    Steps(50);
    EXPECT_LT(ghost.Position().y, -1.f);

    // The reset restores settings but leaves the scene's objects in place: ghost and ground are
    // used again below.
    modules::PhysicsReset();
    EXPECT_TRUE(Physics::LayersCollide(8, 0));
    EXPECT_EQ(Physics::Gravity(), Physics::DefaultGravity);
    ghost.SetPosition({0.f, 1.f, 0.f});
    // Clears the speed gained in the fall, so the second drop starts from rest.
    ghost.GetComponent<RigidBody>()->SetVelocity(Vec3{0.f});
    Steps(50);
    EXPECT_NEAR(ghost.Position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, ExplosionsFallOffWithDistanceAndLiftWithTheUpwardModifier) {
    // Without gravity, any speed the crates have comes from the blast, and the crate outside it
    // can be compared with exact zero.
    Physics::SetGravity(Vec3{0.f});
    std::vector<SceneObject*> crates;
    for (float x : {1.f, 3.f, 6.f}) {
        SceneObject& crate = Box("Crate", {x, 0.f, 0.f}, Vec3{0.5f});
        crate.AddComponent<RigidBody>();
        crates.push_back(&crate);
    }
    Steps(1);
    // Radius 5 from the origin takes in the crates at x = 1 and 3 and leaves out the one at 6. The
    // pushes are queued, and the step after the loop turns them into velocity.
    for (SceneObject* crate : crates)
        crate->GetComponent<RigidBody>()->AddExplosionForce(10.f, Vec3{0.f}, 5.f, 1.f,
                                                            ForceMode::Impulse);
    Steps(1);
    Vec3 near = crates[0]->GetComponent<RigidBody>()->Velocity();
    Vec3 far = crates[1]->GetComponent<RigidBody>()->Velocity();
    Vec3 outside = crates[2]->GetComponent<RigidBody>()->Velocity();
    EXPECT_GT(near.x, far.x);
    EXPECT_GT(far.x, 0.f);
    EXPECT_GT(near.y, 0.f);  // The centre sank by one unit, so the push lifts.
    EXPECT_EQ(outside, Vec3{0.f});
    Physics::SetGravity(Physics::DefaultGravity);
}

TEST_F(PhysicsTest, TimeSpentInCallbacksCountsAsOurOwnNotBullets) {
    SceneObject& zone = Box("Zone", {0.f, 0.5f, 0.f}, Vec3{2.f}, true);
    zone.AddComponent<SlowListener>();
    Box("Crate", {0.f, 0.5f, 0.f}, Vec3{1.f});
    // Crate and zone overlap from the start. The first step brings the begin, so the last one,
    // whose frame is read below, holds a stay with its 4 ms.
    Steps(3);
    const FrameTiming& timing = host->LastTiming();
    EXPECT_GE(timing.ownMs, 4.0);
    EXPECT_LT(timing.physicsMs, 4.0) << "bench's Bullet share is the simulation alone";
}

TEST_F(PhysicsTest, BlocksOnAMovingParentRideWithItAndDoNotSlideOnTheTableItCarries) {
    // A table top and a tower of blocks, all children of one object that slides or lifts, as a
    // moving table carries what stands on it: the tower must hold still against the top.
    struct Motion {
        const char* name;
        Vec3 slide;         ///< Units a second.
        float turn = 0.f;   ///< Degrees a second about the table's middle.
    };
    for (const Motion& motion : {Motion{"slides", {1.5f, 0.f, 0.f}}, Motion{"lifts", {0.f, 1.5f, 0.f}},
                                 Motion{"turns", {0.f, 0.f, 0.f}, 20.f}}) {
        SCOPED_TRACE(motion.name);
        SceneObject& table = *SceneObject::Create("Table");
        SceneObject& top = *SceneObject::Create("Top", Ref<SceneObject>(&table));
        // The top is 1 high, so its surface lies at local y = 0 and the first block, 2 high,
        // stands on it with its centre at 1.
        top.SetLocalPosition({0.f, -0.5f, 0.f});
        top.AddComponent<BoxCollider>().size = {8.f, 1.f, 8.f};
        std::vector<SceneObject*> tower;
        for (int layer = 0; layer < 3; ++layer) {
            SceneObject& block = *SceneObject::Create("Block", Ref<SceneObject>(&table));
            block.SetLocalPosition({3.f, 1.f + 2.f * float(layer), 0.f});  // flush with the edge
            block.AddComponent<BoxCollider>().size = Vec3{2.f};
            block.AddComponent<RigidBody>().mass = 3.f;
            tower.push_back(&block);
        }
        Steps(50);
        std::vector<Vec3> start;
        for (SceneObject* block : tower) start.push_back(block->LocalPosition());
        for (int step = 0; step < 400; ++step) {
            const float sign = (step / 100) % 2 == 0 ? 1.f : -1.f;  // turns back every 2 s
            // Steps 0 to 99 go forward, 100 to 199 back, and so on: 1.5 units a second for 2 s is
            // 3 units out and 3 back.
            table.Translate(motion.slide * (sign * Time::PhysicsStep), true);
            // The turn does not use the sign. It goes on one way, 20 degrees a second for 8 s, 160
            // in all.
            if (motion.turn != 0.f) table.RotateAround(table.Position(), table.Up(), motion.turn * Time::PhysicsStep);
            Steps(1);
        }
        for (size_t i = 0; i < tower.size(); ++i) {
            EXPECT_EQ(tower[i]->Parent(), &table);
            // Compared in the parent's space, where its own motion cancels out and only sliding on
            // the table is left.
            EXPECT_LT(glm::length(tower[i]->LocalPosition() - start[i]), 0.1f) << "block " << i;
        }
        DestroyImmediate(table);
    }
}
