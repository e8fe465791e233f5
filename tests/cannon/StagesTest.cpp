// A few built stages, between them every block kind and every table motion, left untouched:
// nothing may slide, fall, score or pass; and stages whose blocks stand deep on their tables,
// where a tap at the middle of a block in plain view must strike it; and a jelly that catches a
// ball and shoves nothing.

#include "app/Options.h"
#include "cannon/play/Dorv_GameCol.h"
#include "cannon/play/Dorv_GameData.h"
#include "cannon/play/Fimu_CubeCol.h"
#include "cannon/play/GunCol.h"
#include "drive/Driver.h"
#include "prove-cannon/AimedPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <set>
#include <unistd.h>

namespace {

using namespace engine;
using namespace pa::cannon;

class BuiltStagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("pa-cannon-stages-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        pa::app::Options options;
        options.scene = "Dorv_GameScence";
        options.dataDir = dir.string();
        options.seed = 1;
        driver = std::make_unique<pa::drive::Driver>(options);
    }
    void TearDown() override {
        driver.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<pa::drive::Driver> driver;
};

TEST_F(BuiltStagesTest, StandStillUntouchedOnEveryKindOfTable) {
    driver->Seconds(0.5);
    struct Case {
        int level, stage;
        const char* what;
    };
    std::set<ColliderType> kinds;
    for (const Case& c : {Case{113, 2, "sliding table, glass, bomb and jelly"}, Case{141, 2, "turning table"},
                          Case{16, 2, "lifting table"}}) {
        SCOPED_TRACE(c.what);
        Dorv_GameData::currentBigLv = c.level;
        Dorv_GameData::currentLittleLv = c.stage;
        Dorv_GameCol::Instance()->LoadLV(c.level, c.stage);
        driver->Frames(2);
        const int score = Dorv_GameData::currentLvScore;
        // Against the table each block stands on: moving tables carry theirs.
        std::vector<std::pair<Ref<SceneObject>, Vec3>> blocks;
        bool moving = false;
        for (SceneObject* cube : FindAllWithTag("Cube")) {
            blocks.emplace_back(cube, cube->LocalPosition());
            moving |= cube->Parent() && cube->Parent()->GetComponent<ZhuoMove>() != nullptr;
            if (auto* kind = cube->GetComponent<Fimu_CubeCol>()) kinds.insert(kind->colliderType);
        }
        ASSERT_FALSE(blocks.empty());
        EXPECT_TRUE(moving);
        driver->Seconds(5.0);
        EXPECT_TRUE(Dorv_GameCol::Instance()->StageStands());
        EXPECT_EQ(Dorv_GameData::currentLvScore, score);
        for (auto& [block, at] : blocks) {
            ASSERT_TRUE(block);
            EXPECT_LT(glm::length(block->LocalPosition() - at), 0.2f) << block->Name();
        }
    }
    EXPECT_EQ(kinds.size(), 4u);
}

TEST_F(BuiltStagesTest, ATapAtTheMiddleOfABlockInPlainViewStrikesIt) {
    ASSERT_TRUE(driver->RunAll({"wait 1", "tap Start", "wait 1", "tap Lv1/Btn", "wait 1"}).ok);
    // A lone box in the middle of a deep table, a bottom row at the back and a beam lying flat.
    for (auto [level, stage] : {std::pair{145, 1}, std::pair{11, 1}, std::pair{26, 1}}) {
        SCOPED_TRACE(fmt::format("stage {}-{}", level, stage));
        const auto tally = pa::cannon::prove::TapEachInView(*driver, [level, stage] {
            Dorv_GameData::currentBigLv = level;
            Dorv_GameData::currentLittleLv = stage;
            Dorv_GameCol::Instance()->LoadLV(level, stage);
        });
        EXPECT_GT(tally.inView, 5);
        EXPECT_TRUE(tally.Holds()) << tally.struck << " of " << tally.inView;
    }
}

TEST_F(BuiltStagesTest, AJellyHoldsTheBallAndNothingMoreAndNeedsNoKnockingOff) {
    ASSERT_TRUE(driver->RunAll({"wait 1", "tap Start", "wait 1", "tap Lv1/Btn", "wait 1"}).ok);
    // A jelly at the end of a pyramid's bottom row, a box resting half on it.
    Dorv_GameData::currentBigLv = 11;
    Dorv_GameData::currentLittleLv = 1;
    Dorv_GameCol::Instance()->LoadLV(11, 1);
    driver->Seconds(0.7);
    Ref<SceneObject> jelly;
    std::vector<std::pair<Ref<SceneObject>, Vec3>> blocks;
    for (SceneObject* cube : FindAllWithTag("Cube")) {
        blocks.emplace_back(cube, cube->Position());
        if (cube->GetComponent<Fimu_CubeCol>()->colliderType == ColliderType::GuoDong) jelly = cube;
    }
    ASSERT_TRUE(jelly);
    const Vec3 middle = pa::cannon::prove::Middle(*jelly);
    ASSERT_TRUE(std::ranges::any_of(blocks, [&middle](const auto& block) {
        const Vec3 d = block.first->Position() - middle;
        return std::abs(d.x) < 1.5f && std::abs(d.z) < 0.5f && d.y > 1.5f;
    })) << "nothing stands on the jelly";
    const Vec3 at = Camera::Main()->WorldToScreenPoint(middle);
    ASSERT_TRUE(driver->RunAll({fmt::format("tap {:.0f},{:.0f}", at.x, at.y), "wait 1.5"}).ok);
    ASSERT_GT(jelly->ChildCount(), 1);
    EXPECT_TRUE(jelly->Child(jelly->ChildCount() - 1).GetComponent<BulletCol>()) << "the jelly caught the ball";
    for (auto& [block, was] : blocks) {
        ASSERT_TRUE(block);
        EXPECT_LT(glm::length(block->Position() - was), 0.05f) << block->Name();
    }
    // With everything else down the stage is passed, the jelly still on its table.
    for (auto& [block, was] : blocks) {
        if (block != jelly) Destroy(*block);
    }
    driver->Frames(2);
    FindObject("Player")->GetComponent<GunCol>()->CheckGame();
    EXPECT_EQ(Dorv_GameData::currentLittleLv, 2);
}

}  // namespace
