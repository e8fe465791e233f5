// The cannon save file: first start, old and damaged files, and the repairs that keep indexes
// in range.

#include "cannon/play/Fimu_Data.h"
#include "engine/storage/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace {

using namespace pa::cannon;
namespace fs = std::filesystem;

// Gives each test its own empty save path in a temporary directory, then checks what loading makes
// of the file found there. A test writes the text it needs, or none for a first start, builds a
// manager on the path and calls LoadByJson, and looks at GameData or reads the file back. The
// directory is removed after each test, so no progress passes from one to the next.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("pa-cannon-save-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path = (dir / "GameData9.json").string();
        fs::remove(path);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // manager loads it.
    void Write(const std::string& text) { std::ofstream(path) << text; }
    std::string Read() {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
    std::string path;
};

TEST_F(SaveFileTest, FirstStartWritesTheDefaults) {
    Dorv_DataManager manager(path);
    manager.LoadByJson();
    const std::string text = Read();
    // Position 0 pins the start of the file, key order and spacing included. The long volume is
    // 0.4f widened to a double.
    EXPECT_EQ(text.find("{\"isNewPlayer\":true,\"musicVolume\":0.4000000059604645,\"sfxVolume\":1.0,"), 0u) << text;
    EXPECT_NE(text.find("\"maxPassLv\":1,\"MaxLv\":150"), std::string::npos);
    EXPECT_NE(text.find("\"GunSkinDic\":{\"gunSkin1\":true,\"gunSkin2\":false"), std::string::npos);
    EXPECT_NE(text.find("\"ScenceSkinDic\":{\"haidao\":true,\"chengshi\":false"), std::string::npos);
    // One entry more than the 150 levels.
    EXPECT_EQ(manager.GameData.starArray.size(), 151u);
    EXPECT_EQ(manager.GameData.scoreArray.size(), 151u);
    EXPECT_EQ(manager.GameData.GetLvPages(), 10);
}

TEST_F(SaveFileTest, OldFilesKeepTheirProgressAndGainTheMissingKeys) {
    std::string stars = "[0,3,3";
    // Fills up to 151 entries, so this file lacks keys but its arrays have full length.
    for (int i = 3; i < 151; ++i) stars += ",0";
    std::string scores = "[0,120,0,45";
    for (int i = 4; i < 151; ++i) scores += ",0";
    Write("{\"maxPassLv\":7,\"starArray\":" + stars + "],\"scoreArray\":" + scores + "],\"unknown\":5}");
    Dorv_DataManager manager(path);
    manager.LoadByJson();
    EXPECT_EQ(manager.GameData.maxPassLv, 7);
    EXPECT_EQ(manager.GameData.MaxLv, 150);
    EXPECT_EQ(manager.GameData.GetMaxStar(), 6);
    EXPECT_EQ(manager.GameData.GetMaxScore(), 165);

    // Scores at the top of their range add up to more than an int holds.
    manager.GameData.scoreArray.assign(Fimu_Data::ArraySize, 1 << 30);
    // Two entries already make 2^31, one past the limit; the total stops at the limit instead of
    // wrapping to a negative number.
    EXPECT_EQ(manager.GameData.GetMaxScore(), std::numeric_limits<int>::max());
}

TEST_F(SaveFileTest, ADamagedFileIsSetAsideAndPlayStartsAfresh) {
    Write("{\"maxPassLv\": 9, oops");
    Dorv_DataManager manager(path);
    manager.LoadByJson();
    // The 9 stands before the broken part, yet nothing of a damaged file is kept.
    EXPECT_EQ(manager.GameData.maxPassLv, 1);
    int asideCount = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        asideCount += entry.path().filename().string().find("damaged") != std::string::npos;
    EXPECT_EQ(asideCount, 1);
    // The defaults are written to the original path during the same load.
    EXPECT_NE(Read().find("\"maxPassLv\":1"), std::string::npos);
}

TEST_F(SaveFileTest, OutOfRangeValuesAreBoundedAtLoad) {
    // Short arrays, stray and missing skin keys, bad indexes and too many levels.
    Write(R"({"maxPassLv":400,"MaxLv":999,"starArray":[0,3,9],"defaultScence":7,"defaultGunSkin":-2,)"
          R"("GunSkinDic":{"gunSkin1":true,"gunSkin3":true,"laser":true},"ScenceSkinDic":{}})");
    Dorv_DataManager manager(path);
    manager.LoadByJson();
    const Fimu_Data& data = manager.GameData;
    EXPECT_EQ(data.MaxLv, 150);
    // The level limit has to be bounded first: held against the raw 999, 400 would pass.
    EXPECT_EQ(data.maxPassLv, 150);
    ASSERT_EQ(data.starArray.size(), 151u);
    EXPECT_EQ(data.starArray[1], 3);
    // Nine stars come down to 3, and entries the short array lacks read 0.
    EXPECT_EQ(data.starArray[2], 3);
    EXPECT_EQ(data.starArray[3], 0);
    // A bad index falls back to 0 rather than to the nearest end, so 7 does not become 4.
    EXPECT_EQ(data.defaultScence, 0);
    EXPECT_EQ(data.defaultGunSkin, 0);
    // Known keys keep their saved value, missing ones are added and strays such as laser are
    // dropped.
    ASSERT_EQ(data.GunSkinDic.Count(), 5);
    EXPECT_TRUE(data.GunSkinDic.Get("gunSkin3"));
    EXPECT_FALSE(data.GunSkinDic.Has("laser"));
    ASSERT_EQ(data.ScenceSkinDic.Count(), 5);
    // Even an empty dictionary regains the skin owned from the start.
    EXPECT_TRUE(data.ScenceSkinDic.Get("haidao"));
}

}  // namespace
