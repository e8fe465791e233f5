#pragma once
// The record types of the hole game's JSON tables. A table is one JSON object; each member is
// a record keyed by its id. A missing member leaves the field at its default.

#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Sprite;
}

namespace Gulvar {

struct Skins_Gulvar {
    static constexpr const char* TableName = "Skins_Gulvar";
    std::string ID, UIName, UnlockCond_Text, FileName_UI, FileName_Gulvar;
    int IsUnlocked = 0;
    int UnlockCond_StoreComment = 0;
    std::vector<int> UnlockConds1;
    std::vector<std::string> UnlockCondValues1;
};

struct PlayerHole {
    static constexpr const char* TableName = "PlayerHole";
    std::string Level;
    int RequiredScore = 0;
    double Radius = 0.0;
    double Speed = 0.0;
    int Score = 0;
    double CamDistanceScale = 0.0;
};

struct PlayerAutoNames {
    static constexpr const char* TableName = "PlayerAutoNames";
    std::string PlayerName;
};

struct DynamicCar {
    static constexpr const char* TableName = "DynamicCar";
    std::string SpawnPoint, DespawnPoint;
    std::vector<std::string> CarID;
    int InitialTime = 0;
    int RefreshTime = 0;
    double Speed = 0.0;
};

struct Props {
    static constexpr const char* TableName = "Props";
    std::string ID, Name;
    int ConsumeLevel = 0;
    int Score = 0;
};

struct Props_CharacterState {
    static constexpr const char* TableName = "Props_CharacterState";
    std::string ID, Name;
    int IdleAnimType = 0;
};

struct SceneTable {
    std::string SceneID;
    std::vector<std::string> Prefabs;
};
struct Scene_Single : SceneTable {
    static constexpr const char* TableName = "Scene_Single";
};
struct Scene_Classical : SceneTable {
    static constexpr const char* TableName = "Scene_Classical";
};
struct Scene_Survival : SceneTable {
    static constexpr const char* TableName = "Scene_Survival";
};

struct GameSettlement_Single {
    static constexpr const char* TableName = "GameSettlement_Single";
    std::string Ranking;
    double Percent = 0.0;  ///< In percent, 0 to 100; the table runs from high to low.
    int Integral = 0;
};
struct SettlementRow {
    std::string Ranking;
    int Integral = 0;
};
struct GameSettlement_Classical : SettlementRow {
    static constexpr const char* TableName = "GameSettlement_Classical";
};
struct GameSettlement_Survival : SettlementRow {
    static constexpr const char* TableName = "GameSettlement_Survival";
};
struct GameSettlement : SettlementRow {
    static constexpr const char* TableName = "GameSettlement";
};

/// One row of a rank list.
struct PlayerRankData {
    int rankID = 0;
    int isSelf = 0;
    std::string playerName, levelScore, levelAdd, killName;
};

/// An editor-set default look of a hole.
struct SkinData_Default {
    std::shared_ptr<engine::Sprite> skinSprite;
    engine::Color skinColor;
};

/// A table in file order; rows are shared so that flags written into a row are seen by every
/// holder of the table.
template <class T>
class Table {
public:
    using Row = std::shared_ptr<T>;
    void Add(std::string key, Row row) { m_rows.emplace_back(std::move(key), std::move(row)); }
    Row Find(const std::string& key) const {
        for (const auto& [k, row] : m_rows) {
            if (k == key) return row;
        }
        return nullptr;
    }
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    size_t Size() const { return m_rows.size(); }
    bool Empty() const { return m_rows.empty(); }
    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }
    const std::pair<std::string, Row>& At(size_t index) const { return m_rows.at(index); }

private:
    std::vector<std::pair<std::string, Row>> m_rows;
};

namespace Managers {
enum class SceneType { Single = 0, Classic = 1, Battle = 2 };

enum class ResType {
    UIPrefab = 0, GulvarPrefab = 1, GulvarAnimPrefab = 2, ScenePrefab = 3, AudioPrefab = 4,
    PlayerSprite = 5, Sprite = 6, Materials = 7, Audio = 8,
};
}  // namespace Managers

}  // namespace Gulvar
