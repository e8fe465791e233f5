// The helix tower, played headless: climbing, jumping, boards, death, revive and result.
#include "JumpballFixture.h"
#include "engine/physics/Physics.h"
#include "jumpball/helix/HelixSegments.h"
#include "jumpball/helix/Kelb_Ball.h"
#include "jumpball/helix/Kelb_HelixParts.h"
#include "jumpball/helix/Kelb_HelixScenery.h"
#include "jumpball/helix/Kelb_JumpController.h"
#include "jumpball/shell/Kelb_Keys.h"
#include "jumpball/shell/Kelb_UIManager.h"

#include <set>

using namespace pa::jumpball;
namespace P = engine::Prefs;

// The accessors ask the singleton afresh on every call. Ball() dereferences ballJump, so a test
// must let the scene run until the ball exists; the first test waits 2.5 s and then asserts it.
class HelixTest : public pa::test::JumpballFixture {
protected:
    Kelb_JumpController& C() { return Kelb_JumpController::GetInstance(); }
    Kelb_BallJump& Ball() { return *C().ballJump; }
    float BallY() { return Ball().Object().Position().y; }
};

// Two properties in one run: the steady ride on the stairs, then the height gained by a short and
// by a long press. The velocity is checked frame by frame because the total climb alone would hide
// a jolt that evens out.
TEST_F(HelixTest, TheBallRidesTheStairsSmoothlyAndAHoldJumpsHigherThanATap) {
    Start("HelixScene");
    Seconds(2.5);
    ASSERT_TRUE(C().ballJump);
    // On the stairs the ball rises with them at a steady 0.675 a second: no jitter, no snag.
    float start = BallY();
    // Both start outside any real speed, so the first sample replaces them.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        float vy = Ball().Body()->Velocity().y;
        lowest = std::min(lowest, vy);
        highest = std::max(highest, vy);
    }
    // 60 frames of 1/60 s make one second, so the climb equals the rate of 0.675.
    EXPECT_NEAR(BallY() - start, 0.675f, 0.05f);
    EXPECT_GT(lowest, 0.4f);
    EXPECT_LT(highest, 0.9f);
    // Returns the greatest height gained over the starting point in the frames after a press.
    // Press() steps a frame itself, so holdFrames = 1 keeps the finger down for two frames and 40
    // for forty-one.
    auto peak = [&](int holdFrames) {
        // The second call follows straight on the first jump, so the ball gets a second to come
        // down before its base height is read.
        Seconds(1.0);
        float base = BallY(), top = base;
        Press();
        for (int i = 0; i < 40; ++i) {
            if (i == holdFrames) Release();
            Frames(1);
            top = std::max(top, BallY());
        }
        // The loop ends at i = 39, so a hold of 40 is never released inside it; the finger would
        // stay down for whatever comes next.
        if (holdFrames >= 40) Release();
        return top - base;
    };
    float tap = peak(1);
    float hold = peak(40);
    EXPECT_GT(tap, 0.35f);
    EXPECT_GT(hold, tap + 0.5f) << "tap " << tap << " hold " << hold;
    EXPECT_EQ(P::GetInt(keys::BrudHintDone), 0) << "only a second jump stores the hint flag";
}

TEST_F(HelixTest, ASecondPressInTheAirStoresTheHintFlagAndAThirdDoesNothing) {
    Start("HelixScene");
    Seconds(2.5);
    Tap();
    // Tap() takes two frames, so the second press comes about five frames, or 0.08 s, after the
    // first, with the ball still rising.
    Frames(3);
    Tap();
    EXPECT_EQ(P::GetInt(keys::BrudHintDone), 1);
    EXPECT_EQ(Ball().JumpsLeft(), 0);
    Frames(3);
    // Sampled before the third tap. Three frames later the velocity must be lower, whereas another
    // jump would have raised it.
    float vy = Ball().Body()->Velocity().y;
    Tap();
    Frames(1);
    EXPECT_LT(Ball().Body()->Velocity().y, vy) << "no third jump: gravity only";
    EXPECT_EQ(Ball().JumpsLeft(), 0);
}

// Asks the controller for its decisions directly, by setting its fields and calling it, instead of
// climbing to the segments concerned.
TEST_F(HelixTest, SegmentsFollowTheTierRulesAndBoardsComeEveryFourth) {
    Start("HelixScene");
    Seconds(0.5);
    auto& c = C();
    // The world's first segment has no obstacles and no gaps.
    engine::SceneObject& first = c.helixParent->Child(0);
    for (engine::SceneObject* step : first.Children()) {
        // An inactive step is a gap and a second child marks an obstacle; HazardAhead reads the
        // tower by the same two signs.
        EXPECT_TRUE(step->ActiveSelf());
        EXPECT_LE(step->ChildCount(), 1);
    }
    // Segment 4 is a board. Segment 5 is an ordinary one, and there the sign of rotateSpeed picks
    // the prefab: a negative speed takes the reversed one.
    c.curHelixNum = 4;
    EXPECT_EQ(c.GetPrefabName(), "Kelb/Prefabs/Jump/HelixBoard");
    c.rotateSpeed = -1.8f;
    c.curHelixNum = 5;
    EXPECT_EQ(c.GetPrefabName(), "Kelb/Prefabs/Jump/HelixNormalReverse");
    c.rotateSpeed = 1.8f;
    // Drawn step indices: never 0..6, 40..45 or 77, and never twice between resets.
    c.ResetExistIndexs();
    std::set<int> drawn;
    // A set drops repeats, so 64 draws leave 64 entries only if no index came twice.
    for (int i = 0; i < 64; ++i) drawn.insert(c.GetRandomNum());
    EXPECT_EQ(drawn.size(), 64u);
    for (int bad : {0, 6, 40, 45, 77}) EXPECT_FALSE(drawn.contains(bad)) << bad;
}

// Calls GameEnd() itself instead of letting the ball drop. The first death has to open the revive
// offer and the second has to skip it.
TEST_F(HelixTest, FallingBehindEndsTheLifeAndTheOfferDependsOnDiamonds) {
    Start("HelixScene");
    Seconds(2.0);
    // The diamond count lives both in the stored prefs and in the controller's field. Both are
    // set, so that the offer and the payment work from the same 50.
    P::SetInt(keys::Diamond, 50);
    C().diamond = 50;
    // One AddScore() is worth 10 points, the figure that must survive the revive and end up as the
    // best score.
    C().AddScore();
    C().GameEnd();
    Frames(2);
    auto& ui = Kelb_UIManager::GetInstance();
    ASSERT_TRUE(ui.Find(UINameEnum::FuHuoPanel));
    EXPECT_TRUE(Shows("10"));
    EXPECT_FALSE(engine::FindObject("video")) << "no video button without a ready video";
    ASSERT_TRUE(TapWidget("Rankback/diamond"));
    Frames(2);
    // The revive costs 50, so 50 diamonds leave 0.
    EXPECT_EQ(P::GetInt(keys::Diamond), 0);
    EXPECT_FALSE(C().isDie);
    EXPECT_EQ(C().curScore, 10) << "the score is kept";
    // The second death goes straight to the result, which keeps the best.
    C().GameEnd();
    Frames(2);
    EXPECT_TRUE(ui.Find(UINameEnum::RollballScore));
    EXPECT_TRUE(Shows("历史最高分 10"));
    EXPECT_EQ(P::GetInt(keys::BrudBest), 10);
}

// One diamond below the price of 50: the first death already goes to the result.
TEST_F(HelixTest, FortyNineDiamondsGiveNoOffer) {
    Start("HelixScene");
    Seconds(2.0);
    P::SetInt(keys::Diamond, 49);
    C().diamond = 49;
    C().GameEnd();
    Frames(2);
    auto& ui = Kelb_UIManager::GetInstance();
    EXPECT_FALSE(ui.Find(UINameEnum::FuHuoPanel));
    EXPECT_TRUE(ui.Find(UINameEnum::RollballScore));
}

TEST_F(HelixTest, PauseHoldsTheBallAndTheTower) {
    Start("HelixScene");
    Seconds(2.5);
    ASSERT_TRUE(TapWidget("StopBtn"));
    Frames(2);
    // Read two frames after the tap, once the pause has taken hold. The turn is later compared
    // exactly, since a held tower does not move at all.
    float y = BallY();
    engine::Quat turn = C().helixParent->LocalRotation();
    Seconds(1.0);
    EXPECT_NEAR(BallY(), y, 0.01f);
    EXPECT_EQ(C().helixParent->LocalRotation(), turn);
    ASSERT_TRUE(TapWidget("Continue"));
    Seconds(0.5);
    EXPECT_FALSE(C().isDie);
    EXPECT_GT(BallY(), y);
}

TEST_F(HelixTest, RestartFromThePauseHoldsTheGameThroughTheFadeAndStoresNothing) {
    Start("HelixScene");
    Seconds(2.5);
    // Climb until the timed points run, with the one revive already spent.
    for (int i = 0; i < 12 && !C().startScore; ++i) {
        Press();
        Frames(20);
        Release();
        Seconds(0.6);
    }
    ASSERT_TRUE(C().startScore);
    // With no revive left, a death leads straight to the result panel. If the abandoned game went
    // on and ended, that panel would appear, and the checks below look for it.
    C().reLiveNum = C().maxReliveNum;
    // Gives the timed points time to land, so that the later zero proves a reset and not a score
    // that never grew.
    Seconds(1.5);
    ASSERT_GT(C().curScore, 0);
    // Paused with the ball in the air, then restarted.
    Press();
    Frames(3);
    Release();
    ASSERT_TRUE(TapWidget("StopBtn"));
    ASSERT_TRUE(TapWidget("Reset"));
    float y = BallY();
    auto& ui = Kelb_UIManager::GetInstance();
    // The white covers the screen 0.8 s after the press, and the scene goes then.
    for (int i = 0; i < 45; ++i) {
        Frames(1);
        ASSERT_TRUE(C().isDie) << "the abandoned game runs on in frame " << i;
    }
    EXPECT_NEAR(BallY(), y, 0.01f);
    EXPECT_EQ(C().curScore, 0) << "no timed point lands during the fade";
    EXPECT_FALSE(ui.Find(UINameEnum::RollballScore));
    Seconds(2.0);
    EXPECT_FALSE(ui.Find(UINameEnum::RollballScore)) << "no result of the abandoned game";
    EXPECT_EQ(P::GetInt(keys::BrudBest), 0) << "a restart stores no best score";
    ASSERT_TRUE(C().ballJump);
    EXPECT_FALSE(C().isDie) << "the new game runs";
    EXPECT_EQ(C().curScore, 0);
    EXPECT_EQ(C().reLiveNum, 0);
}

TEST_F(HelixTest, ScoreWordsAndSkinUnlocksComeInOrder) {
    Start("HelixScene");
    Seconds(0.5);
    auto& c = C();
    c.SetScore(1);
    EXPECT_EQ(c.curScoreType, ScoreType::Score_1);
    c.SetScore(100);
    EXPECT_EQ(c.curUnlockType, UnlockScoreType::Lock_100);
    // No frame runs in between, so the skin must be stored by the time SetScore() returns.
    EXPECT_EQ(P::GetInt("Wabo_Kelb_Skin_2001"), 1);
    // Back below 100 (a restart) does not grant the 1000 skin.
    c.SetScore(0);
    Frames(1);
    EXPECT_EQ(P::GetInt("Wabo_Kelb_Skin_2002"), 0);
    c.SetScore(1200);
    Frames(1);
    EXPECT_EQ(P::GetInt("Wabo_Kelb_Skin_2002"), 1);
}

namespace {
// A player that only presses and releases: a long press when a spike or a gap comes up.
bool HazardAhead(Kelb_JumpController& c) {
    Kelb_BallJump* ball = c.ballJump.Get();
    if (!ball || !c.helixParent) return false;
    engine::Vec3 at = ball->Object().Position();
    float own = std::atan2(at.x, at.z) * 57.29578f;
    for (engine::SceneObject* segment : c.helixParent->Children()) {
        for (engine::SceneObject* step : segment->Children()) {
            // Skips plain steps: active and with at most one child.
            if (step->ActiveSelf() && step->ChildCount() <= 1) continue;
            engine::Vec3 p = step->Position();
            // Other turns of the stairs pass through the same angles, so only steps near the
            // ball's own height count.
            if (std::abs(p.y - (at.y - 0.25f)) > 0.45f) continue;
            float angle = std::atan2(p.x, p.z) * 57.29578f;
            // Adding 720 keeps the value positive before the remainder, which carries it over the
            // seam at 180 degrees. With a positive speed, own = -170 and angle = 172 give -342 +
            // 720 = 378, so the step is 18 degrees ahead and inside the window.
            float ahead = std::fmod((c.rotateSpeed > 0 ? own - angle : angle - own) + 720.f, 360.f);
            if (ahead > 15.f && ahead < 22.f) return true;
        }
    }
    return false;
}
}  // namespace

TEST_F(HelixTest, APlayerWhoOnlyPressesClimbsPastBoardsBothWays) {
    Start("HelixScene");
    Seconds(0.5);
    auto& c = C();
    int deaths = 0;
    // The limit counts rounds, not frames: a round with a jump steps at least 27 frames, any other
    // a single one.
    for (int frame = 0; frame < 60 * 120 && c.curPageNum < 3; ++frame) {
        if (!c.isDie && c.ballJump && c.ballJump->CanJump() && HazardAhead(c)) {
            Press();
            Frames(24);
            Release();
        }
        Frames(1);
        if (c.isDie) {
            ++deaths;
            c.ReliveWithoutDiamond();
            // Clears the count of used revives, so the limit does not stop a later one; the deaths
            // are capped by the check at the end instead.
            c.reLiveNum = 0;
        }
    }
    EXPECT_GE(c.curPageNum, 3) << "two boards: the tower reversed and came back";
    EXPECT_LE(deaths, 3);
    EXPECT_GT(c.curScore, 300);
}

TEST_F(HelixTest, AWholeSegmentCollapsesStepByStepAndHandsOnToTheChain) {
    Start("HelixScene");
    Seconds(3.0);  // the ball has crossed the first trigger
    engine::SceneObject& parent = *C().helixParent;
    ASSERT_GE(parent.ChildCount(), 2);
    // A Ref turns false once its object is gone, which the last check needs. The segment is held
    // by reference because its child index shifts when the oldest one is removed.
    engine::Ref<engine::SceneObject> oldest(&parent.Child(0));
    engine::SceneObject& segment = parent.Child(1);
    auto* create = segment.GetComponent<Kelb_HelixCreate>();
    ASSERT_TRUE(create && !create->IsJumpBoard());
    auto broken = [&] {
        int count = 0;
        for (engine::SceneObject* step : segment.Children()) count += !step->ActiveSelf();
        return count;
    };
    // Gaps are inactive from the start, so the progress is measured against this count.
    int before = broken();
    create->StartRoutine(create->CollapseOne());
    Seconds(0.5);
    // 0.5 / 0.09 is about 5.6, hence 6 give or take one.
    EXPECT_NEAR(broken() - before, 6, 1) << "one step every 0.09 s";
    // This makes 8 s in all, while 80 steps at 0.09 s need 7.2 s.
    Seconds(7.5);
    EXPECT_GE(broken(), 80) << "every step is down";
    EXPECT_FALSE(oldest) << "the chain goes on by removing the oldest segment";
}
