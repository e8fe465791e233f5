#pragma once
// The collection's content and tuning as set in scene data: colour sets, skins, sign-in rewards,
// revive prices, the stacking game's tuning and a few debug switches. A DataSetter is placed in
// every scene whose code reads it and belongs to that scene.

#include "frame/WSingleton.h"

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

#include <map>
#include <string>
#include <vector>

namespace WFramework::Managers {
class DataManager;
}

/// One colour set of the stacking tower: the colours the slabs pass through and the background
/// pair shown while it is current.
struct ColorData {
    std::vector<engine::Color> colorArray;
    engine::Color bgTopColor{0.f, 0.f, 0.f, 0.f};
    engine::Color bgBottomColor{0.f, 0.f, 0.f, 0.f};
    int gradientSegments = 1;  ///< Slabs from one colour of the array to the next.

    ColorData() = default;
    ColorData(std::vector<engine::Color> colors, int segments)
        : colorArray(std::move(colors)), gradientSegments(segments) {}

    static void Describe(engine::Fields<ColorData>& fields);
};

/// One stacking skin.
struct SkinData {
    enum class SkinUnlockType { HighestScore = 0, HighestScoreOrCommentUnlock = 1 };

    std::string skinID;
    bool clipUV = false;        ///< One picture across the tower instead of a colour per slab.
    bool isBgGradient = true;   ///< The background follows the colour set; else the fixed pair.
    engine::Color fixedBgTopColor = engine::Color::White;
    engine::Color fixedBgBottomColor = engine::Color::White;
    std::vector<ColorData> colorDataList;  ///< Replaces the shared sets when not empty.
    SkinUnlockType skinUnlockType = SkinUnlockType::HighestScore;
    std::string unlockConditionText;
    int unlockConditionValue = 0;  ///< Points in one round that unlock a HighestScore skin.

    static void Describe(engine::Fields<SkinData>& fields);
};

/// Seven older ball skins; only a debug switch still reads their names.
struct SkinDataDeprecated {
    static inline const std::vector<std::string> skinName = {
        "Normal", "Tennis", "Basketball", "Football", "Watermelon", "Sailor", "EightBall"};
    static inline const std::vector<std::string> skinNameChn = {"普通", "网球", "篮球", "足球",
                                                                "西瓜", "水手", "黑八"};
    static inline const std::vector<std::string> conditions = {
        "", "Level, 11", "IniScore, 1000", "Level, 31", "Level, 51", "IniScore, 500", "IniScore, 1500"};
    static inline const std::vector<std::string> conditionsChn = {
        "无", "通过第10关", "无尽模式达到1000分", "通过第30关", "通过第50关", "无尽模式达到500分", "无尽模式达到1500分"};
    static inline int itemNum = 30;
    static inline std::map<std::string, std::string> skinCondition;

    static const std::map<std::string, std::string>& GetSkinConditions();
};

class DataSetter final : public WFramework::WSingleton<DataSetter> {
public:
    std::string levelID = "1";
    std::vector<engine::Color> backgroundColors;
    std::vector<ColorData> colorDataList;
    bool setBeginColorData = false;
    int beginColorListIndex = 0;
    bool isColorTesting = false;
    std::vector<ColorData> testColorDataList;
    std::vector<SkinData> skinDataList;  ///< In the skin page's order.
    std::vector<int> signInDiamondRewards;             ///< Entry i rewards sign-in day i + 1.
    std::vector<int> reviveDiamondPrize_Tessarun;      ///< Price of each revive of a round.
    std::vector<int> reviveDiamondPrize_BuildingBlock;  ///< Its length is the revives a round offers.
    bool deleteSkinUnlockData = false;
    bool deleteGuideRecord = false;
    bool deleteHighestScore = false;
    bool setHighestScore = false;
    int highestScore = 0;
    float baseMoveTime = 1.6f;                 ///< Seconds of one slide at a round's start.
    float currentMoveTimeAdjustRatio = 0.9f;   ///< Slide-time factor at each combo perfect.
    float matchPosErrorRange = 0.2f;           ///< Centre distance below which a slab snaps.
    int maxComboForResize = 8;                 ///< Combo from which a perfect grows the slab back.
    bool isAutoControl = false;                ///< Every slab lands perfectly, for tests.

    static void Describe(engine::Fields<DataSetter>& fields);

    std::string GetLevelID() const { return levelID; }
    /// The skin with that id, or nullptr.
    const SkinData* FindSkin(const std::string& skinID) const;
    /// A chosen skin id that the skin list does not know (an old or edited save) becomes
    /// "Default" in the save record, which is written; true when it was changed.
    bool ForgetUnknownSkin() const;

private:
    void OnStart() override;

    WFramework::Managers::DataManager* dataManager = nullptr;
};
