/*
 * Keeps the player's progress as JSON text and guards the file it lives in. A load runs one way:
 * the file's text is read over a record of defaults, Repair brings the values into range, and the
 * result is written back if anything was noted or altered. The reading helpers and Repair share
 * one list of notes, which decides whether the old file is set aside first. Loading also sets the
 * flag that makes later saves refuse to overwrite a file that could not be set aside, so it has to
 * come before the first save.
 */
#include "cannon/play/Fimu_Data.h"

#include "cannon/play/Dorv_GameData.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace pa::cannon {

using Json = nlohmann::ordered_json;

// An unknown key and a skin not owned both give false; Has tells them apart.
bool SkinDic::Get(std::string_view key) const {
    for (const auto& [name, owned] : entries) {
        if (name == key) return owned;
    }
    return false;
}

// A new key goes to the end, so the existing entries keep their positions.
void SkinDic::Set(std::string_view key, bool owned) {
    for (auto& [name, value] : entries) {
        if (name == key) {
            value = owned;
            return;
        }
    }
    entries.emplace_back(std::string(key), owned);
}

bool SkinDic::Has(std::string_view key) const {
    return std::ranges::any_of(entries, [key](const Entry& e) { return e.first == key; });
}

// Entry i belongs to row i of the skin tables, and the unlock checks in GunCol index both with the
// same number. The first skin alone starts as owned.
Fimu_Data::Fimu_Data() {
    for (int i = 0; i < Dorv_GameData::SkinCount; ++i) {
        GunSkinDic.entries.emplace_back(Dorv_GameData::gunFile[i], i == 0);
        ScenceSkinDic.entries.emplace_back(Dorv_GameData::scenceFile[i], i == 0);
    }
}

// Index 0 is summed too. After Repair no entry exceeds 3, so the total is at most 151 * 3 = 453.
int Fimu_Data::GetMaxStar() const { return std::accumulate(starArray.begin(), starArray.end(), 0); }

int Fimu_Data::GetMaxScore() const {
    // 151 scores of up to 2^30 each overflow an int: the total stops at its end.
    const int64_t total = std::accumulate(scoreArray.begin(), scoreArray.end(), int64_t{0});
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

// Rounds up: 150 levels give 164 / 15 = 10 pages, and 151 would give 11.
int Fimu_Data::GetLvPages() const { return (MaxLv + 14) / 15; }

namespace {

// The ordered JSON type keeps insertion order, so the skins are written in the order of the
// entries.
Json DicToJson(const SkinDic& dic) {
    Json out = Json::object();
    for (const auto& [name, owned] : dic.entries) out[name] = owned;
    return out;
}

/// A whole number that fits an int, written 40 or 40.0 alike; 2.5 and numbers too large are
/// refused rather than cut or wrapped round.
bool ReadInt(const Json& value, int& out) {
    constexpr int64_t Low = std::numeric_limits<int>::min(), High = std::numeric_limits<int>::max();
    // Unsigned values are tested first because is_number_integer is true for them as well:
    // 18446744073709551615 read as int64_t would turn into -1 and pass the range test below.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(High)) return false;
        out = static_cast<int>(value.get<uint64_t>());
        return true;
    }
    if (value.is_number_integer()) {
        if (value.get<int64_t>() < Low || value.get<int64_t>() > High) return false;
        out = static_cast<int>(value.get<int64_t>());
        return true;
    }
    if (!value.is_number_float()) return false;
    const double number = value.get<double>();
    // The range is tested before the cast, as converting a double outside int's range is
    // undefined.
    if (number != std::trunc(number) || number < double(Low) || number > double(High)) return false;
    out = static_cast<int>(number);
    return true;
}

/// Notes a member, or one entry of it, whose value could not be used.
void NoteDamaged(std::vector<std::string>* damaged, const std::string& name, const Json& value) {
    // The replace handler substitutes a character for invalid UTF-8, where dump's default would
    // throw.
    if (damaged) damaged->push_back(name + " = " + value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

bool ReadValue(const Json& value, int& out) { return ReadInt(value, out); }

// Takes whole numbers too, so a volume written as 1 reads as 1.0.
bool ReadValue(const Json& value, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return true;
}

bool ReadValue(const Json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

/// A member of the wrong type keeps its default.
template <class T>
void ReadIf(const Json& in, const char* key, T& out, std::vector<std::string>* damaged) {
    auto it = in.find(key);
    // A missing member is not damage: the default stays and no note is made.
    if (it == in.end()) return;
    // The type of out picks the ReadValue overload. Each overload writes to out only on success,
    // which is what keeps the default here.
    if (!ReadValue(*it, out)) NoteDamaged(damaged, key, *it);
}

/// Entry by entry: one that is not a whole number reads as 0 and the others keep their values.
void ReadArray(const Json& in, const char* key, std::vector<int>& out,
               std::vector<std::string>* damaged) {
    auto it = in.find(key);
    if (it == in.end()) return;
    if (!it->is_array()) {
        NoteDamaged(damaged, key, *it);
        return;
    }
    // The file decides the length for now; RepairArray sets it to ArraySize later. ReadInt leaves
    // out untouched when it refuses an entry, so the 0 given here remains: [3, "x", 2] becomes 3,
    // 0, 2 with a note for index 1.
    out.assign(it->size(), 0);
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& entry = (*it)[i];
        if (!ReadInt(entry, out[i])) NoteDamaged(damaged, std::string(key) + "[" + std::to_string(i) + "]", entry);
    }
}

void ReadDic(const Json& in, const char* key, SkinDic& out, std::vector<std::string>* damaged) {
    auto it = in.find(key);
    if (it == in.end()) return;
    if (!it->is_object()) {
        NoteDamaged(damaged, key, *it);
        return;
    }
    // The defaults go as soon as an object is found, the owned first skin included; RepairDic
    // restores that one.
    out.entries.clear();
    for (const auto& [name, value] : it->items()) {
        out.entries.emplace_back(name, value.is_boolean() && value.get<bool>());
        if (!value.is_boolean()) NoteDamaged(damaged, std::string(key) + "." + name, value);
    }
}

/// Exactly the five keys of the table, in its order; owned values found in the file are kept.
bool RepairDic(SkinDic& dic, const std::array<std::string, Dorv_GameData::SkinCount>& files) {
    SkinDic fixed;
    for (int i = 0; i < Dorv_GameData::SkinCount; ++i) {
        // The first skin is owned whatever the file says, which gives Repair a skin to fall back
        // on. Get answers false for a name the file lacked, so a new skin starts locked.
        fixed.entries.emplace_back(files[i], i == 0 || dic.Get(files[i]));
    }
    // Compared before the move replaces dic. Order counts as well, so the same skins in another
    // order are reported as a change.
    bool changed = fixed.entries != dic.entries;
    dic = std::move(fixed);
    return changed;
}

/// The array's length is brought up to date quietly; a value out of range is noted.
bool RepairArray(const char* name, std::vector<int>& values, int low, int high,
                 std::vector<std::string>* damaged) {
    bool changed = values.size() != Fimu_Data::ArraySize;
    // Extra entries are cut from the end and missing ones are filled with 0.
    values.resize(Fimu_Data::ArraySize, 0);
    for (size_t i = 0; i < values.size(); ++i) {
        int bounded = std::clamp(values[i], low, high);
        if (bounded == values[i]) continue;
        // The note needs the old value, so it is made before the overwrite: a 5 in a star slot is
        // noted as 5 and stored as 3.
        if (damaged) damaged->push_back(std::string(name) + "[" + std::to_string(i) + "] = " + std::to_string(values[i]));
        values[i] = bounded;
        changed = true;
    }
    return changed;
}

template <class T>
bool Bound(const char* name, T& value, T low, T high, std::vector<std::string>* damaged) {
    // std::clamp needs low <= high, so a caller whose upper bound is itself a stored value has to
    // bound that value first.
    T bounded = std::clamp(value, low, high);
    if (bounded == value) return false;
    if (damaged) damaged->push_back(std::string(name) + " = " + Json(value).dump());
    value = bounded;
    return true;
}

}  // namespace

// The key names must match those FromJson looks up: with a name changed on one side alone, that
// member would load as its default.
std::string Fimu_Data::ToJson() const {
    Json out = Json::object();
    out["isNewPlayer"] = isNewPlayer;
    out["musicVolume"] = musicVolume;
    out["sfxVolume"] = sfxVolume;
    out["isFirstPlay"] = isFirstPlay;
    out["currentlv"] = currentlv;
    out["maxPassLv"] = maxPassLv;
    out["MaxLv"] = MaxLv;
    out["starArray"] = starArray;
    out["scoreArray"] = scoreArray;
    out["defaultScence"] = defaultScence;
    out["defaultGunSkin"] = defaultGunSkin;
    out["GunSkinDic"] = DicToJson(GunSkinDic);
    out["ScenceSkinDic"] = DicToJson(ScenceSkinDic);
    return out.dump();
}

std::optional<Fimu_Data> Fimu_Data::FromJson(std::string_view text, std::vector<std::string>* damaged) {
    // With exceptions turned off, a syntax error comes back as a discarded value.
    Json in = Json::parse(text, nullptr, false);
    if (in.is_discarded() || !in.is_object()) return std::nullopt;
    // The numbers read over this record are not yet bounded; Repair has to run before they are
    // used as indexes.
    Fimu_Data data;
    ReadIf(in, "isNewPlayer", data.isNewPlayer, damaged);
    ReadIf(in, "musicVolume", data.musicVolume, damaged);
    ReadIf(in, "sfxVolume", data.sfxVolume, damaged);
    ReadIf(in, "isFirstPlay", data.isFirstPlay, damaged);
    ReadIf(in, "currentlv", data.currentlv, damaged);
    ReadIf(in, "maxPassLv", data.maxPassLv, damaged);
    ReadIf(in, "MaxLv", data.MaxLv, damaged);
    ReadArray(in, "starArray", data.starArray, damaged);
    ReadArray(in, "scoreArray", data.scoreArray, damaged);
    ReadIf(in, "defaultScence", data.defaultScence, damaged);
    ReadIf(in, "defaultGunSkin", data.defaultGunSkin, damaged);
    ReadDic(in, "GunSkinDic", data.GunSkinDic, damaged);
    ReadDic(in, "ScenceSkinDic", data.ScenceSkinDic, damaged);
    return data;
}

bool Fimu_Data::Repair(std::vector<std::string>* damaged) {
    bool changed = false;
    // The level count and the arrays' lengths follow the game's tables: brought up to date, not
    // damage.
    changed |= Bound<int>("MaxLv", MaxLv, 1, Dorv_GameData::LevelCount, nullptr);
    // MaxLv is already at least 1 here, as clamp requires. With MaxLv at 150, a maxPassLv of 999
    // becomes 150. The |= operator runs each step even after an earlier one reported a change,
    // which || would not.
    changed |= Bound("maxPassLv", maxPassLv, 1, MaxLv, damaged);
    changed |= Bound("currentlv", currentlv, 1, MaxLv, damaged);
    changed |= RepairArray("starArray", starArray, 0, 3, damaged);
    changed |= RepairArray("scoreArray", scoreArray, 0, 1 << 30, damaged);
    changed |= Bound("defaultScence", defaultScence, 0, Dorv_GameData::SkinCount - 1, damaged);
    changed |= Bound("defaultGunSkin", defaultGunSkin, 0, Dorv_GameData::SkinCount - 1, damaged);
    changed |= Bound("musicVolume", musicVolume, 0.0, 1.0, damaged);
    changed |= Bound("sfxVolume", sfxVolume, 0.0, 1.0, damaged);
    // Skins the tables no longer have are dropped and new ones added, also quietly.
    changed |= RepairDic(GunSkinDic, Dorv_GameData::gunFile);
    changed |= RepairDic(ScenceSkinDic, Dorv_GameData::scenceFile);
    // A chosen skin must be an owned one.
    if (!GunSkinDic.Get(Dorv_GameData::gunFile[defaultGunSkin])) {
        // RepairDic has just made index 0 owned, so this choice holds. It is reported as a change
        // but not noted as damage.
        defaultGunSkin = 0;
        changed = true;
    }
    if (!ScenceSkinDic.Get(Dorv_GameData::scenceFile[defaultScence])) {
        defaultScence = 0;
        changed = true;
    }
    return changed;
}

Dorv_DataManager::Dorv_DataManager()
    : defaultJsonPath(engine::Application::PersistentDataPath() + "/GameData9.json") {}

// Created at the first call with a default record; nothing is read from disk until LoadByJson.
Dorv_DataManager& Dorv_DataManager::GetInstance() {
    static Dorv_DataManager manager;
    return manager;
}

void Dorv_DataManager::LoadByJson() {
    // Loading happens as the game's scene opens: its saves do not hold the first frame for the
    // disk.
    constexpr auto soon = engine::Files::Durability::Soon;
    // Reset first, so that the early returns below leave the defaults in place of an earlier
    // record.
    GameData = Fimu_Data();
    engine::Files::SavedFile saved = engine::Files::ReadSaved(defaultJsonPath);
    // A file that is there but cannot be read, or cannot be moved aside, is never written over.
    m_damagedInPlace = !saved.writable;
    if (!saved.text) {
        if (saved.writable) SaveByJson(soon);
        return;
    }
    std::vector<std::string> damaged;
    std::optional<Fimu_Data> read = Fimu_Data::FromJson(*saved.text, &damaged);
    if (!read) {
        // If the damaged file cannot be set aside, the flag keeps it from being overwritten and
        // the game goes on with the defaults in memory.
        m_damagedInPlace = !engine::Files::KeepDamaged(
            defaultJsonPath, "GameData9.json could not be read; starting from the defaults");
        if (!m_damagedInPlace) SaveByJson(soon);
        return;
    }
    GameData = std::move(*read);
    // Repair adds to the list FromJson began, so one message names both unreadable and
    // out-of-range members.
    bool changed = GameData.Repair(&damaged);
    if (!damaged.empty()) {
        std::string members;
        for (const std::string& member : damaged) members += (members.empty() ? "" : ", ") + member;
        m_damagedInPlace = !engine::Files::KeepDamaged(
            defaultJsonPath, "GameData9.json: bad value for " + members +
                                 "; each takes its default or nearest valid value");
    }
    // Quiet changes alone rewrite the file without setting the old one aside. If setting it aside
    // failed, SaveByJson refuses and the repaired record lives in memory only.
    if (changed || !damaged.empty()) SaveByJson(soon);
}

bool Dorv_DataManager::SaveByJson(engine::Files::Durability durability) {
    // Holds for every save until a later LoadByJson sets the flag anew.
    if (m_damagedInPlace) {
        engine::Log::Error("not saving over " + defaultJsonPath + ", which could not be read or set aside");
        return false;
    }
    return engine::Files::WriteFileAtomic(defaultJsonPath, GameData.ToJson(), durability);
}

}  // namespace pa::cannon
