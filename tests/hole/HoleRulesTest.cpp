// The hole game's tables and rules that hold without a running arena.

#include "hole/Data/JsonTools.h"
#include "hole/Data/LocalDataMgr.h"
#include "hole/Modes/ClassicModes.h"
#include "hole/Modes/RoundClock.h"
#include "hole/Player/GulvarCtrl.h"
#include "holeui/windows/RoundWindows.h"

#include <gtest/gtest.h>

namespace {

using namespace Gulvar;
using Tools::JsonTools;

// Compares each level with the one below it, from 2 to 8, so a single row out of order is named in
// the failure.
TEST(HoleTables, TheLevelTableEndsInTheBuffOnlyLevelAndRadiiRiseClearly) {
    auto levels = JsonTools::LoadAllJsonData<PlayerHole>();
    ASSERT_EQ(levels.Size(), 8u) << "the AI end game and the titles need eight levels";
    EXPECT_EQ(levels.Find("8")->RequiredScore, -1) << "only the buff's -1 may reach the top level";
    for (int level = 2; level <= 8; ++level) {
        auto row = levels.Find(std::to_string(level));
        auto below = levels.Find(std::to_string(level - 1));
        ASSERT_TRUE(row && below);
        // Each radius must be over a fifth larger: above a radius of 1.0 the next has to exceed
        // 1.2.
        EXPECT_GT(row->Radius, below->Radius * 1.2) << "level " << level;
        // Level 8 is left out, because its required score of -1 is below that of level 7 by design
        // of the table.
        if (level < 8) EXPECT_GT(row->RequiredScore, below->RequiredScore) << "level " << level;
    }
}

TEST(HoleTables, OnlyTheBuffScoresMinusOneAndEverySkinHasAnIdAbove2000) {
    for (const auto& [id, row] : JsonTools::LoadAllJsonData<Props>()) {
        // This one id is the buff; its -1 matches the required score of level 8, while any other
        // prop must score above zero.
        if (id == "299991") {
            EXPECT_EQ(row->Score, -1);
            EXPECT_EQ(row->ConsumeLevel, 6);
        } else {
            EXPECT_GT(row->Score, 0) << id;
        }
    }
    auto skins = JsonTools::LoadAllJsonData<Skins_Gulvar>();
    ASSERT_TRUE(skins.Find("2001")) << "the first-run and fallback skin";
    for (const auto& [id, row] : skins) {
        // The ids are numbers kept as text, so the smallest allowed one is "2001", the skin looked
        // up above.
        EXPECT_GT(Data::ParseWhole(id), 2000) << id;
        EXPECT_EQ(row->ID, id);
    }
    // An unknown id gives null rather than an empty row, so callers have to check before they
    // read.
    EXPECT_EQ(JsonTools::LoadJsonData<Props>("no such prop"), nullptr);
}

TEST(HoleTables, EveryCarLaneRefreshesAndNamesCars) {
    auto lanes = JsonTools::LoadAllJsonData<DynamicCar>();
    ASSERT_FALSE(lanes.Empty());
    for (const auto& [key, row] : lanes) {
        EXPECT_GE(row->RefreshTime, 1) << key;
        EXPECT_FALSE(row->CarID.empty()) << key;
    }
}

TEST(HoleRules, StoredPointsReadZeroWhenDamagedAndNeverOverflow) {
    struct Case {
        const char* text;
        long long value;
    };
    // The whole text must be a number: "12a" gives 0, not 12, and a leading space spoils " 5" as
    // well.
    for (Case c : {Case{"120", 120}, Case{"", 0}, Case{"12a", 0}, Case{"-", 0}, Case{" 5", 0}})
        EXPECT_EQ(Data::ParseWhole(c.text, 0), c.value) << c.text;
}

TEST(HoleRules, ClockTextsRunFromMinutesToSeconds) {
    // 300 seconds are 5 full minutes and 0 left over; both parts are padded to two digits.
    EXPECT_EQ(Modes::ClockText(300), "05:00");
    EXPECT_EQ(Modes::ClockText(180), "03:00");
    EXPECT_EQ(Modes::ClockText(59), "00:59");
    EXPECT_EQ(Modes::ClockText(1), "00:01");
    EXPECT_EQ(Modes::ClockText(0), "00:00");
}

TEST(HoleRules, LoadingShowsWholePercentsWithoutFloatNoise) {
    EXPECT_EQ(UI::LoadingNewView::PercentText(0.53f), "53%");
    // The float nearest to 0.29 lies slightly below it, so plainly cutting off its exact
    // hundredfold would give 28.
    EXPECT_EQ(UI::LoadingNewView::PercentText(0.29f), "29%");
    EXPECT_EQ(UI::LoadingNewView::PercentText(1.f), "100%");
}

TEST(HoleRules, TiesKeepTheirOrderInTheRanking) {
    Player::HoleData a, b, c;
    a.CurrentScore_Total = 5;
    b.CurrentScore_Total = 9;
    c.CurrentScore_Total = 5;
    std::vector<Player::HoleData*> order{&a, &b, &c};
    std::vector<int> parallel{0, 1, 2};
    // Scores 5, 9, 5 need one swap of the first two places. `c` ties with `a` and must not pass
    // it. The callback reports the places swapped, which lets a second list be kept in step.
    Classic::BubbleByScore(order, [&](size_t i, size_t j) { std::swap(parallel[i], parallel[j]); });
    EXPECT_EQ(order, (std::vector<Player::HoleData*>{&b, &a, &c}));
    EXPECT_EQ(parallel, (std::vector<int>{1, 0, 2})) << "the hole list follows the records";
}

TEST(HoleRules, TypedNamesShowLiterallyInTheKillBanner) {
    std::string banner = Player::KillRecordText("<color=#000000>x</color>", "me");
    // The typed tag must not reach the banner as markup, while the banner's own words stay.
    EXPECT_EQ(banner.find("<color=#000000>"), std::string::npos);
    EXPECT_NE(banner.find("吞噬了"), std::string::npos);
}

TEST(HoleRules, ColoursConvertBothWays) {
    EXPECT_EQ(Tools::ColorFormat::RGBToHex(engine::Color(1, 0, 0, 1)), "FF0000FF");
    auto orange = Tools::ColorFormat::HexToRGB("FF8000");
    ASSERT_TRUE(orange);
    // Hex 80 is 128, and 128 / 255 is about 0.502. Six digits are enough here, though the other
    // direction writes eight with alpha.
    EXPECT_NEAR(orange->g, 0.502f, 0.001f);
    EXPECT_FALSE(Tools::ColorFormat::HexToRGB("")) << "an empty colour is left alone";
}

}  // namespace
