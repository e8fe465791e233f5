/*
 * Turns the hole game's JSON tables into typed records and converts colours to and from
 * hexadecimal text. A lookup by table name goes from ReadFile, which keeps the text in jsonDic, to
 * Parsed, which adds the tree beside it, and then through the Convert overload for the record
 * type. MemberOfText serves callers that bring their own text and leaves that cache alone. Fields
 * that are missing or of the wrong shape become empty or zero values, whereas a missing or
 * unparsable table makes Parsed throw.
 */
#include "hole/Data/JsonTools.h"

#include "hole/Global/AppConst.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Data.h"
#include "engine/core/Log.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace Gulvar::Tools {

namespace {
// Puts the name where the path pattern holds "{0}". The pattern must contain that mark: without it
// find gives npos and replace throws.
std::string TablePath(const std::string& name) {
    std::string path = Global::AppConst::jsonFilePath;
    path.replace(path.find("{0}"), 3, name);
    return path;
}

// A missing key and a key that holds a list or map both read as empty, so a caller cannot tell
// them from a field left blank.
std::string Text(const engine::Data& d, std::string_view key) {
    const engine::Data* v = d.Find(key);
    return v && v->IsScalar() ? v->Text() : std::string();
}
int Int(const engine::Data& d, std::string_view key) {
    const engine::Data* v = d.Find(key);
    return v && v->IsScalar() ? v->AsInt() : 0;
}
double Double(const engine::Data& d, std::string_view key) {
    const engine::Data* v = d.Find(key);
    return v && v->IsScalar() ? v->AsDouble() : 0.0;
}
// A lone scalar is not taken as a list of one; it gives an empty list.
std::vector<std::string> Texts(const engine::Data& d, std::string_view key) {
    std::vector<std::string> out;
    const engine::Data* v = d.Find(key);
    if (v && v->IsList()) {
        for (const auto& item : v->Items()) out.push_back(item.Text());
    }
    return out;
}
std::vector<int> Ints(const engine::Data& d, std::string_view key) {
    std::vector<int> out;
    const engine::Data* v = d.Find(key);
    if (v && v->IsList()) {
        for (const auto& item : v->Items()) out.push_back(item.AsInt());
    }
    return out;
}
}  // namespace

std::optional<std::string> JsonTools::ReadFile(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (auto it = jsonDic.find(name); it != jsonDic.end()) return it->second.text;
    auto asset = engine::Assets::LoadText(TablePath(name));
    // A failed load is not remembered, so the next call tries again.
    if (!asset) return std::nullopt;
    jsonDic[name].text = asset->text;
    return asset->text;
}

const engine::Data& JsonTools::Parsed(const std::string& name) {
    auto text = ReadFile(name);
    if (!text) {
        engine::Log::Error("Error with named : " + name);
        throw std::runtime_error("missing table " + TablePath(name));
    }
    // ReadFile has stored the entry by now, so only the tree can be missing. A failed parse leaves
    // it empty, and the next call parses again. The returned reference points into the cache and
    // dies with ClearCache.
    auto& entry = jsonDic[name];
    if (!entry.parsed) {
        try {
            entry.parsed = std::make_shared<engine::Data>(engine::Data::Parse(*text, TablePath(name) + ".json"));
        } catch (...) {
            engine::Log::Error("Error with named : " + name);
            throw;
        }
    }
    return *entry.parsed;
}

std::shared_ptr<const engine::Data> JsonTools::MemberOfText(const std::string& text, const std::string& name,
                                                             const std::string& key) {
    try {
        auto root = std::make_shared<engine::Data>(engine::Data::Parse(text, name + ".json"));
        const engine::Data* member = root->IsMap() ? root->Find(key) : nullptr;
        if (!member) return nullptr;
        // The pointer aims at the member but shares ownership of the whole tree, since the member
        // lives inside it and would otherwise die on return.
        return std::shared_ptr<const engine::Data>(root, member);
    } catch (...) {
        engine::Log::Error("Error with named : " + name);
        return nullptr;
    }
}

const engine::Data* JsonTools::Member(const std::string& name, const std::string& key) {
    const engine::Data& root = Parsed(name);
    return root.Find(key);
}

// The header only declares engine::Data, so its templates loop over the entries through this
// function.
void JsonTools::ForEachMember(const engine::Data& root,
                              const std::function<void(const std::string&, const engine::Data&)>& visit) {
    for (const auto& [key, value] : root.Entries()) visit(key, value);
}

void JsonTools::ClearCache() { jsonDic.clear(); }

void JsonTools::Convert(const engine::Data& d, Skins_Gulvar& r) {
    r.ID = Text(d, "ID");
    r.UIName = Text(d, "UIName");
    r.UnlockCond_Text = Text(d, "UnlockCond_Text");
    r.FileName_UI = Text(d, "FileName_UI");
    r.FileName_Gulvar = Text(d, "FileName_Gulvar");
    // For the skins in play this table value does not last: CheckSkinUnlockStatus replaces it with
    // the saved status.
    r.IsUnlocked = Int(d, "IsUnlocked");
    r.UnlockCond_StoreComment = Int(d, "UnlockCond_StoreComment");
    r.UnlockConds1 = Ints(d, "UnlockConds1");
    r.UnlockCondValues1 = Texts(d, "UnlockCondValues1");
}

void JsonTools::Convert(const engine::Data& d, PlayerHole& r) {
    r.Level = Text(d, "Level");
    r.RequiredScore = Int(d, "RequiredScore");
    r.Radius = Double(d, "Radius");
    r.Speed = Double(d, "Speed");
    r.Score = Int(d, "Score");
    r.CamDistanceScale = Double(d, "CamDistanceScale");
}

void JsonTools::Convert(const engine::Data& d, PlayerAutoNames& r) { r.PlayerName = Text(d, "PlayerName"); }

void JsonTools::Convert(const engine::Data& d, DynamicCar& r) {
    r.SpawnPoint = Text(d, "SpawnPoint");
    r.DespawnPoint = Text(d, "DespawnPoint");
    r.CarID = Texts(d, "CarID");
    r.InitialTime = Int(d, "InitialTime");
    r.RefreshTime = Int(d, "RefreshTime");
    r.Speed = Double(d, "Speed");
}

void JsonTools::Convert(const engine::Data& d, Props& r) {
    r.ID = Text(d, "ID");
    r.Name = Text(d, "Name");
    r.ConsumeLevel = Int(d, "ConsumeLevel");
    r.Score = Int(d, "Score");
}

void JsonTools::Convert(const engine::Data& d, Props_CharacterState& r) {
    r.ID = Text(d, "ID");
    r.Name = Text(d, "Name");
    r.IdleAnimType = Int(d, "IdleAnimType");
}

void JsonTools::Convert(const engine::Data& d, SceneTable& r) {
    r.SceneID = Text(d, "SceneID");
    r.Prefabs = Texts(d, "Prefabs");
}

void JsonTools::Convert(const engine::Data& d, GameSettlement_Single& r) {
    r.Ranking = Text(d, "Ranking");
    r.Percent = Double(d, "Percent");
    r.Integral = Int(d, "Integral");
}

void JsonTools::Convert(const engine::Data& d, SettlementRow& r) {
    r.Ranking = Text(d, "Ranking");
    r.Integral = Int(d, "Integral");
}

std::optional<engine::Color> ColorFormat::HexToRGB(const std::string& hexString) {
    // Digits after the sixth are ignored, so an "RRGGBBAA" text from RGBToHex is accepted, with
    // alpha set to 255. "FF8000" gives 255, 128, 0.
    if (hexString.size() < 6) return std::nullopt;
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        unsigned value = 0;
        if (std::sscanf(hexString.substr(size_t(i) * 2, 2).c_str(), "%2x", &value) != 1) return std::nullopt;
        channels[i] = int(value);
    }
    return engine::Color::Bytes(channels[0], channels[1], channels[2], 255);
}

// Channels should lie from 0 to 1: 0.5 gives 127.5, rounds to 128 and prints as "80". The buffer
// holds eight digits and the closing zero, so a larger channel could push later digits out.
std::string ColorFormat::RGBToHex(const engine::Color& color) {
    auto byte = [](float channel) { return int(std::lround(channel * 255.f)); };
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                  byte(color.a));
    return text;
}

}  // namespace Gulvar::Tools
