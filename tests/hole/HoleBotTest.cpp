// Steering bots that play only by dragging the joystick: each fifth of a second they aim at the
// best prop or smaller hole within reach and turn away from bigger holes close by. They play
// whole rounds, so they run only when HOLE_BOT is set in the environment; HOLE_BOT_SEEDS
// ("1,2,3") picks the arenas the Classic and Battle bots play, ten by default.

#include "drive/Driver.h"

#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/Kernel.h"
#include "hole/Managers/GameController.h"
#include "hole/Modes/BattleRankData.h"
#include "hole/Player/GulvarCtrl.h"
#include "hole/SceneObject/ObjBase.h"
#include "holeui/core/UIManager.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

using namespace engine;
using Gulvar::Player::GulvarCtrl;
using Gulvar::Player::GulvarState;

// Where the finger goes down, in screen coordinates. Moves are measured from this point.
constexpr Vec2 StickCentre{540.f, 700.f};
// How far a full push drags the finger. Steer returns a direction of length one or zero, so an aim
// of (1, 0) goes to (680, 700) and a zero aim returns to the centre.
constexpr float StickReach = 140.f;

// Reads a comma-separated list such as 4,9. An unset or empty variable gives seeds 1 to 10, while
// a word that is not a number makes stoull throw.
std::vector<uint64_t> Seeds() {
    std::vector<uint64_t> seeds;
    if (const char* list = std::getenv("HOLE_BOT_SEEDS")) {
        std::stringstream in(list);
        for (std::string word; std::getline(in, word, ',');) seeds.push_back(std::stoull(word));
    }
    if (seeds.empty())
        for (uint64_t seed = 1; seed <= 10; ++seed) seeds.push_back(seed);
    return seeds;
}

// The data folder carries the process id and the seed, so bots running side by side do not share
// saves. It is deleted first, so a round does not begin with progress left by an earlier one.
pa::app::Options BotOptions(uint64_t seed) {
    pa::app::Options options;
    options.scene = "GameLoader";
    options.seed = seed;
    options.host = {{"ads", "none"}};
    options.dataDir = (std::filesystem::temp_directory_path() /
                       ("pa-hole-bot-" + std::to_string(::getpid()) + "-" + std::to_string(seed)))
                          .string();
    std::filesystem::remove_all(options.dataDir);
    return options;
}

// A hole counts while it is active, not dead, and its SizeScaler child is showing. The child is
// looked up before it is used because a hole may lack it.
bool Visible(const GulvarCtrl& hole) {
    return hole.Object().ActiveInHierarchy() && hole.GetGulvarState() != GulvarState::Dead &&
           hole.Object().Find("SizeScaler") && hole.Object().Find("SizeScaler")->ActiveInHierarchy();
}

/// Where the bot wants to go, as a horizontal direction; zero to stand.
Vec2 Steer(GulvarCtrl& me) {
    // Everything below works on the ground plane, so the second component of each Vec2 holds world
    // z.
    const Vec3 at = me.Object().Position();
    const int level = me.Level();
    auto row = me.GetHoleLevelData();
    const float radius = row ? float(row->Radius) : 1.5f;
    Vec2 away{0.f};
    Vec2 best{0.f};
    // Lower is better. Smaller holes and props are measured against this same score, so they
    // compete for one target.
    float bestScore = 1e9f;
    for (auto* other : FindObjectsOfType<GulvarCtrl>()) {
        if (other == &me || !Visible(*other)) continue;
        const Vec3 p = other->Object().Position();
        const Vec2 to{p.x - at.x, p.z - at.z};
        // The floor of 0.1 keeps the division by d below defined when two holes stand on the same
        // spot.
        const float d = std::max(glm::length(to), 0.1f);
        auto otherRow = other->GetHoleLevelData();
        const float otherRadius = otherRow ? float(otherRow->Radius) : 1.5f;
        // A bigger hole is given a wide berth: it moves as fast as this one.
        const float berth = otherRadius + radius + 24.f;
        // The push grows the deeper the rival is inside the berth. With radii 2 and 4 the berth is
        // 30, so a rival 10 away pushes with 20 and one 25 away with 5. Pushes from several rivals
        // add up, so the nearest weighs most.
        if (other->Level() > level && d < berth) {
            away -= to / d * (berth - d);
        } else if (other->Level() < level && other->GetGulvarState() == GulvarState::Alive && d < 40.f) {
            // Dividing by 4 makes a hole 20 units away score 5, the same as a worthless prop 5
            // units away.
            const float score = d / 4.f;  // a smaller hole is worth a detour
            if (score < bestScore) {
                bestScore = score;
                best = to;
            }
        }
    }
    // A threat outranks all food: while there is a push, neither the buff nor any prop is looked
    // at.
    if (glm::length(away) > 0.f) {
        // Fleeing into the hedge corners the bot: the arena's edge pushes back.
        constexpr float Edge = 210.f, Margin = 40.f;
        // The inward push starts at 170 and reaches 30 at the edge. At 190 it is 20 / 40 * 30 =
        // 15, and copysign turns it against the side the hole is on.
        for (int axis = 0; axis < 2; ++axis) {
            const float p = axis == 0 ? at.x : at.z;
            const float push = std::max(0.f, std::abs(p) - (Edge - Margin)) / Margin * 30.f;
            away[axis] -= std::copysign(push, p);
        }
        return glm::normalize(away);
    }
    // The arrow marks the buff: one level short of the top, it is the prize.
    const auto& buff = Gulvar::Battle::BattleRankData::BuffObj;
    // The tag check leaves out a buff that cannot be eaten at the moment. At any other level the
    // bot carries on with ordinary food.
    if (buff && buff->isBuff && buff->Object().HasTag("Consumable") && level == Gulvar::Global::LocalData()->MaxHoleLevel() - 1) {
        const Vec3 p = buff->Object().Position();
        const Vec2 to{p.x - at.x, p.z - at.z};
        if (glm::length(to) > 0.1f) return glm::normalize(to);
    }
    for (auto* prop : FindObjectsOfType<Gulvar::SceneObject::ObjBase>()) {
        auto data = prop->GetObjectData();
        // A hole must be above a prop's level to eat it, so at level 3 the bot looks at props up
        // to level 2.
        if (!data || data->ConsumeLevel >= level || !prop->Object().HasTag("Consumable")) continue;
        const Vec3 p = prop->Object().Position();
        const Vec2 to{p.x - at.x, p.z - at.z};
        // Prefer what is near and worth more.
        const float score = glm::length(to) / (1.f + float(data->Score) * 0.05f);
        // A prop worth 20 points at distance 20 scores 20 / (1 + 1) = 10, level with a worthless
        // one at distance 10. The strict comparison keeps the earlier find on a tie.
        if (score < bestScore) {
            bestScore = score;
            best = to;
        }
    }
    const float length = glm::length(best);
    // Within 0.3 of the hole's radius the target is already over the mouth, and standing still
    // avoids jittering around it. The same test covers having no target, where dividing by a
    // length of zero would be undefined.
    return length > radius * 0.3f ? best / length : Vec2{0.f};
}

/// Holds the stick where `Steer` says, a fifth of a second at a time, until `done` or `seconds`.
template <class Done>
void Play(pa::drive::Driver& driver, double seconds, Done done, const char* shots = nullptr) {
    auto* local = Gulvar::Global::LocalData();
    // The finger stays down for the whole round, and later moves only drag it. A failed press
    // returns from Play alone, so the calling test carries on.
    ASSERT_TRUE(driver.Run("press " + std::to_string(int(StickCentre.x)) + "," + std::to_string(int(StickCentre.y))).ok);
    // A step is a 0.05 second move and a 0.15 second wait, so five make a second and 302 seconds
    // allow 1510 steps. The end condition is tested before each step, which also gives callers a
    // regular look at the game.
    for (int step = 0; step < int(seconds * 5.0) && !done(); ++step) {
        // The player's hole can be absent, and such a step only waits.
        if (local->myPlayerCtrl) {
            const Vec2 aim = Steer(*local->myPlayerCtrl);
            const Vec2 at = StickCentre + aim * StickReach;
            if (!driver.Run("move " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + " 0.05").ok) break;
        }
        if (!driver.Run("wait 0.15").ok) break;
        // The first picture comes at step 150, half a minute in, then one follows every 300 steps,
        // or minute. Step 450 is written as bot1.png.
        if (shots && step % 300 == 150) driver.Run("shot " + std::string(shots) + "/bot" + std::to_string(step / 300) + ".png");
    }
    // Reached on a broken run as well, so the finger does not stay down.
    driver.Run("release");
}

TEST(HoleBot, SteeringAloneEatsThreeQuartersOfTheCityInSingle) {
    if (!std::getenv("HOLE_BOT")) GTEST_SKIP() << "set HOLE_BOT=1 to play a whole round";
    pa::drive::Driver driver(BotOptions(3));
    // Waiting for 05:00 on screen means steering begins with the full clock.
    ASSERT_TRUE(driver.RunAll({"wait 0.5", "tap GameLayout/oneself_Button", "until 05:00 15"}).ok);
    auto* local = Gulvar::Global::LocalData();
    ASSERT_TRUE(local && local->myPlayerCtrl);
    float best = 0.f;
    // The two seconds beyond the five-minute round leave time for the result window to open, which
    // is what ends the play early.
    Play(driver, 300.0 + 2.0, [&] {
        // The highest share seen is kept, so the result does not rest on what the field holds
        // after the round.
        best = std::max(best, local->RoundEatPercent);
        return Gulvar::UI::UIManager::IsOpen("PersonalNewView");
    }, std::getenv("HOLE_BOT_SHOTS"));
    driver.Run("wait 2");
    std::printf("single bot share %.3f\n", std::max(best, local->RoundEatPercent));
    EXPECT_GE(std::max(best, local->RoundEatPercent), 0.75f);
    EXPECT_TRUE(Gulvar::UI::UIManager::IsOpen("PersonalNewView")) << "the round ends";
}

// Counts over all seeds played. Each seed lands in exactly one of the three, and the log gathers a
// short note for the rounds that got under way.
struct Outcome {
    int wins = 0;
    int losses = 0;
    int unfinished = 0;
    std::string log;
};

/// Plays one round of a mode on each seed; a round is won at first place.
Outcome PlaySeeds(const char* button, const char* shown, double seconds, const char* winWindow,
                  const char* failWindow, bool buffCounts, int* buffs) {
    Outcome outcome;
    for (uint64_t seed : Seeds()) {
        // The driver lives for one pass of the loop, so each seed gets an app of its own.
        pa::drive::Driver driver(BotOptions(seed));
        if (!driver.RunAll({"wait 0.5", std::string("tap GameLayout/") + button, std::string("until ") + shown + " 20"}).ok) {
            // A round that could not be started counts as unfinished and the next seed is still
            // played, so one failure does not hide the others.
            ++outcome.unfinished;
            continue;
        }
        auto* local = Gulvar::Global::LocalData();
        bool sawBuff = false;
        Play(driver, seconds, [&] {
            // The end condition doubles as a probe: it runs before every step, so a level of 8 or
            // more is noticed even if the hole does not stay there until the end.
            if (buffCounts && local->myPlayerCtrl && local->myPlayerCtrl->Level() >= 8) sawBuff = true;
            return Gulvar::UI::UIManager::IsOpen(winWindow) || (failWindow && Gulvar::UI::UIManager::IsOpen(failWindow));
        });
        driver.Run("wait 1");
        if (const char* shots = std::getenv("HOLE_BOT_SHOTS"))
            driver.Run("shot " + std::string(shots) + "/" + button + "-" + std::to_string(seed) + ".png");
        // The two modes keep the final place in different fields. The window name is compared as a
        // std::string because comparing two character pointers would compare addresses.
        const int rank = winWindow == std::string("ClassicalNewEndView")
                             ? Gulvar::Managers::Pelnu_DataManager::Instance().HighestRank_SingleRound
                             : local->RoundRankIdx;
        // Classic passes no fail window, since it has one end window for every place, so the rank
        // and not the window decides between a win and a loss.
        const bool ended = Gulvar::UI::UIManager::IsOpen(winWindow) || (failWindow && Gulvar::UI::UIManager::IsOpen(failWindow));
        if (!ended)
            ++outcome.unfinished;
        else if (rank == 1)
            ++outcome.wins;
        else
            ++outcome.losses;
        if (sawBuff && buffs) ++*buffs;
        std::string scores;
        for (auto* hole : FindObjectsOfType<GulvarCtrl>()) {
            if (!hole->GetHoleData()) continue;
            const bool mine = hole == local->myPlayerCtrl.Get();
            // An entry such as *120/L5/k2 reads as total score, level and kills, with the star
            // marking the player's own hole.
            scores += " " + std::string(mine ? "*" : "") + std::to_string(hole->GetHoleData()->CurrentScore_Total) + "/L" +
                      std::to_string(hole->Level()) + "/k" + std::to_string(hole->GetHoleData()->CurrentKillCount_Total);
        }
        std::printf("seed %llu: rank %d, scores%s\n", (unsigned long long)seed, rank, scores.c_str());
        // Whole rounds take long, so each result is pushed out at once and not held in the buffer
        // until the end.
        std::fflush(stdout);
        outcome.log += " seed " + std::to_string(seed) + ": " + (ended ? "rank " + std::to_string(rank) : "unfinished") +
                       (sawBuff ? " (buff)" : "") + ";";
    }
    return outcome;
}

TEST(HoleBot, ClassicAndBattleAreWonSometimesAndLostSometimesOverTenArenas) {
    if (!std::getenv("HOLE_BOT")) GTEST_SKIP() << "set HOLE_BOT=1 to play whole rounds";
    // A single seed can give a win or a loss but not both, so the checks for a mix apply from two
    // seeds up.
    const bool several = Seeds().size() > 1;
    if (!std::getenv("HOLE_BOT_SKIP_CLASSIC")) {
        // The round lasts 180 seconds, and the five extra give the end window time to appear.
        Outcome classic = PlaySeeds("classical_Button", "03:00", 180.0 + 5.0, "ClassicalNewEndView", nullptr, false, nullptr);
        std::printf("classic bot: %d won, %d lost, %d unfinished;%s\n", classic.wins, classic.losses, classic.unfinished,
                    classic.log.c_str());
        EXPECT_EQ(classic.unfinished, 0) << "every round ends";
        if (several) {
            EXPECT_GT(classic.wins, 0);
            EXPECT_GT(classic.losses, 0);
        }
    }
    if (!std::getenv("HOLE_BOT_SKIP_BATTLE")) {
        int buffs = 0;
        // The 600 seconds are an upper limit: play stops as soon as either end window opens, and a
        // round still going by then counts as unfinished.
        Outcome battle = PlaySeeds("survive_Button", "剩余", 600.0, "BattleWinEndView", "BattleFailEndView", true, &buffs);
        std::printf("battle bot: %d won, %d lost, %d unfinished, buff reached in %d;%s\n", battle.wins, battle.losses,
                    battle.unfinished, buffs, battle.log.c_str());
        EXPECT_EQ(battle.unfinished, 0) << "every round ends";
        if (several) {
            EXPECT_GT(battle.wins, 0);
            EXPECT_GT(battle.losses, 0);
            EXPECT_GT(buffs, 0) << "the bot reaches the buff in some arena";
        }
    }
}

}  // namespace
