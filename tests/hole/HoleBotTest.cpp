// A steering bot that plays Single only by dragging the joystick: each quarter second it aims
// at the nearest prop its hole can swallow. It plays a whole five-minute round, so it runs only
// when HOLE_BOT is set in the environment.

#include "drive/Driver.h"

#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/Kernel.h"
#include "hole/Player/GulvarCtrl.h"
#include "hole/SceneObject/ObjBase.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace engine;

TEST(HoleBot, SteeringAloneEatsThreeQuartersOfTheCityInSingle) {
    if (!std::getenv("HOLE_BOT")) GTEST_SKIP() << "set HOLE_BOT=1 to play a whole round";
    pa::app::Options options;
    options.scene = "GameLoader";
    options.seed = 3;
    options.dataDir = (std::filesystem::temp_directory_path() / ("pa-hole-bot-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(options.dataDir);
    pa::drive::Driver driver(options);
    ASSERT_TRUE(driver.RunAll({"wait 0.5", "tap GameLayout/oneself_Button", "until 05:00 15", "press 540,700"}).ok);
    auto* local = Gulvar::Global::LocalData();
    ASSERT_TRUE(local && local->myPlayerCtrl);
    for (int step = 0; step < 300 * 4 + 8; ++step) {
        if (!local->myPlayerCtrl) break;
        Vec3 me = local->myPlayerCtrl->Object().Position();
        int level = local->myPlayerCtrl->Level();
        float radius = float(local->myPlayerCtrl->GetHoleLevelData()->Radius);
        Vec3 best{0.f};
        float bestScore = 1e9f;
        for (auto* prop : FindObjectsOfType<Gulvar::SceneObject::ObjBase>()) {
            auto row = prop->GetObjectData();
            if (!row || row->ConsumeLevel >= level || !prop->Object().HasTag("Consumable")) continue;
            Vec3 p = prop->Object().Position();
            float d = std::hypot(p.x - me.x, p.z - me.z);
            // Prefer what is near and worth more.
            float score = d / (1.f + float(row->Score) * 0.05f);
            if (score < bestScore) {
                bestScore = score;
                best = p;
            }
        }
        Vec3 to{best.x - me.x, 0.f, best.z - me.z};
        float length = std::hypot(to.x, to.z);
        if (length > radius * 0.3f) {
            float x = 540.f + to.x / length * 140.f, y = 700.f + to.z / length * 140.f;
            if (!driver.Run("move " + std::to_string(int(x)) + "," + std::to_string(int(y)) + " 0.05").ok) break;
        }
        if (!driver.Run("wait 0.2").ok) break;
        if (const char* shots = std::getenv("HOLE_BOT_SHOTS"); shots && step % 240 == 120)
            driver.Run("shot " + std::string(shots) + "/bot" + std::to_string(step / 240) + ".png");
    }
    driver.Run("release");
    driver.Run("wait 2");
    float share = local->RoundEatPercent;
    std::printf("bot share %.3f\n", share);
    EXPECT_GE(share, 0.75f);
}

}  // namespace
