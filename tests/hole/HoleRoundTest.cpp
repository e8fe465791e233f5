// The hole game played as a person would: taps, drags and waits through drive.

#include "drive/Driver.h"

#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/Kernel.h"
#include "hole/Global/Pelnu_GameLoader.h"
#include "hole/Player/GulvarCtrl.h"
#include "hole/SceneObject/ObjBase.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace engine;

// Each test passes its own tag and the folder name ends in the process id, so tests and parallel
// runs share no stored data. The folder is wiped here, at the call: a second call with the same
// tag deletes what the first run stored, so a test that relaunches must reuse the returned
// options.
pa::app::Options HoleOptions(const std::string& tag) {
    pa::app::Options options;
    options.scene = "GameLoader";
    options.seed = 7;
    options.dataDir = (std::filesystem::temp_directory_path() / ("pa-hole-" + tag + "-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(options.dataDir);
    return options;
}

// Matches any part of a shown text, so a caller can give a fragment such as "剩余", but "0.00%" is
// also found inside "10.00%".
bool Shows(const pa::drive::Driver& driver, const std::string& text) {
    auto texts = driver.ShownTexts();
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

TEST(HoleRound, FirstBootWritesAGuestProfileThatARelaunchKeeps) {
    auto options = HoleOptions("boot");
    std::string name;
    {
        // Lives only in this block, so the first run is over before `again` opens the same folder.
        // What the relaunch finds can then come only from storage.
        pa::drive::Driver driver(options);
        ASSERT_TRUE(driver.Run("wait 0.5").ok);
        name = Prefs::GetString("Wabo_Pelnu_UserName");
        // `rfind` from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(name.rfind("游客", 0), 0u);
        // Sizes count bytes, not characters: in UTF-8 the two Chinese characters take 6, so the
        // whole name has 10.
        EXPECT_EQ(name.size(), std::string("游客").size() + 4);
        EXPECT_EQ(Prefs::GetInt("Wabo_Pelnu_2001"), 1);
        // The -1 default tells a stored 0 from a key that was not written.
        EXPECT_EQ(Prefs::GetInt("Wabo_Pelnu_2002", -1), 0);
        EXPECT_EQ(Prefs::GetString("Wabo_Pelnu_SelfRankScore"), "0");
        EXPECT_FLOAT_EQ(Prefs::GetFloat("Setting_Music"), 1.f);
        EXPECT_FLOAT_EQ(Prefs::GetFloat("Setting_Sfx"), 1.f);
        EXPECT_TRUE(Shows(driver, "单人模式"));
    }
    // Takes the same `options` object; building new ones with the tag "boot" would empty the
    // folder and the name would be lost.
    pa::drive::Driver again(options);
    ASSERT_TRUE(again.Run("wait 0.5").ok);
    EXPECT_EQ(Prefs::GetString("Wabo_Pelnu_UserName"), name);
}

TEST(HoleRound, SingleStartsWithTheCountdownAndEatingRaisesTheBar) {
    pa::drive::Driver driver(HoleOptions("single"));
    // The countdown's 3 has to be seen first; only then does the next step wait for the full clock
    // of the single round.
    ASSERT_TRUE(driver.RunAll({"wait 0.5", "tap GameLayout/oneself_Button", "until 3 10"}).ok);
    ASSERT_TRUE(driver.Run("until 05:00 6").ok);
    EXPECT_TRUE(Shows(driver, "0.00%"));
    auto* local = Gulvar::Global::LocalData();
    ASSERT_TRUE(local && local->myPlayerData);
    // Read once the clock stands at 05:00, so that only what the sweep below swallows counts as a
    // rise.
    int before = local->myPlayerData->CurrentScore_Total;
    // Sweep round the start: the plaza there is full of cones and bins.
    ASSERT_TRUE(driver.RunAll({"press 540,700", "move 680,700 0.2", "wait 1", "move 540,840 0.2", "wait 1",
                               "move 400,700 0.2", "wait 2", "move 540,560 0.2", "wait 2", "move 680,700 0.2", "wait 2",
                               "release"})
                    .ok);
    EXPECT_GT(local->myPlayerData->CurrentScore_Total, before) << "the hole swallowed something";
    EXPECT_FALSE(Shows(driver, "0.00%"));
}

TEST(HoleRound, ABuildingBetweenTheCameraAndTheHoleTurnsSeeThroughThenBack) {
    pa::drive::Driver driver(HoleOptions("obscure"));
    ASSERT_TRUE(driver.RunAll({"wait 0.5", "tap GameLayout/oneself_Button", "until 05:00 12"}).ok);
    auto* local = Gulvar::Global::LocalData();
    ASSERT_TRUE(local && local->myPlayerCtrl);
    const int tall = Layers::FromName("TransparentObj");
    Gulvar::SceneObject::ObjBase* building = nullptr;
    for (auto* prop : FindObjectsOfType<Gulvar::SceneObject::ObjBase>()) {
        // The first consumable prop on this layer with a collider over 8 units high will do: it
        // must be tall enough to stand between the camera and a hole on the ground.
        if (prop->Object().Layer() == tall && prop->Object().HasTag("Consumable") && prop->m_collider &&
            prop->m_collider->WorldBounds().Size().y > 8.f) {
            building = prop;
            break;
        }
    }
    ASSERT_NE(building, nullptr) << "the city has tall props";
    // Looks the material up anew on each call, because the prop swaps it while the test runs. Null
    // means there is no renderer to ask, which is why the test asserts a material before it
    // compares.
    auto looks = [&] {
        auto* renderer = building->m_matObjs.empty() || !building->m_matObjs[0]
                             ? nullptr
                             : building->m_matObjs[0]->GetComponent<MeshRenderer>();
        return renderer ? renderer->SharedMaterial() : nullptr;
    };
    const Vec3 at = building->Object().Position();
    // The camera looks from behind and above (-z): just beyond the building the hole is hidden.
    local->myPlayerCtrl->Object().SetPosition({at.x, 0.f, at.z + 3.f});
    // The swap is made while the game runs, not inside `SetPosition`, so some frames must pass
    // before the material is read.
    ASSERT_TRUE(driver.Run("wait 0.1").ok);
    ASSERT_TRUE(looks());
    // Compares pointers: the renderer must use the prop's own see-through material, not one that
    // merely looks like it.
    EXPECT_EQ(looks(), building->m_transMat) << "the hiding building is drawn see-through";
    // 60 units to the camera's side of the building, so it no longer lies on the line between
    // camera and hole.
    local->myPlayerCtrl->Object().SetPosition({at.x, 0.f, at.z - 60.f});
    ASSERT_TRUE(driver.Run("wait 0.1").ok);
    EXPECT_NE(looks(), building->m_transMat) << "and solid again once the hole is clear of it";
}

TEST(HoleRound, GoingHomeAndBackBootsNoSecondLoader) {
    pa::drive::Driver driver(HoleOptions("home"));
    // Waiting for the menu's text at the end makes sure the way home is finished before the
    // loaders are counted.
    ASSERT_TRUE(driver.RunAll({"wait 0.5", "tap GameLayout/oneself_Button", "until 05:00 12", "tap Stop", "wait 0.2",
                               "tap bg/MainBtn", "wait 1", "until 单人模式 5"})
                    .ok);
    int loaders = 0;
    // Walks the objects of the whole game, so a loader added by coming home would make the count
    // 2.
    for (SceneObject* object : AllObjects(true)) loaders += object->GetComponent<Gulvar::Global::Pelnu_GameLoader>() ? 1 : 0;
    EXPECT_EQ(loaders, 1);
    ASSERT_TRUE(driver.RunAll({"tap GameLayout/classical_Button", "until 03:00 15"}).ok) << "a second round starts";
}

}  // namespace

namespace {

// With no scene named, the run begins at the app's own start and the test has to pass the consent
// taps. `ads` makes the host report a ready video, which the revive offer depends on.
pa::app::Options FromGate(const std::string& tag, bool ads) {
    auto options = HoleOptions(tag);
    options.scene.clear();
    if (ads) options.host.push_back({"ads", "ready"});
    return options;
}

// Kills the player directly instead of steering a bigger hole to it. The name is set before
// `Death`, since the screens that follow tell who did it. A failed ASSERT leaves only this helper,
// not the test that called it.
void EatThePlayer(const std::string& eater) {
    auto* local = Gulvar::Global::LocalData();
    ASSERT_TRUE(local && local->myPlayerCtrl);
    local->myPlayerCtrl->SetAttackerName(eater);
    local->myPlayerCtrl->Death();
}

TEST(HoleRound, AGrantedReviveBringsThePlayerBackAndTheSecondDeathEndsTheBattle) {
    pa::drive::Driver driver(FromGate("revive", true));
    ASSERT_TRUE(driver.RunAll({"wait 1", "tap choose", "tap agreeBtn", "wait 2", "tap GameLayout/survive_Button",
                               "tap BG/Normal", "tap BG/StartBtn", "until 剩余 15"})
                    .ok);
    ASSERT_TRUE(driver.Run("shot /tmp/hole_battle_play.png").ok);
    EatThePlayer("夜猫子");
    ASSERT_TRUE(driver.Run("until 复活机会 2").ok) << "a first death with a video ready offers a revive";
    ASSERT_TRUE(driver.Run("shot /tmp/hole_revive.png").ok);
    // Closing the video with HostFinish is what grants the revive; the tap on the revive button
    // only starts it.
    ASSERT_TRUE(driver.RunAll({"tap voideReviveBtn", "wait 0.3", "tap HostFinish", "wait 0.3"}).ok);
    ASSERT_TRUE(driver.Run("until 吞了o(╥﹏╥)o 3").ok);
    ASSERT_TRUE(driver.Run("shot /tmp/hole_resume.png").ok);
    ASSERT_TRUE(driver.Run("wait 7").ok);
    auto* local = Gulvar::Global::LocalData();
    // Seven seconds after the return the player must still be alive, so the revive lasts beyond
    // its first moment.
    EXPECT_NE(local->myPlayerCtrl->GetGulvarState(), Gulvar::Player::GulvarState::Dead);
    EatThePlayer("小丸子");
    ASSERT_TRUE(driver.Run("until 您被 3").ok) << "no second offer: the loss is recorded at once";
    ASSERT_TRUE(driver.Run("shot /tmp/hole_fail.png").ok);
    // Two deaths but one recorded battle: the revived death must not count.
    EXPECT_EQ(Prefs::GetInt("BattleTypeCount"), 1);
}

}  // namespace

namespace {

// Takes the first text of five bytes with a colon in third place, such as "02:58". An empty result
// means no clock is on screen, so callers check for that before comparing.
std::string ClockShown(const pa::drive::Driver& driver) {
    for (const auto& text : driver.ShownTexts()) {
        if (text.size() == 5 && text[2] == ':') return text;
    }
    return {};
}

TEST(HoleRound, PauseFreezesTheClassicClockAndReplayStartsAFreshRound) {
    pa::drive::Driver driver(HoleOptions("pause"));
    // The two seconds move the clock off 03:00, so that the same text after the replay can only
    // come from a new round.
    ASSERT_TRUE(driver.RunAll({"wait 0.5", "tap GameLayout/classical_Button", "until 03:00 15", "wait 2"}).ok);
    EXPECT_TRUE(Shows(driver, "吞噬0个对手"));
    ASSERT_TRUE(driver.RunAll({"tap Stop", "wait 0.2"}).ok);
    std::string paused = ClockShown(driver);
    ASSERT_FALSE(paused.empty());
    // If the second press resumed the game, the five seconds would show as a changed clock below.
    ASSERT_TRUE(driver.RunAll({"tap Stop", "wait 5"}).ok) << "a second press while paused does nothing";
    EXPECT_EQ(ClockShown(driver), paused);
    ASSERT_TRUE(driver.RunAll({"tap bg/ReplayBtn", "until 03:00 15"}).ok);
    ASSERT_TRUE(driver.Run("wait 2").ok);
    EXPECT_NE(ClockShown(driver), "03:00") << "the replayed round's clock runs";
}

}  // namespace
