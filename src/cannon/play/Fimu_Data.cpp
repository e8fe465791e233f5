#include "cannon/play/Fimu_Data.h"

#include "cannon/play/Dorv_GameData.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace pa::cannon {

using Json = nlohmann::ordered_json;

bool SkinDic::Get(std::string_view key) const {
    for (const auto& [name, owned] : entries) {
        if (name == key) return owned;
    }
    return false;
}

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

Fimu_Data::Fimu_Data() {
    for (int i = 0; i < Dorv_GameData::SkinCount; ++i) {
        GunSkinDic.entries.emplace_back(Dorv_GameData::gunFile[i], i == 0);
        ScenceSkinDic.entries.emplace_back(Dorv_GameData::scenceFile[i], i == 0);
    }
}

int Fimu_Data::GetMaxStar() const { return std::accumulate(starArray.begin(), starArray.end(), 0); }

int Fimu_Data::GetMaxScore() const {
    return std::accumulate(scoreArray.begin(), scoreArray.end(), 0);
}

int Fimu_Data::GetLvPages() const { return (MaxLv + 14) / 15; }

namespace {

Json DicToJson(const SkinDic& dic) {
    Json out = Json::object();
    for (const auto& [name, owned] : dic.entries) out[name] = owned;
    return out;
}

/// A whole number that fits an int; floats and larger numbers are refused rather than cut.
bool ReadInt(const Json& value, int& out) {
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
    } else if (value.is_number_integer()) {
        int64_t whole = value.get<int64_t>();
        if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) return false;
    } else {
        return false;
    }
    out = value.get<int>();
    return true;
}

bool ReadValue(const Json& value, int& out) { return ReadInt(value, out); }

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

bool ReadValue(const Json& value, std::vector<int>& out) {
    if (!value.is_array()) return false;
    std::vector<int> read(value.size(), 0);
    for (size_t i = 0; i < value.size(); ++i) {
        if (!ReadInt(value[i], read[i])) return false;
    }
    out = std::move(read);
    return true;
}

/// A member of the wrong type keeps its default.
template <class T>
void ReadIf(const Json& in, const char* key, T& out) {
    auto it = in.find(key);
    if (it == in.end()) return;
    if (!ReadValue(*it, out)) engine::Log::Warning(std::string("GameData9.json: bad value for ") + key);
}

void ReadDic(const Json& in, const char* key, SkinDic& out) {
    auto it = in.find(key);
    if (it == in.end() || !it->is_object()) return;
    out.entries.clear();
    for (const auto& [name, value] : it->items()) {
        out.entries.emplace_back(name, value.is_boolean() && value.get<bool>());
    }
}

/// Exactly the five keys of the table, in its order; owned values found in the file are kept.
bool RepairDic(SkinDic& dic, const std::array<std::string, Dorv_GameData::SkinCount>& files) {
    SkinDic fixed;
    for (int i = 0; i < Dorv_GameData::SkinCount; ++i) {
        fixed.entries.emplace_back(files[i], i == 0 || dic.Get(files[i]));
    }
    bool changed = fixed.entries != dic.entries;
    dic = std::move(fixed);
    return changed;
}

bool RepairArray(std::vector<int>& values, int low, int high) {
    bool changed = values.size() != Fimu_Data::ArraySize;
    values.resize(Fimu_Data::ArraySize, 0);
    for (int& value : values) {
        int bounded = std::clamp(value, low, high);
        changed |= bounded != value;
        value = bounded;
    }
    return changed;
}

template <class T>
bool Bound(T& value, T low, T high) {
    T bounded = std::clamp(value, low, high);
    bool changed = bounded != value;
    value = bounded;
    return changed;
}

}  // namespace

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

std::optional<Fimu_Data> Fimu_Data::FromJson(std::string_view text) {
    Json in = Json::parse(text, nullptr, false);
    if (in.is_discarded() || !in.is_object()) return std::nullopt;
    Fimu_Data data;
    ReadIf(in, "isNewPlayer", data.isNewPlayer);
    ReadIf(in, "musicVolume", data.musicVolume);
    ReadIf(in, "sfxVolume", data.sfxVolume);
    ReadIf(in, "isFirstPlay", data.isFirstPlay);
    ReadIf(in, "currentlv", data.currentlv);
    ReadIf(in, "maxPassLv", data.maxPassLv);
    ReadIf(in, "MaxLv", data.MaxLv);
    ReadIf(in, "starArray", data.starArray);
    ReadIf(in, "scoreArray", data.scoreArray);
    ReadIf(in, "defaultScence", data.defaultScence);
    ReadIf(in, "defaultGunSkin", data.defaultGunSkin);
    ReadDic(in, "GunSkinDic", data.GunSkinDic);
    ReadDic(in, "ScenceSkinDic", data.ScenceSkinDic);
    return data;
}

bool Fimu_Data::Repair() {
    bool changed = false;
    changed |= Bound(MaxLv, 1, Dorv_GameData::LevelCount);
    changed |= Bound(maxPassLv, 1, MaxLv);
    changed |= Bound(currentlv, 1, MaxLv);
    changed |= RepairArray(starArray, 0, 3);
    changed |= RepairArray(scoreArray, 0, 1 << 30);
    changed |= Bound(defaultScence, 0, Dorv_GameData::SkinCount - 1);
    changed |= Bound(defaultGunSkin, 0, Dorv_GameData::SkinCount - 1);
    changed |= Bound(musicVolume, 0.0, 1.0);
    changed |= Bound(sfxVolume, 0.0, 1.0);
    changed |= RepairDic(GunSkinDic, Dorv_GameData::gunFile);
    changed |= RepairDic(ScenceSkinDic, Dorv_GameData::scenceFile);
    // A chosen skin must be an owned one.
    if (!GunSkinDic.Get(Dorv_GameData::gunFile[defaultGunSkin])) {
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

Dorv_DataManager& Dorv_DataManager::GetInstance() {
    static Dorv_DataManager manager;
    return manager;
}

void Dorv_DataManager::LoadByJson() {
    // Loading happens as the game's scene opens: its saves do not hold the first frame for the
    // disk.
    constexpr auto soon = engine::Files::Durability::Soon;
    if (!engine::Files::Exists(defaultJsonPath)) {
        GameData = Fimu_Data();
        SaveByJson(soon);
        return;
    }
    std::optional<std::string> text = engine::Files::ReadFile(defaultJsonPath);
    std::optional<Fimu_Data> read = text ? Fimu_Data::FromJson(*text) : std::nullopt;
    m_damagedInPlace = false;
    if (!read) {
        // Unreadable or unparsable: moved aside, never written over.
        std::string aside = engine::Files::SetAside(defaultJsonPath);
        GameData = Fimu_Data();
        if (aside.empty()) {
            m_damagedInPlace = true;
            engine::Log::Warning("GameData9.json could not be read and stays where it is; "
                                 "playing from the defaults without saving over it");
            return;
        }
        engine::Log::Warning("GameData9.json could not be read; kept as " + aside +
                             " and started from the defaults");
        SaveByJson(soon);
        return;
    }
    GameData = std::move(*read);
    if (GameData.Repair()) SaveByJson(soon);
}

bool Dorv_DataManager::SaveByJson(engine::Files::Durability durability) {
    if (m_damagedInPlace) {
        engine::Log::Error("not saving over the damaged " + defaultJsonPath);
        return false;
    }
    return engine::Files::WriteFileAtomic(defaultJsonPath, GameData.ToJson(), durability);
}

}  // namespace pa::cannon
