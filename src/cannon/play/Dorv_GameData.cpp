/*
 * Holds the fixed tables behind the cannon game: a norm score for each level, and the file names,
 * display names and unlock thresholds of the gun and scene skins. The skin tables run in parallel,
 * so one index must mean the same skin in its file, name and threshold table. Scores are read
 * through a lookup that turns a level counted from 1 into an index counted from 0.
 */
#include "cannon/play/Dorv_GameData.h"

#include <algorithm>

namespace pa::cannon {

// Each row covers ten levels, so level 11 opens the second row with 1500. An entry left out would
// compile and leave a zero at the end.
const std::array<int, Dorv_GameData::LevelCount> Dorv_GameData::normScoreArray = {
    500,  500,  1400, 1000, 1400, 2000, 1600, 2200, 2100, 3600,  //
    1500, 2000, 4400, 1900, 1900, 1000, 1800, 2600, 1200, 2200,  //
    1100, 3800, 1800, 2300, 3500, 2000, 1500, 6700, 1100, 1800,  //
    2600, 4200, 2100, 2300, 1200, 1700, 2000, 2300, 1200, 3100,  //
    1700, 1700, 3900, 1600, 1500, 3500, 4800, 1500, 1000, 4500,  //
    1000, 1400, 2900, 1900, 1800, 2500, 2700, 4600, 1700, 1800,  //
    4200, 2000, 1800, 2200, 1500, 1600, 3800, 1700, 4300, 3200,  //
    1800, 1600, 3700, 3900, 2300, 1500, 900,  1200, 1800, 2700,  //
    4200, 3900, 1500, 1500, 2600, 3300, 1500, 2200, 2100, 1800,  //
    1300, 2200, 1300, 1400, 4600, 2400, 2400, 2400, 2500, 1000,  //
    2600, 4600, 2700, 3000, 1900, 4700, 4200, 1900, 4900, 3800,  //
    1800, 2400, 1200, 3300, 2200, 2300, 1500, 1500, 1900, 2200,  //
    4300, 3600, 2100, 2500, 1800, 3900, 2700, 1200, 2300, 1200,  //
    2200, 2200, 1700, 2100, 2500, 1600, 1700, 2400, 4400, 2500,  //
    1000, 4100, 3700, 2400, 1800, 2000, 3000, 2200, 800,  4200,  //
};

const std::array<std::string, Dorv_GameData::SkinCount> Dorv_GameData::gunFile = {
    "gunSkin1", "gunSkin2", "gunSkin3", "gunSkin4", "gunSkin5"};
const std::array<std::string, Dorv_GameData::SkinCount> Dorv_GameData::gunName = {
    "燎原火", "满天星", "银色子弹", "雷霆万钧", "回忆之枫"};
const std::array<int, Dorv_GameData::SkinCount> Dorv_GameData::GunJieSuoArray = {0, 20, 50, 100,
                                                                                  150};
const std::array<std::string, Dorv_GameData::SkinCount> Dorv_GameData::scenceFile = {
    "haidao", "chengshi", "xueshan", "shamo", "chengbao"};
const std::array<std::string, Dorv_GameData::SkinCount> Dorv_GameData::scenceName = {
    "港口", "都市", "雪山", "沙漠", "城堡"};
const std::array<int, Dorv_GameData::SkinCount> Dorv_GameData::ScenceJieSuoArray = {0, 5, 15, 30,
                                                                                     50};

int Dorv_GameData::NormScore(int level) {
    // Clamping comes before the subtraction so the cast never sees a negative number: level 0
    // reads index 0 (500) and level 200 reads index 149 (4200).
    return normScoreArray[static_cast<size_t>(std::clamp(level, 1, LevelCount) - 1)];
}

}  // namespace pa::cannon
