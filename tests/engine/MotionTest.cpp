// Tweens, sequences, pools, splines and keyframe animation on the engine's frame loop.

#include "support/EngineFixture.h"

#include "engine/assets/Data.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Navigation.h"
#include "engine/motion/Pool.h"
#include "engine/motion/Spline.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Scene.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float Near = 1e-3f;
constexpr float OneFrame = 1.f / 60.f;

// Counts each of the four notifications apart. The pool test puts one on the prefab and one on its
// child, so it can tell whether the whole hierarchy hears both pairs of hooks.
class PoolProbe final : public Component {
public:
    int spawns = 0;
    int despawns = 0;
    int poolSpawns = 0;
    int poolDespawns = 0;
    void OnSpawned() override { ++spawns; }
    void OnDespawned() override { ++despawns; }
    void OnPoolSpawn() override { ++poolSpawns; }
    void OnPoolDespawn() override { ++poolDespawns; }
};

class MotionTest : public pa::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Components::Register<PoolProbe>();
        StartEngine();
    }
    void TearDown() override {
        Pools::DestroyAll();
        EngineFixture::TearDown();
    }
};

TEST_F(MotionTest, ATweenWhoseTargetIsDestroyedIsDroppedWithoutAnError) {
    Ref<SceneObject> coin = SceneObject::Create("Coin");
    bool completed = false;
    // The tween would end at 0.5 s. Its target goes after three frames, about 0.05 s, and the
    // second that follows would let a surviving tween complete and set the flag.
    Tweens::Move(*coin, {0.f, 5.f, 0.f}, 0.5f).OnComplete([&] { completed = true; });
    Frames(3);
    Destroy(*coin);
    const int errors = Log::ErrorCount();
    Seconds(1.0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Log::ErrorCount(), errors);
}

TEST_F(MotionTest,
       OfTwoTweensOnOnePropertyTheNewestWritesLastAndAnErrorInOneCompletionEndsOnlyThat) {
    ExpectErrors();
    Ref<SceneObject> ball = SceneObject::Create("Ball");
    int completions = 0;
    // Halfway through, the older tween alone would give y = 5 and the newer y = -5, so the sign
    // tells which of them wrote last.
    Tweens::LocalMoveY(*ball, 10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
        throw std::runtime_error("the game's own fault");
    });
    Tweens::LocalMoveY(*ball, -10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Seconds(0.5);
    EXPECT_LT(ball->LocalPosition().y, 0.f)
        << "the newer tween overwrites the older one each frame";
    const int errors = Log::ErrorCount();
    Seconds(0.6);
    EXPECT_NEAR(ball->LocalPosition().y, -10.f, Near);
    EXPECT_EQ(completions, 2) << "both advanced to their end";
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
}

TEST_F(MotionTest, ADelayedTweenReadsItsStartValueWhenItsDelayEnds) {
    Ref<SceneObject> lift = SceneObject::Create("Lift");
    // The delay runs from 0 to 1 s and the motion from 1 to 2 s. y is set to 4 at 0.5 s, so the
    // tween covers 4 to 10 and is at 4 + 6 * 0.5 = 7 halfway. A start value read on creation would
    // give 5.
    Tweens::LocalMoveY(*lift, 10.f, 1.f).SetDelay(1.f).SetEase(Ease::Linear);
    Seconds(0.5);
    lift->SetLocalPosition({0.f, 4.f, 0.f});
    Seconds(0.5);
    EXPECT_NEAR(lift->LocalPosition().y, 4.f, 0.2f) << "nothing moves during the delay";
    Seconds(0.5);
    EXPECT_NEAR(lift->LocalPosition().y, 7.f, 0.15f) << "halfway from 4, not from 0";
}

TEST_F(MotionTest, ASequencePlaysAppendedStepsInTurnJoinedOnesTogetherAndCallsAtTheirPlace) {
    Ref<SceneObject> box = SceneObject::Create("Box");
    float calledAt = -1.f;
    bool done = false;
    float clock = 0.f;
    // The timeline: y and scale from 0 to 0.5 s, the interval to 1 s, the callback at 1 s, then x
    // from 0 to 3 until 1.5 s. The x setter reads y afresh each time, so it keeps what the first
    // step left there.
    Sequence()
        .Append(Tweens::LocalMoveY(*box, 1.f, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(*box, 2.f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { calledAt = clock; })
        .Append(Tweens::Float(
                    *box, [&] { return box->LocalPosition().x; },
                    [&](float x) { box->SetLocalPosition({x, box->LocalPosition().y, 0.f}); }, 3.f,
                    0.5f)
                    .SetEase(Ease::Linear))
        .Play()
        .OnComplete([&] { done = true; });
    // Advances whole frames and rounds to the nearest: 0.25 s gives 15 frames. The clock moves
    // before its frame, so a callback reads the time at that frame's end.
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) {
            clock += OneFrame;
            Frames(1);
        }
    };
    run(0.25f);
    EXPECT_NEAR(box->LocalPosition().y, 0.5f, 0.05f);
    EXPECT_NEAR(box->LocalScale().x, 1.5f, 0.05f) << "joined steps run together";
    // Now at 0.75 s, in the middle of the interval: the first step is finished, and the x setter
    // has not run, so x is compared exactly.
    run(0.5f);
    EXPECT_NEAR(box->LocalPosition().y, 1.f, Near);
    EXPECT_EQ(box->LocalPosition().x, 0.f) << "the interval holds the next step back";
    EXPECT_LT(calledAt, 0.f);
    // Now at 1.25 s, half of the last step: x = 1.5, give or take the 0.1 it moves in a frame. The
    // tolerance on the callback's time is a little over one frame too.
    run(0.5f);
    EXPECT_NEAR(calledAt, 1.f, 0.02f);
    EXPECT_NEAR(box->LocalPosition().x, 1.5f, 0.1f);
    run(0.3f);
    EXPECT_NEAR(box->LocalPosition().x, 3.f, Near);
    EXPECT_TRUE(done);
}

TEST_F(MotionTest, APoolNotifiesEveryComponentOnSpawnAndDespawnAndReusesHiddenInstances) {
    Ref<SceneObject> prefab = SceneObject::Create("Coin");
    prefab->AddComponent<PoolProbe>();
    SceneObject::Create("Shine", prefab)->AddComponent<PoolProbe>();
    // Switched off before the pool takes it, so an active coin after Spawn shows that the pool
    // switched it on.
    prefab->SetActive(false);
    Pool& pool = Pools::Get("coins", *prefab);

    Ref<SceneObject> coin = pool.Spawn({1.f, 2.f, 3.f});
    ASSERT_TRUE(coin);
    EXPECT_TRUE(coin->ActiveInHierarchy());
    EXPECT_NEAR(coin->Position().y, 2.f, Near);
    // These pointers are used again after the despawn and the second spawn, which works only
    // because the pool hides and reuses the same instance. They must not be read after the Destroy
    // further down.
    auto probes = coin->GetComponentsInChildren<PoolProbe>(true);
    ASSERT_EQ(probes.size(), 2u);
    for (auto* probe : probes) {
        EXPECT_EQ(probe->spawns, 1);
        EXPECT_EQ(probe->poolSpawns, 1) << "both names of the notification are sent";
    }

    EXPECT_TRUE(Pools::Despawn(*coin, 0.5f));
    Seconds(0.25);
    EXPECT_TRUE(pool.IsSpawned(*coin)) << "a delayed despawn waits";
    Seconds(0.35);
    EXPECT_FALSE(coin->ActiveSelf());
    for (auto* probe : probes) {
        EXPECT_EQ(probe->despawns, 1);
        EXPECT_EQ(probe->poolDespawns, 1);
    }

    Ref<SceneObject> again = pool.Spawn({0.f, 0.f, 0.f});
    EXPECT_EQ(again, coin) << "a hidden instance is taken before a new one is made";
    EXPECT_EQ(probes[1]->spawns, 2);

    Destroy(*again);
    Frames(1);
    EXPECT_EQ(pool.CountSpawned() + pool.CountFree(), 0)
        << "instances destroyed elsewhere are pruned";

    Pool& kept = Pools::Get("kept coins", *prefab, true);
    Ref<SceneObject> keeper = kept.Spawn({0.f, 0.f, 0.f});
    Scenes::Load("Empty");
    Frames(2);
    EXPECT_EQ(Pools::Find("coins"), nullptr) << "a scene's pool dies with it";
    ASSERT_NE(Pools::Find("kept coins"), nullptr);
    EXPECT_TRUE(keeper) << "a kept pool keeps its holder and instances across loads";
    EXPECT_EQ(Pools::Find("kept coins")->CountSpawned(), 1);
}

TEST_F(MotionTest, ASplineThroughAStraightLineMeasuresItAndAFollowerRunsToItsEnd) {
    Ref<SceneObject> track = SceneObject::Create("Track");
    track->SetPosition({2.f, 0.f, 0.f});
    auto& spline = track->AddComponent<Spline>();
    // Gaps of 3 and 7 units, so distance along the line does not follow the point index: distance
    // 6 lies 3 units into the second gap. The points are local, and the track's position adds x =
    // 2.
    spline.points = {{0.f, 0.f, 0.f}, {0.f, 0.f, 3.f}, {0.f, 0.f, 10.f}};
    spline.Rebuild();
    EXPECT_NEAR(spline.Length(), 10.f, Near);
    Vec3 at = spline.PositionAtDistance(6.f);
    EXPECT_NEAR(at.x, 2.f, Near);
    EXPECT_NEAR(at.z, 6.f, Near);
    EXPECT_NEAR(spline.NearestDistance({5.f, 1.f, 7.f}), 7.f, Near);

    Ref<SceneObject> cart = SceneObject::Create("Cart");
    auto& follower = cart->AddComponent<SplineFollower>();
    follower.spline = &spline;
    follower.speed = 5.f;
    follower.offset = {1.f, 0.5f, 0.f};
    int ends = 0;
    follower.onEnd.Add([&] { ++ends; });
    Seconds(1.0);
    EXPECT_NEAR(cart->Position().z, 5.f, 0.1f);
    EXPECT_NEAR(cart->Position().x, 3.f, Near) << "the offset is to the spline's right";
    EXPECT_NEAR(cart->Position().y, 0.5f, Near);
    // 2.5 s at 5 units a second would be 12.5, so the cart has to stop at 10 and report the end
    // just once.
    Seconds(1.5);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(cart->Position().z, 10.f, Near);
}

TEST_F(MotionTest, AnAnimatorSamplesTracksFiresEventsOnceAcrossLoopWrapsAndSwitchesOnTriggers) {
    // Late sits one hundredth of a second before the wrap and Start right after it, so a single
    // frame can cross both and must deliver them in that order.
    WriteAsset("anim/Bob.anim", R"(
length: 1
loop: true
tracks:
  - path: Body
    property: position
    keys:
      - { time: 0, value: [0, 0, 0] }
      - { time: 1, value: [0, 2, 0] }
events:
  - { time: 0, name: Start }
  - { time: 0.99, name: Late }
)");
    WriteAsset("anim/Hop.anim", R"(
loop: false
tracks:
  - { path: Body, property: active, keys: [ { time: 0, value: true }, { time: 0.2, value: false } ] }
events: [ { time: 0.25, name: Landed } ]
)");
    auto bob = Assets::Load<AnimationClip>("anim/Bob");
    auto hop = Assets::Load<AnimationClip>("anim/Hop");
    ASSERT_TRUE(bob && hop);
    EXPECT_FLOAT_EQ(hop->length, 0.25f) << "without a length the last key or event ends the clip";

    Ref<SceneObject> root = SceneObject::Create("Frog");
    Ref<SceneObject> body = SceneObject::Create("Body", root);
    auto& animator = root->AddComponent<Animator>();
    animator.states = {{"Idle", bob, 1.f}, {"Hop", hop, 1.f}};
    // Idle leaves when the jump trigger is set. Hop names no parameter and goes back when its clip
    // ends.
    animator.transitions = {{"Idle", "Hop", "jump", "trigger"},
                            {"Hop", "Idle", "", "true", 0.f, true}};
    std::vector<std::string> events;
    animator.onEvent.Add([&](const std::string& name) { events.push_back(name); });

    Seconds(0.5);
    EXPECT_NEAR(body->LocalPosition().y, 1.f, 0.05f);
    // At 2.5 s in all, passes have begun at 0, 1 and 2 s and Late has come at 0.99 and 1.99 s,
    // which makes five events.
    Seconds(2.0);
    const std::vector<std::string> expected = {"Start", "Late", "Start", "Late", "Start"};
    EXPECT_EQ(events, expected) << "each event once a pass, wraps included";

    events.clear();
    animator.SetTrigger("jump");
    Frames(2);
    EXPECT_EQ(animator.CurrentState(), "Hop");
    // Past the key at 0.2 s, where active flips from true to false with nothing between. The next
    // 0.1 s carries the clip over its end at 0.25 s.
    Seconds(0.22);
    EXPECT_FALSE(body->ActiveSelf()) << "an active track steps";
    Seconds(0.1);
    EXPECT_EQ(animator.CurrentState(), "Idle") << "the clip's end leads back";
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "Landed");
}

TEST_F(MotionTest, ANavigationAgentSlidesAlongTheSurfaceEdgeAndNeverLeavesIt) {
    Ref<SceneObject> lone = SceneObject::Create("Lone");
    auto& free = lone->AddComponent<NavAgent>();
    free.Move({5.f, 0.f, 0.f});
    EXPECT_NEAR(lone->Position().x, 5.f, Near) << "with no surface an agent moves freely";

    // An L of road raised to y = 2 and turned a quarter about y: local x runs along world -z.
    Ref<SceneObject> road = SceneObject::Create("Road");
    road->SetPosition({0.f, 2.f, 0.f});
    road->SetEuler({0.f, 90.f, 0.f});
    // Each area is centre x, centre z, size x, size z in local space: the first covers x -10 to 10
    // and z -2 to 2, the second x 6 to 10 and z 0 to 16.
    road->AddComponent<NavSurface>().areas = {{0.f, 0.f, 20.f, 4.f}, {8.f, 8.f, 4.f, 16.f}};
    Frames(1);
    EXPECT_TRUE(Navigation::OnSurface(road->TransformPoint({9.f, 0.f, 15.f})));
    EXPECT_FALSE(Navigation::OnSurface(road->TransformPoint({0.f, 0.f, 5.f})));

    Ref<SceneObject> car = SceneObject::Create("Car");
    // Starts one unit above the road. The first step expects y = 2, so a move also brings the
    // agent down to the surface.
    car->SetPosition(road->TransformPoint({0.f, 0.f, 0.f}) + Vec3{0.f, 1.f, 0.f});
    auto& agent = car->AddComponent<NavAgent>();
    // The offset is one move, the expected value is the place after it, and each move starts where
    // the last one ended. Both are in the road's local space, so its turn and height stay out of
    // the numbers.
    struct Step {
        Vec3 localOffset;
        Vec3 localExpected;
        const char* what;
    } steps[] = {
        {{3.f, 0.f, 0.f}, {3.f, 0.f, 0.f}, "a step along the road is taken whole, at the road's height"},
        {{2.f, 0.f, 5.f}, {5.f, 0.f, 0.f}, "a step across the edge keeps only its part along it"},
        {{0.f, 0.f, 5.f}, {5.f, 0.f, 0.f}, "a step straight off the road is refused"},
        {{4.f, 0.f, 0.f}, {9.f, 0.f, 0.f}, "into the corner"},
        {{0.f, 0.f, 12.f}, {9.f, 0.f, 12.f}, "and up the second arm"},
    };
    for (const Step& step : steps) {
        agent.Move(road->TransformDirection(step.localOffset));
        const Vec3 local = road->InverseTransformPoint(car->Position());
        EXPECT_NEAR(local.x, step.localExpected.x, Near) << step.what;
        EXPECT_NEAR(local.z, step.localExpected.z, Near) << step.what;
        EXPECT_NEAR(car->Position().y, 2.f, Near) << step.what;
    }
    agent.Stop();
    const Vec3 before = car->Position();
    // Going from local z = 12 to 9 would stay on the second arm, so it is Stop that holds the
    // agent here, not an edge.
    agent.Move(road->TransformDirection({0.f, 0.f, -3.f}));
    EXPECT_NEAR(glm::length(car->Position() - before), 0.f, Near) << "a stopped agent stays";

    Vec3 found{0.f};
    // The road's edge is at local z = 2: z = 3 is 1 unit off, within the 1.5 radius, while z = 5
    // is 3 units off and finds nothing.
    EXPECT_TRUE(Navigation::SamplePosition(road->TransformPoint({0.f, 0.f, 3.f}), 1.5f, found));
    EXPECT_NEAR(road->InverseTransformPoint(found).z, 2.f, Near);
    EXPECT_FALSE(Navigation::SamplePosition(road->TransformPoint({0.f, 0.f, 5.f}), 1.5f, found));
    road->SetActive(false);
    EXPECT_FALSE(Navigation::HasSurfaces()) << "a hidden surface no longer counts";
}

}  // namespace
