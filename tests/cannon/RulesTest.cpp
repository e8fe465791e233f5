// Fixed rules of the cannon game: stars against the norm score, the pager's pages and the
// stage templates' names, sizes and where their jellies stand.

#include "cannon/play/Dorv_GameData.h"
#include "cannon/play/StageGenerator.h"
#include "cannon/play/TopLineCol.h"
#include "cannon/ui/Dorv_Menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

using namespace pa::cannon;

// Checks star thresholds, pager positions, stage names and generated stages through static calls
// and plain value objects, with no scene or save file. The stage checks build every stage of every
// level, so a change to the generator is held to its rules across the whole game and a failure
// prints the level, mostly with its stage.
TEST(StarRuleTest, LevelOneThresholdsStarsAndBar) {
    const StarRule rule;
    const int norm = Dorv_GameData::NormScore(1);
    EXPECT_EQ(rule.Threshold1(norm), 200);
    EXPECT_EQ(rule.Threshold2(norm), 350);
    struct Case {
        int score, stars;
        float fill;
    };
    // The bar starts at the first star, not at zero: with 200 empty and 500 full, 350 gives (350 -
    // 200) / (500 - 200) = 0.5. Scores of 190 and 520 show it held at 0 and 1.
    for (Case c : {Case{190, 0, 0.f}, {200, 1, 0.f}, {350, 2, 0.5f}, {500, 3, 1.f}, {520, 3, 1.f}}) {
        EXPECT_EQ(rule.Stars(c.score, norm), c.stars) << c.score;
        EXPECT_NEAR(rule.Fill(c.score, norm), c.fill, 1e-5f) << c.score;
    }
}

TEST(PagerTest, ReleasesSnapToTheNearestPage) {
    EXPECT_EQ(Dorv_SliderControl::ReleasePage(0.f), 1);
    EXPECT_EQ(Dorv_SliderControl::ReleasePage(0.055f), 1);
    EXPECT_EQ(Dorv_SliderControl::ReleasePage(0.165f), 2);
    // Ten pages leave nine gaps, so 0.5 * 9 = 4.5 lies halfway between pages 5 and 6 and goes to
    // the later one.
    EXPECT_EQ(Dorv_SliderControl::ReleasePage(0.5f), 6);
    EXPECT_EQ(Dorv_SliderControl::ReleasePage(0.99f), 10);
    // Release, opening and arrow each round the ninths their own way; an exact 5/9 would fail
    // here.
    EXPECT_FLOAT_EQ(Dorv_SliderControl::ReleasePosition(6), 0.555f);
    EXPECT_FLOAT_EQ(Dorv_SliderControl::OpeningPosition(2), 0.1111f);
    EXPECT_FLOAT_EQ(Dorv_SliderControl::ArrowPosition(9), 0.88f);
}

TEST(StageTemplateTest, NamesMapToLevelAndStage) {
    EXPECT_EQ(StageGen::ParsePath("Dorv/Prefabs/LV/LV_15"), (std::pair{1, 5}));
    // The last digit is the stage and all digits before it are the level, so 151 is stage 1 of
    // level 15.
    EXPECT_EQ(StageGen::ParsePath("Dorv/Prefabs/LV/LV_151"), (std::pair{15, 1}));
    EXPECT_EQ(StageGen::ParsePath("Dorv/Prefabs/LV/LV_1505"), (std::pair{150, 5}));
    // In turn: stage 6, level 151, level 0, no digit left for a level, and a letter in the level.
    for (const char* bad : {"Dorv/Prefabs/LV/LV_16", "Dorv/Prefabs/LV/LV_1511", "Dorv/Prefabs/LV/LV_05",
                            "Dorv/Prefabs/LV/LV_1", "Dorv/Prefabs/LV/LV_a1"}) {
        EXPECT_FALSE(StageGen::ParsePath(bad).has_value()) << bad;
    }
}

TEST(StageTemplateTest, EveryLevelHoldsItsNormInBlocksAndSpareBullets) {
    for (int level = 1; level <= Dorv_GameData::LevelCount; ++level) {
        const auto sizes = StageGen::StageSizes(level);
        // Stops the test here if the count is wrong, since the sizes are indexed by stage below.
        ASSERT_EQ(sizes.size(), 5u);
        const int blocks = std::accumulate(sizes.begin(), sizes.end(), 0);
        // A block or a spare bullet stands for ten points: a norm of 500 needs 50 of them
        // together.
        EXPECT_EQ(blocks + StageGen::SpareTarget(level), Dorv_GameData::NormScore(level) / 10) << level;
        EXPECT_LE(*std::ranges::max_element(sizes), 150) << level;
        for (int stage = 1; stage <= 5; ++stage) {
            const StageSpec plan = StageGen::Generate(level, stage);
            EXPECT_EQ(plan.BlockCount(), sizes[size_t(stage - 1)]) << level << "-" << stage;
            EXPECT_FALSE(plan.tables.empty());
            EXPECT_GT(plan.bullets, 0);
        }
    }
}

TEST(StageTemplateTest, NoJellyEverStandsAboveTheLowestTableTop) {
    // No ball moves a jelly: one above the lowest top, even for a moment, could keep a stage
    // from being passed. Its pivot lies 1.1 under its middle; a lifting table sinks 1.5.
    constexpr float PivotDrop = 1.1f;
    constexpr float LiftTravel = 1.5f;
    int jellies = 0;
    for (int level = 1; level <= Dorv_GameData::LevelCount; ++level) {
        for (int stage = 1; stage <= 5; ++stage) {
            const StageSpec plan = StageGen::Generate(level, stage);
            float lowest = 100000.f;
            for (const TableSpec& table : plan.tables)
                lowest = std::min(lowest, table.position.y - (table.motion == MoveType::TopDown ? LiftTravel : 0.f));
            // A second pass, because a jelly is held against the lowest top of all the tables, not
            // just its own.
            for (const TableSpec& table : plan.tables) {
                for (const BlockSpec& block : table.blocks) {
                    if (block.kind != BlockKind::Jelly) continue;
                    ++jellies;
                    // With a lifting table at height 3 the lowest top is 1.5, so a jelly's pivot
                    // may stand at 1.4 but not at 1.5.
                    EXPECT_LT(table.position.y + block.position.y - PivotDrop, lowest) << level << "-" << stage;
                }
            }
        }
    }
    // Without any jellies the loop above would check nothing and still succeed.
    EXPECT_GT(jellies, 100);
}

}  // namespace
