// The runner, played headless: countdown, lanes, gates, crash and revive, pause.
#include "JumpballFixture.h"
#include "engine/assets/Assets.h"
#include "engine/motion/Spline.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"
#include "jumpball/runner/Kelb_RushGameControl.h"
#include "jumpball/runner/Kelb_RushPanels.h"
#include "jumpball/runner/Kelb_TestData.h"
#include "jumpball/shell/GameControl.h"
#include "jumpball/shell/Kelb_Keys.h"
#include "jumpball/shell/Kelb_UIManager.h"

using namespace pa::jumpball;
namespace P = engine::Prefs;

// R() follows a static pointer, so it is for use once RushScene has started. Countdown() gives
// null while no label exists, and tests check it before reading the text.
class RunnerTest : public pa::test::JumpballFixture {
protected:
    Kelb_RushGameControl& R() { return *Kelb_RushGameControl::inistace; }
    float LaneX() { return R().m_player->Find("Control")->LocalPosition().x; }
    engine::Text* Countdown() {
        engine::SceneObject* label = engine::FindObject("CountDown");
        return label ? label->GetComponent<engine::Text>() : nullptr;
    }
    // Brings a test to a run just under way. The prefs are set after Start(), which creates the
    // engine and its data folder setting, and the 3.1 s outlast the three-second countdown.
    // Marking the hint as done keeps the first-play hint out of the run.
    void StartRun(int diamonds = 0) {
        Start("RushScene");
        P::SetInt(keys::RushHintDone, 1);
        P::SetInt(keys::Diamond, diamonds);
        Seconds(0.5);
        Tap({540, 1400});
        Seconds(3.1);
    }
};

// Follows a first start along one timeline: a number per second, the run after about three
// seconds, the hint roughly a second later and gone within the 5.1 s after that.
TEST_F(RunnerTest, TapThenThreeTwoOneThenTheRunAndTheFirstPlayHint) {
    Start("RushScene");
    Seconds(0.5);
    EXPECT_TRUE(Shows("点击屏幕开始"));
    Tap({540, 1400});
    ASSERT_TRUE(Countdown());
    EXPECT_EQ(Countdown()->text, "3");
    Seconds(1.0);
    EXPECT_EQ(Countdown()->text, "2");
    Seconds(1.0);
    EXPECT_EQ(Countdown()->text, "1");
    EXPECT_FALSE(R().IsRun());
    Seconds(1.05);
    EXPECT_TRUE(R().IsRun());
    Seconds(1.1);
    EXPECT_TRUE(Shows("点击屏幕左右移动来躲避障碍物"));
    EXPECT_EQ(P::GetInt(keys::RushHintDone), 1);
    Seconds(5.1);
    EXPECT_FALSE(Shows("点击屏幕左右移动来躲避障碍物"));
}

TEST_F(RunnerTest, TapsSwapLanesAndSpeedRisesEverySecondToTheCeiling) {
    StartRun();
    ASSERT_TRUE(R().IsRun());
    float first = LaneX();
    EXPECT_NEAR(std::abs(first), 0.55f, 0.01f);
    Tap({540, 1400});
    Seconds(0.2);
    // The two lanes mirror each other at 0.55 either side of the middle, so a swap only flips the
    // sign.
    EXPECT_NEAR(LaneX(), -first, 0.01f);
    float speed = R().m_PlayerMove->Speed();
    EXPECT_FLOAT_EQ(speed, 10.f);
    // The first reading falls about a third of a second into the run and the second about 1.4 s
    // in. One full second lies between, so exactly one step of 0.5 is due. The ceiling is checked
    // in the two-lap test.
    Seconds(1.05);
    EXPECT_FLOAT_EQ(R().m_PlayerMove->Speed(), 10.5f);
}

TEST_F(RunnerTest, GatesShowTheirNumbersAndTheRingKeepsFiftyHiddenBehind) {
    Start("RushScene");
    Seconds(0.3);
    engine::SceneObject* ring = engine::FindObject("Barriers");
    ASSERT_TRUE(ring);
    int shown = 0;
    for (engine::SceneObject* group : ring->Children()) shown += group->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, ring->ChildCount() - 50);
    // The argument true includes inactive children, so the gate is found whether its group is
    // shown or hidden. Its number is the index plus one: child 4 shows 5.
    auto* gate = ring->Child(4).GetComponentInChildren<Kelb_AddRushScore>(true);
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->Shown(), "5");
}

TEST_F(RunnerTest, ConesShareTheRoadColourAndSceneryKeepsClearOfTheRoad) {
    Start("RushScene");
    Seconds(0.3);
    // One material for every cone, tinted like the road: they are coloured and drawn together.
    const engine::Material* cone = nullptr;
    // Hidden groups are searched too, as fifty of them are inactive at the start.
    for (auto* render : engine::FindObject("Barriers")->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (render->Object().Name() != "cone") continue;
        if (!cone) cone = render->material.get();
        // Compares pointers, not colours: equal copies would look the same but would not be one
        // shared material.
        EXPECT_EQ(render->material.get(), cone);
    }
    ASSERT_TRUE(cone);
    engine::Color road = R().CurrentColor();
    EXPECT_NEAR(cone->color.r, road.r, 1e-3f);
    EXPECT_NEAR(cone->color.b, road.b, 1e-3f);
    // A shape near any stretch of the road swings into the chase camera on the bends.
    auto* spline = engine::FindWithTag("Road")->GetComponent<engine::Spline>();
    engine::SceneObject* scenery = engine::FindObject("Scenery");
    ASSERT_TRUE(spline && scenery);
    for (engine::SceneObject* shape : scenery->Children()) {
        // Walks the road in strides of 2 and keeps the smallest distance. Height is left out, so a
        // shape far above or below the road still has to stand clear of it sideways.
        float nearest = 1e9f;
        for (float d = 0.f; d < spline->Length(); d += 2.f) {
            engine::Vec3 p = spline->PositionAtDistance(d) - shape->Position();
            nearest = std::min(nearest, std::hypot(p.x, p.z));
        }
        EXPECT_GT(nearest, 10.f) << shape->Name();
    }
}

TEST_F(RunnerTest, TheRailsGlowInTheHueOverADarkDeckWhileBallAndLaneLineKeepTheirColours) {
    StartRun();
    Seconds(2.0);
    engine::SceneObject* road = engine::FindWithTag("Road");
    ASSERT_TRUE(road);
    // Gives null for a missing path, so the assertion below reports it instead of the test
    // crashing.
    auto renderer = [road](const char* path) {
        engine::SceneObject* object = road->Find(path);
        return object ? object->GetComponent<engine::MeshRenderer>() : nullptr;
    };
    engine::MeshRenderer* deck = renderer("Generator/Create Mesh");
    engine::MeshRenderer* rails = renderer("Generator/Create Mesh/Rails");
    engine::MeshRenderer* lanes = renderer("Generator/Lanes");
    ASSERT_TRUE(deck && rails && lanes);
    for (engine::MeshRenderer* part : {deck, rails, lanes}) {
        ASSERT_TRUE(part->mesh);
        EXPECT_FALSE(part->mesh->indices.empty());
    }
    // A frame colours the road before its hue steps on, so the two may be one degree apart.
    const engine::Color hue = R().CurrentColor();
    // One degree of hue moves a channel by at most 1/60, about 0.017, which fits within 0.02.
    EXPECT_NEAR(rails->material->color.r, hue.r, 0.02f);
    EXPECT_NEAR(rails->material->color.g, hue.g, 0.02f);
    EXPECT_NEAR(rails->material->emission.b, hue.b, 0.02f);
    // The largest channel below 0.3 means all three are dark; for the lane line, the smallest
    // above 0.9 means it is close to white.
    EXPECT_LT(std::max({deck->material->color.r, deck->material->color.g, deck->material->color.b}), 0.3f)
        << "a dark deck under the ball and the barriers";
    EXPECT_GT(std::min({lanes->material->color.r, lanes->material->color.g, lanes->material->color.b}), 0.9f)
        << "the line between the lanes stays white";
    auto* ball = R().m_player->Find("Control/RealyControl")->GetComponent<engine::MeshRenderer>();
    auto skin = engine::Assets::Load<engine::Material>("Kelb/Skin/Rush/sphere00");
    ASSERT_TRUE(skin);
    EXPECT_EQ(ball->material->color, skin->color) << "the ball keeps its skin's colours";
}

TEST_F(RunnerTest, ACrashWithoutDiamondsOrVideoGoesToTheResultAndTheNextRunStartsAtZero) {
    StartRun(10);
    GameControl::GetInstance().AddZAWScroe(10);
    // The crash is reported twice in a row, and the outcome must still be a single passage to the
    // result, with no revive offer since 10 diamonds do not cover the price.
    R().GameOver();
    R().GameOver();
    Seconds(2.2);
    auto& ui = Kelb_UIManager::GetInstance();
    EXPECT_FALSE(ui.Find(UINameEnum::FuHuoPanel));
    EXPECT_TRUE(ui.Find(UINameEnum::RollballScore));
    // A lower bound, because the run itself may add points to the 10 given here. The best score is
    // kept while the current score returns to zero.
    EXPECT_GE(P::GetInt(keys::VuskBest), 10);
    EXPECT_EQ(GameControl::GetInstance().GetRushScroe(), 0);
}

TEST_F(RunnerTest, APaidReviveRunsBackThenCountsDownAndRunsOn) {
    StartRun(60);
    R().GameOver();
    Seconds(2.2);
    ASSERT_TRUE(Kelb_UIManager::GetInstance().Find(UINameEnum::FuHuoPanel));
    ASSERT_TRUE(TapWidget("Rankback/diamond"));
    Frames(2);
    // 60 diamonds less the price of 50 leave 10.
    EXPECT_EQ(P::GetInt(keys::Diamond), 10);
    EXPECT_LT(R().m_PlayerMove->Speed(), 0.f) << "the ball runs back";
    // The way back takes its time first; the countdown label is looked for only after it, and
    // another three seconds lead into the run.
    Seconds(3.2);
    ASSERT_TRUE(Countdown());
    Seconds(3.1);
    EXPECT_TRUE(R().IsStartAddScore());
    EXPECT_GT(R().m_PlayerMove->Speed(), 9.f);
}

TEST_F(RunnerTest, PauseAndContinueCountDownBeforeRunningOn) {
    StartRun();
    ASSERT_TRUE(TapWidget("StopBtn"));
    Frames(2);
    // The speed drops to exactly zero. Continuing from a run goes through a fresh countdown, which
    // the 3.2 s below cover, and picks up at no less than the starting speed of 10.
    EXPECT_FLOAT_EQ(R().m_PlayerMove->Speed(), 0.f);
    EXPECT_FALSE(R().IsRun());
    ASSERT_TRUE(TapWidget("Continue"));
    Seconds(3.2);
    EXPECT_TRUE(R().IsRun());
    EXPECT_GE(R().m_PlayerMove->Speed(), 10.f);
}

// Pauses in the two states that come before a run, the start screen and the countdown, and checks
// that continuing returns to the same state.
TEST_F(RunnerTest, BeforeTheFirstStartPauseWorksAndContinueGoesBackToWhereItWas) {
    Start("RushScene");
    Seconds(0.5);
    auto& ui = Kelb_UIManager::GetInstance();
    // Both conditions are needed: the panel may not exist yet, or may exist but be hidden.
    auto paused = [&ui] {
        Kelb_UIBase* panel = ui.Find(UINameEnum::RushStopPanel);
        return panel && panel->IsShow();
    };
    // The pause button lies over the tap-to-start area and takes its own taps.
    ASSERT_TRUE(TapWidget("StopBtn"));
    Frames(2);
    EXPECT_TRUE(paused());
    EXPECT_FALSE(Countdown() && Countdown()->Object().ActiveInHierarchy()) << "the tap did not start the run";
    ASSERT_TRUE(TapWidget("Continue"));
    // Longer than a whole countdown, so a run started by mistake would be under way by now.
    Seconds(4.0);
    EXPECT_FALSE(R().IsRun()) << "back on the start screen, waiting for a tap";
    EXPECT_TRUE(Shows("点击屏幕开始"));
    // Paused during the countdown, it holds on its number and then runs on as a first start.
    Tap({540, 1400});
    Seconds(1.1);
    ASSERT_TRUE(TapWidget("StopBtn"));
    Frames(2);
    EXPECT_TRUE(paused());
    // Three seconds would use up a countdown that went on behind the pause, so a number still on
    // show proves that it held.
    Seconds(3.0);
    ASSERT_TRUE(Countdown());
    EXPECT_EQ(Countdown()->text, "1");
    EXPECT_FALSE(R().IsRun());
    ASSERT_TRUE(TapWidget("Continue"));
    // From a held 1 there is one second left, so 1.1 s reaches the run without counting from three
    // again.
    Seconds(1.1);
    EXPECT_TRUE(R().IsRun());
    EXPECT_FLOAT_EQ(R().m_PlayerMove->Speed(), 10.f) << "the run starts at its start speed";
    Seconds(1.1);
    EXPECT_TRUE(Shows("点击屏幕左右移动来躲避障碍物")) << "and the first-play hint follows";
}

// Needs no scene and never calls Start(): the ladder lives in the GameControl singleton alone.
TEST_F(RunnerTest, TheUnlockLadderRunsOncePerGame) {
    auto& control = GameControl::GetInstance();
    // Puts the ladder back to none, as the last two lines confirm, so nothing left by an earlier
    // test in this process counts.
    control.CurRushSkin();
    control.UnLockSkin(1200);
    EXPECT_EQ(control.LadderState(), GameControl::RushSkinState::score_1000);
    // After score_1000 the next state reached is score_12000, so 6500 changes nothing and 12500
    // moves it on.
    control.UnLockSkin(6500);
    EXPECT_EQ(control.LadderState(), GameControl::RushSkinState::score_1000) << "rungs go in order";
    control.UnLockSkin(12500);
    EXPECT_EQ(control.LadderState(), GameControl::RushSkinState::score_12000);
    control.CurRushSkin();
    EXPECT_EQ(control.LadderState(), GameControl::RushSkinState::none);
}

namespace {
// A player who taps once when a barrier is coming in the lane the ball is heading for.
bool BarrierInMyLane(Kelb_RushGameControl& r) {
    engine::SceneObject* ring = engine::FindObject("Barriers");
    if (!ring || !r.m_PlayerMove) return false;
    engine::SplineFollower* follower = r.m_PlayerMove->Follower();
    float length = follower->spline->Length();
    // The lane follows from the number of taps, odd for negative x. The ball's own position would
    // lag behind while it is still crossing.
    bool left = r.m_playerControl->Taps() % 2 != 0;
    // A fixed 1 plus 0.3 s of travel: 4 at the starting speed of 10 and 7.6 at the top speed of
    // 22.
    float reach = 1.f + 0.3f * r.m_PlayerMove->Speed();
    for (engine::SceneObject* group : ring->Children()) {
        engine::SceneObject* barrier = group->ActiveSelf() ? group->Find("Barrier") : nullptr;
        if (!barrier || (barrier->LocalPosition().x < 0) != left) continue;
        // The road is a loop, so the difference wraps. On a length of 100, a ball at 98 and a
        // barrier at 1 give 1 - 98 + 100 = 3 ahead, while a barrier just passed comes out at
        // nearly a full lap and beyond reach.
        float ahead = std::fmod(follower->spline->NearestDistance(barrier->Position()) - follower->distance + length, length);
        if (ahead > 0.3f && ahead < reach) return true;
    }
    return false;
}
}  // namespace

TEST_F(RunnerTest, APlayerWhoOnlyTapsRunsTwoLapsAtTopSpeed) {
    StartRun();
    auto& r = R();
    float laps = 0.f, last = r.m_PlayerMove->Follower()->distance;
    float length = r.m_PlayerMove->Follower()->spline->Length();
    int quiet = 0;
    // Ends at two laps or after 12000 rounds, so a ball that stands still fails the lap check
    // instead of hanging the test.
    for (int frame = 0; frame < 60 * 200 && laps < 2.f; ++frame) {
        if (quiet <= 0 && BarrierInMyLane(r)) {
            Tap({540, 1400});
            // Holds off the next tap until eight rounds later, which gives the ball time to change
            // lanes before another decision.
            quiet = 8;
        }
        --quiet;
        Frames(1);
        // Checked after each step, so a crash stops the test at once and reports how far the ball
        // got.
        ASSERT_TRUE(r.IsStartAddScore()) << "crashed after " << laps << " laps";
        float now = r.m_PlayerMove->Follower()->distance;
        // The same wrap as for the barriers: passing the start from 98 to 1 on a length of 100
        // adds 0.03 of a lap, not a large negative step.
        laps += std::fmod(now - last + length, length) / length;
        last = now;
    }
    EXPECT_GE(laps, 2.f);
    // From 10 in steps of 0.5 a second, 22 is reached after 24 s and must not be exceeded.
    EXPECT_FLOAT_EQ(r.m_PlayerMove->Speed(), 22.f);
    EXPECT_GT(GameControl::GetInstance().GetRushScroe(), 2000);
}

namespace {
// Adds the extension here, so callers pass the bare file name that the tool holds.
std::vector<PointList::Point> Points(const std::string& file) {
    return Kelb_Config::GetObjByXml<PointList>(file + ".xml", Kelb_TestData::Folder(), "PointList").m_pointList;
}
}  // namespace

// Replaces the tool's rules with two known windows, lets it record in real frames, then reads the
// written file back and checks order, direction and type point by point.
TEST_F(RunnerTest, TheAuthoringToolRecordsEachRuleWindowAndCyclesItsDirections) {
    Start("CreateSpline");
    auto* tool = engine::FindObjectOfType<Kelb_TestData>();
    ASSERT_NE(tool, nullptr);
    // Two windows on one clock (to 5 s, then to 10 s); the first rule of the list is skipped by the start index.
    std::vector<BarrierType> first = {{BarrierType::BT::Barrier, 0}, {BarrierType::BT::Diamond, 1}, {BarrierType::BT::Barrier, 2}};
    // Directions 5 and 6 do not occur in the first list, so a recorded point shows which window it
    // came from.
    std::vector<BarrierType> second = {{BarrierType::BT::Barrier, 5}, {BarrierType::BT::Barrier, 6}};
    tool->m_CreateBarrier.m_createRuleList = {{0.f, 1.f, 0.5f, true, {}}, {0.f, 5.f, 0.5f, true, first}, {0.f, 10.f, 0.5f, true, second}};
    tool->battierstartIndex = 1;
    // With no diamond rules the diamond file must stay empty. The Diamond entry in the first list
    // still belongs to the barrier rules and lands in the barrier file.
    tool->m_CreateDiamond.m_createRuleList.clear();
    // Runs past the end of the last window at 10 s, so recording has finished before the file is
    // read.
    Seconds(12.0);
    std::vector<PointList::Point> points = Points(tool->PointBarrierFileName);
    // Nine or ten points a window, depending on where the frames fall.
    ASSERT_GE(points.size(), 18u);
    ASSERT_LE(points.size(), 20u);
    // Becomes the number of points from the first window, found by its directions below 5.
    size_t k = 0;
    while (k < points.size() && points[k].dir < 5) ++k;
    ASSERT_GE(k, 9u);
    ASSERT_LE(k, 10u);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].index, static_cast<int>(i));
        // Each window starts its direction list from the top.
        int expected = i < k ? static_cast<int>(i % 3) : 5 + static_cast<int>((i - k) % 2);
        // With k = 10, points 9, 10, 11 and 12 expect 0, 5, 6 and 5: the second list begins at its
        // first entry wherever the first one broke off.
        EXPECT_EQ(points[i].dir, expected) << "point " << i;
        // Only the middle entry of the first list is a diamond, so it turns up at i = 1, 4, 7 and
        // so on before k, and nowhere after.
        EXPECT_EQ(points[i].m_type, i < k && i % 3 == 1 ? BarrierType::BT::Diamond : BarrierType::BT::Barrier);
    }
    EXPECT_NE(points.front().position, points.back().position) << "the ball moved between points";
    Seconds(3.0);
    EXPECT_EQ(Points(tool->PointBarrierFileName).size(), points.size()) << "no points once the rules are used up";
    EXPECT_TRUE(Points(tool->PointDiamondFileName).empty());
}
