/*
 * Holds the save record's rules and its conversion to and from JSON text. Write builds the text by
 * hand through Quote and Number, which fixes member order and number format; Read parses with
 * nlohmann::json and lays each usable member over a default record. Read checks types and int
 * limits only, so a level of 500 passes through it, and bringing values into playing range is left
 * to Repair. A new field needs a line in both Write and Read, or it won't survive a save and load.
 */
#include "puzzle/frame/Data.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

// A linear search in insertion order. Missing and locked stay distinct here; IsSkinUnlocked is
// what folds both into false.
std::optional<bool> SkinUnlockMap::Find(std::string_view key) const {
    for (const auto& [name, value] : m_entries) {
        if (name == key) return value;
    }
    return std::nullopt;
}

// Overwriting in place keeps the key's position, so changing a flag doesn't reorder the save file,
// and no key is added twice through this method.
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

// Works on the record in place and compares it with a copy taken at the start to decide the
// result.
bool Data::Repair(std::vector<std::string>* changed) {
    const Data before = *this;
    auto bound = [changed](const char* name, auto& value, auto low, auto high) {
        // NaN cannot come from a JSON file, but a slider could still hand one over.
        auto bounded = value >= low ? std::min(value, high) : low;
        // NaN equals nothing, itself included, so it passes this test and is replaced by the low
        // bound. The list receives the old value, for example "lv = 90" when lv is cut to 80.
        if (bounded == value) return;
        if (changed) changed->push_back(std::string(name) + " = " + fmt::format("{}", value));
        value = bounded;
    };
    constexpr int Unbounded = std::numeric_limits<int>::max();
    bound("musicVolume", musicVolume, 0.0, 1.0);
    bound("sfxVolume", sfxVolume, 0.0, 1.0);
    // MaxLv is settled first because it is the upper bound for the next two calls; at least 1, it
    // can't fall below their lower bound. With MaxLv = 80, a maxPassLv of 0 becomes 1 and an lv of
    // 90 becomes 80.
    MaxLv = std::max(MaxLv, 1);
    bound("maxPassLv", maxPassLv, 1, MaxLv);
    bound("lv", lv, 1, MaxLv);
    bound("maxScore", maxScore, 0, Unbounded);
    bound("highestScore_Stack", highestScore_Stack, 0, Unbounded);
    return !(*this == before);
}

namespace DataJson {

std::string Quote(std::string_view text) {
    std::string out = "\"";
    // Characters outside printable ASCII go out as \uXXXX of their UTF-16 units.
    size_t i = 0;
    // Six characters and the terminator fit the buffer, as the callers pass units of at most four
    // hex digits.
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
            // Code points above FFFF don't fit one escape and become a surrogate pair. For 1F600
            // the remainder is F600: its top bits give D83D and its low ten bits DE00.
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
    // Gives 1 as "1.0" and leaves 0.5 alone. A number in exponent form, such as 1E+20, is already
    // recognisable as a double and gets no suffix.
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
    // Entries follow the map's own order, and the flag puts commas only between them, so an empty
    // map gives {}.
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

/// Reads the members of a save over a record, noting each one whose value it cannot use.
class MemberReader {
public:
    // Both arguments are kept as references, so the parsed object and the list must outlive the
    // reader.
    MemberReader(const Json& object, std::vector<std::string>& damaged)
        : m_object(object), m_damaged(damaged) {}

    void Read(const char* name, double& out) {
        Member(name, [&](const Json& value) {
            if (!value.is_number()) return false;
            out = value.get<double>();
            return true;
        });
    }
    void Read(const char* name, int& out) {
        Member(name, [&](const Json& value) { return ReadInt(value, out); });
    }
    void Read(const char* name, bool& out) {
        Member(name, [&](const Json& value) {
            if (!value.is_boolean()) return false;
            out = value.get<bool>();
            return true;
        });
    }
    /// The member, when present; `read` says whether it could use the value.
    template <class Read>
    void Member(const char* name, Read read) {
        // An absent member isn't damage: the field keeps its default and nothing is listed.
        auto it = m_object.find(name);
        if (it != m_object.end() && !read(*it)) Damaged(name, *it);
    }
    void Damaged(const std::string& name, const Json& value) {
        // The indent of -1 keeps the value on one line, and the replace handler substitutes
        // invalid UTF-8 where the default one would throw.
        m_damaged.push_back(name + " = " + value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }

    /// A whole number within an int's range: 40 and 40.0 alike; 2.5 and 3e10 are refused rather
    /// than cut or wrapped round.
    static bool ReadInt(const Json& value, int& out) {
        constexpr int64_t Low = std::numeric_limits<int>::min(), High = std::numeric_limits<int>::max();
        // Unsigned comes first because is_number_integer is also true for unsigned values, and
        // reading a huge one as int64_t could turn it negative and past the range test.
        if (value.is_number_unsigned()) {
            if (value.get<uint64_t>() > uint64_t(High)) return false;
            out = int(value.get<uint64_t>());
            return true;
        }
        if (value.is_number_integer()) {
            if (value.get<int64_t>() < Low || value.get<int64_t>() > High) return false;
            out = int(value.get<int64_t>());
            return true;
        }
        if (!value.is_number_float()) return false;
        const double number = value.get<double>();
        // The range test comes before the cast, since converting a double that an int can't hold
        // is undefined behaviour.
        if (number != std::trunc(number) || number < double(Low) || number > double(High)) return false;
        out = int(number);
        return true;
    }

private:
    const Json& m_object;
    std::vector<std::string>& m_damaged;
};

}  // namespace

std::optional<ReadResult> Read(std::string_view text) {
    // The last argument turns exceptions off: malformed or empty text gives a discarded value,
    // which the next line turns into nullopt.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    ReadResult result;
    Data& data = result.data;
    MemberReader reader(json, result.damaged);
    reader.Read("musicVolume", data.musicVolume);
    reader.Read("sfxVolume", data.sfxVolume);
    reader.Read("isFirstBlock", data.isFirstBlock);
    reader.Read("maxScore", data.maxScore);
    reader.Read("isFirstPlay", data.isFirstPlay);
    reader.Read("lv", data.lv);
    reader.Read("maxPassLv", data.maxPassLv);
    reader.Read("MaxLv", data.MaxLv);
    reader.Read("allLvPass", data.allLvPass);
    reader.Read("highestScore_Stack", data.highestScore_Stack);
    reader.Read("isGuidePass", data.isGuidePass);
    reader.Member("currentSkinID", [&](const Json& value) {
        // Null counts as usable, so it isn't listed as damaged; the skin stays "Default" and the
        // flag tells the caller.
        if (value.is_null()) {
            result.currentSkinIDWasNull = true;
            return true;
        }
        if (!value.is_string()) return false;
        data.currentSkinID = value.get<std::string>();
        return true;
    });
    reader.Member("skinUnlockDict", [&](const Json& value) {
        // Null empties the map, which leaves "Default" as the one skin IsSkinUnlocked accepts.
        if (value.is_null()) {
            data.skinUnlockDict.clear();
            return true;
        }
        if (!value.is_object()) return false;
        // The member replaces the default map as a whole. A flag of the wrong type is read as
        // locked, one skin at a time.
        data.skinUnlockDict.clear();
        for (const auto& [key, flag] : value.items()) {
            // A value such as "Woven": 1 is stored as false and listed as "skinUnlockDict.Woven =
            // 1"; the other skins keep their flags.
            data.skinUnlockDict.Set(key, flag.is_boolean() && flag.get<bool>());
            if (!flag.is_boolean()) reader.Damaged("skinUnlockDict." + key, flag);
        }
        return true;
    });
    return result;
}

}  // namespace DataJson
