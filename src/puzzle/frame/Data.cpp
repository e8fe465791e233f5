#include "puzzle/frame/Data.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

std::optional<bool> SkinUnlockMap::Find(std::string_view key) const {
    for (const auto& [name, value] : m_entries) {
        if (name == key) return value;
    }
    return std::nullopt;
}

void SkinUnlockMap::Set(std::string_view key, bool value) {
    for (auto& [name, flag] : m_entries) {
        if (name == key) {
            flag = value;
            return;
        }
    }
    m_entries.emplace_back(std::string(key), value);
}

bool Data::IsSkinUnlocked(std::string_view skinID) const {
    if (skinID == "Default") return true;
    return skinUnlockDict.Find(skinID).value_or(false);
}

bool Data::Repair() {
    const Data before = *this;
    // NaN cannot come from a JSON file, but a slider could still hand one over.
    auto volume = [](double& value) { value = value >= 0.0 ? std::min(value, 1.0) : 0.0; };
    volume(musicVolume);
    volume(sfxVolume);
    MaxLv = std::max(MaxLv, 1);
    maxPassLv = std::clamp(maxPassLv, 1, MaxLv);
    lv = std::clamp(lv, 1, MaxLv);
    maxScore = std::max(maxScore, 0);
    highestScore_Stack = std::max(highestScore_Stack, 0);
    return !(*this == before);
}

namespace DataJson {

std::string Quote(std::string_view text) {
    std::string out = "\"";
    // Characters outside printable ASCII go out as \uXXXX of their UTF-16 units.
    size_t i = 0;
    auto hex = [&out](unsigned unit) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\u%04X", unit);
        out += buffer;
    };
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"': out += "\\\""; ++i; continue;
            case '\\': out += "\\\\"; ++i; continue;
            case '\b': out += "\\b"; ++i; continue;
            case '\t': out += "\\t"; ++i; continue;
            case '\n': out += "\\n"; ++i; continue;
            case '\f': out += "\\f"; ++i; continue;
            case '\r': out += "\\r"; ++i; continue;
            default: break;
        }
        if (c >= 32 && c <= 126) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // Decode one UTF-8 sequence; a broken byte is written as itself.
        unsigned code = c;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (i + static_cast<size_t>(extra) >= text.size()) extra = 0;
        if (extra > 0 && i + static_cast<size_t>(extra) < text.size()) {
            code = c & (0x3F >> extra);
            for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        i += static_cast<size_t>(extra) + 1;
        if (code >= 0x10000) {
            code -= 0x10000;
            hex(0xD800 + (code >> 10));
            hex(0xDC00 + (code & 0x3FF));
        } else {
            hex(code);
        }
    }
    out += '"';
    return out;
}

std::string Number(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text = buffer;
    if (text.find('.') == std::string::npos && text.find('E') == std::string::npos) text += ".0";
    return text;
}

std::string Write(const Data& data) {
    auto flag = [](bool value) { return value ? std::string("true") : std::string("false"); };
    std::string out = "{";
    out += "\"musicVolume\":" + Number(data.musicVolume);
    out += ",\"sfxVolume\":" + Number(data.sfxVolume);
    out += ",\"isFirstBlock\":" + flag(data.isFirstBlock);
    out += ",\"maxScore\":" + std::to_string(data.maxScore);
    out += ",\"isFirstPlay\":" + flag(data.isFirstPlay);
    out += ",\"lv\":" + std::to_string(data.lv);
    out += ",\"maxPassLv\":" + std::to_string(data.maxPassLv);
    out += ",\"MaxLv\":" + std::to_string(data.MaxLv);
    out += ",\"allLvPass\":" + flag(data.allLvPass);
    out += ",\"highestScore_Stack\":" + std::to_string(data.highestScore_Stack);
    out += ",\"isGuidePass\":" + flag(data.isGuidePass);
    out += ",\"currentSkinID\":" + Quote(data.currentSkinID);
    out += ",\"skinUnlockDict\":{";
    bool first = true;
    for (const auto& [key, value] : data.skinUnlockDict) {
        if (!first) out += ',';
        first = false;
        out += Quote(key) + ":" + flag(value);
    }
    out += "}}";
    return out;
}

namespace {
using Json = nlohmann::ordered_json;

void ReadMember(const Json& object, const char* name, double& out) {
    auto it = object.find(name);
    if (it != object.end() && it->is_number()) out = it->get<double>();
}
void ReadMember(const Json& object, const char* name, int& out) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_number_integer()) return;
    // A number too large for the record keeps the default rather than wrapping around.
    if (it->is_number_unsigned() ? it->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                 : it->get<int64_t>() < std::numeric_limits<int>::min() ||
                                       it->get<int64_t>() > std::numeric_limits<int>::max()) {
        return;
    }
    out = it->get<int>();
}
void ReadMember(const Json& object, const char* name, bool& out) {
    auto it = object.find(name);
    if (it != object.end() && it->is_boolean()) out = it->get<bool>();
}
}  // namespace

std::optional<ReadResult> Read(std::string_view text) {
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    ReadResult result;
    Data& data = result.data;
    ReadMember(json, "musicVolume", data.musicVolume);
    ReadMember(json, "sfxVolume", data.sfxVolume);
    ReadMember(json, "isFirstBlock", data.isFirstBlock);
    ReadMember(json, "maxScore", data.maxScore);
    ReadMember(json, "isFirstPlay", data.isFirstPlay);
    ReadMember(json, "lv", data.lv);
    ReadMember(json, "maxPassLv", data.maxPassLv);
    ReadMember(json, "MaxLv", data.MaxLv);
    ReadMember(json, "allLvPass", data.allLvPass);
    ReadMember(json, "highestScore_Stack", data.highestScore_Stack);
    ReadMember(json, "isGuidePass", data.isGuidePass);
    if (auto it = json.find("currentSkinID"); it != json.end()) {
        if (it->is_null()) {
            result.currentSkinIDWasNull = true;
        } else if (it->is_string()) {
            data.currentSkinID = it->get<std::string>();
        }
    }
    if (auto it = json.find("skinUnlockDict"); it != json.end()) {
        if (it->is_null()) {
            data.skinUnlockDict.clear();
        } else if (it->is_object()) {
            // The member replaces the default map as a whole; flags of the wrong type are
            // dropped rather than guessed.
            data.skinUnlockDict.clear();
            for (const auto& [key, value] : it->items()) {
                if (value.is_boolean()) data.skinUnlockDict.Set(key, value.get<bool>());
            }
        }
    }
    return result;
}

}  // namespace DataJson
