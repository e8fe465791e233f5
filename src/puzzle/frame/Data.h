#pragma once
// The puzzle collection's lasting progress: one record shared by the stacking, brick and block
// games, saved whole as one JSON object in "GameData.json".

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// A map from skin id to its unlock flag that keeps the order in which keys were added, as the
/// save file lists them.
class SkinUnlockMap {
public:
    using Entry = std::pair<std::string, bool>;

    SkinUnlockMap() = default;
    SkinUnlockMap(std::initializer_list<Entry> entries) : m_entries(entries) {}

    /// The stored flag; nullopt when the key is missing.
    std::optional<bool> Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key).has_value(); }
    /// Replaces the flag of an existing key or appends a new one at the end.
    void Set(std::string_view key, bool value);
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    bool operator==(const SkinUnlockMap&) const = default;

private:
    std::vector<Entry> m_entries;
};

/// The save record. Field order is the save file's member order.
class Data {
public:
    double musicVolume = 1.0;    ///< 0 to 1.
    double sfxVolume = 1.0;      ///< 0 to 1.
    bool isFirstBlock = true;    ///< The block game's tutorial piece is still due.
    int maxScore = 0;            ///< Best block-game score.
    bool isFirstPlay = true;     ///< The brick tutorial is still to be played.
    int lv = 1;                  ///< Brick level to play next.
    int maxPassLv = 1;           ///< Highest brick level that may be played.
    int MaxLv = 73;              ///< Number of brick levels; set to 80 at every load.
    bool allLvPass = false;      ///< The last brick level has been passed.
    int highestScore_Stack = 0;  ///< Written only by the settings record's debug switches.
    bool isGuidePass = false;    ///< The stacking game's first floor has been placed.
    std::string currentSkinID = "Default";
    SkinUnlockMap skinUnlockDict{{"Default", true}, {"Woven", false}, {"Soccer", false}, {"Retro", false}};

    /// Whether a stacking skin may be used. A missing key reads as locked; "Default" is always
    /// open, whatever an old or edited file says.
    bool IsSkinUnlocked(std::string_view skinID) const;
    /// Brings every value into the range the games can play with (volumes 0 to 1, levels 1 to
    /// MaxLv, scores not below 0), keeping valid progress. True when it changed anything; each
    /// value it changed is added to `changed`, as "member = value".
    bool Repair(std::vector<std::string>* changed = nullptr);

    bool operator==(const Data&) const = default;
};

namespace DataJson {
/// The record in the save file's form: one line, no spaces, members in field order.
std::string Write(const Data& data);

struct ReadResult {
    Data data;
    bool currentSkinIDWasNull = false;  ///< The file held `"currentSkinID":null`.
    /// Members whose value could not be used, as "member = value"; each kept its default (a skin
    /// flag reads as locked).
    std::vector<std::string> damaged;
};
/// Reads a save file's text over the defaults. A whole number is read as an int however it is
/// written (40 or 40.0); a member of the wrong JSON type, or a number an int cannot hold, keeps
/// its default and is listed in `damaged`; members the record does not have are skipped.
/// Nullopt when the text is not a JSON object at all.
std::optional<ReadResult> Read(std::string_view text);

/// A JSON string literal with the file's escapes.
std::string Quote(std::string_view text);
/// A double in the file's form: up to 15 significant digits, ".0" added to whole numbers.
std::string Number(double value);
}  // namespace DataJson
