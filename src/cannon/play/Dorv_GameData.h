#pragma once
// The cannon game's run state and fixed tables. Everything is class-wide: it outlives the play
// scene, so a reload of the scene keeps the level in progress.

#include <array>
#include <string>

namespace pa::cannon {

/// The toast shown when a rewarded video is asked for and none is ready.
inline constexpr const char* NoVideo = "暂无视频广告，请稍后再试";

class Dorv_GameData {
public:
    static constexpr int LevelCount = 150;
    static constexpr int StagesPerLevel = 5;
    static constexpr int SkinCount = 5;

    // Run state.
    static inline int bulletNum = 0;             ///< Bullets left in the current stage.
    static inline int DoubleBulletNum = 0;       ///< Double shots banked in this level.
    static inline int currentBigLv = 1;          ///< Level, 1 .. MaxLv.
    static inline int currentLittleLv = 1;       ///< Stage, 1 .. 5.
    static inline int cubeIndex = 1;             ///< Block material, 1 .. 5.
    static inline int bulletIndex = 1;           ///< Bullet material, 1 .. 5.
    static inline int receiveNum = 0;            ///< Revives used in this level.
    static inline int currentLvScore = 0;
    static inline int currentLvStar = 0;         ///< Rewritten every frame by the score line.
    static inline int currentLvUseBulletNum = 0;

    /// Norm score of each level (index level - 1); three stars need it.
    static const std::array<int, LevelCount> normScoreArray;

    static constexpr float littlePassTime = 2.f;  ///< Seconds from a passed stage to the next.
    static constexpr int cubeScore = 10;
    static constexpr int bulletScore = 10;

    static const std::array<std::string, SkinCount> gunFile;
    static const std::array<std::string, SkinCount> gunName;
    static const std::array<int, SkinCount> GunJieSuoArray;  ///< Total stars per gun skin.
    static const std::array<std::string, SkinCount> scenceFile;
    static const std::array<std::string, SkinCount> scenceName;
    static const std::array<int, SkinCount> ScenceJieSuoArray;  ///< maxPassLv per scene skin.

    /// The level's norm score, with out-of-range levels clamped into the table.
    static int NormScore(int level);
};

}  // namespace pa::cannon
