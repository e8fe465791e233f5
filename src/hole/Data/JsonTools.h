#pragma once
// Reads the hole game's JSON tables. The text of each table is loaded once and kept; the parsed
// tree is kept beside it, which gives the same results as parsing the text on every lookup.

#include "hole/Data/Records.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <optional>
#include <string>

namespace engine {
class Data;
}

namespace Gulvar::Tools {

class JsonTools {
public:
    /// The table text for a record type name; empty for an empty name or a missing table.
    static std::optional<std::string> ReadFile(const std::string& name);

    /// The record stored under `key`, or none. A missing table logs "Error with named : " and the
    /// name and throws.
    template <class T>
    static std::shared_ptr<T> LoadJsonData(const std::string& key) {
        const engine::Data* member = Member(T::TableName, key);
        if (!member) return nullptr;
        auto row = std::make_shared<T>();
        Convert(*member, *row);
        return row;
    }

    /// Every record of the table, keyed and ordered as in the file.
    template <class T>
    static Table<T> LoadAllJsonData() {
        Table<T> table;
        const engine::Data& root = Parsed(T::TableName);
        ForEachMember(root, [&](const std::string& key, const engine::Data& value) {
            if (table.Contains(key)) throw std::runtime_error(std::string("duplicate key ") + key);
            auto row = std::make_shared<T>();
            Convert(value, *row);
            table.Add(key, row);
        });
        return table;
    }

    /// Parses the table text `jsonFile` and converts its member `keyStr` into a new record; none
    /// when the key is absent. Text that is not a table logs and gives none.
    template <class T>
    static std::shared_ptr<T> ReadJsonObject(const std::string& jsonFile, const std::string& keyStr) {
        std::shared_ptr<const engine::Data> member = MemberOfText(jsonFile, T::TableName, keyStr);
        if (!member) return nullptr;
        auto row = std::make_shared<T>();
        Convert(*member, *row);
        return row;
    }

    /// Forgets every cached table (tests).
    static void ClearCache();

private:
    /// One table: its text, and the tree parsed from it on first use.
    struct CachedTable {
        std::string text;
        std::shared_ptr<engine::Data> parsed;
    };
    /// Table name to its cached text, filled on first read and kept for the run.
    static inline std::map<std::string, CachedTable> jsonDic;

    static const engine::Data& Parsed(const std::string& name);
    static std::shared_ptr<const engine::Data> MemberOfText(const std::string& text, const std::string& name,
                                                            const std::string& key);
    static const engine::Data* Member(const std::string& name, const std::string& key);
    static void ForEachMember(const engine::Data& root,
                              const std::function<void(const std::string&, const engine::Data&)>& visit);

    static void Convert(const engine::Data& d, Skins_Gulvar& r);
    static void Convert(const engine::Data& d, PlayerHole& r);
    static void Convert(const engine::Data& d, PlayerAutoNames& r);
    static void Convert(const engine::Data& d, DynamicCar& r);
    static void Convert(const engine::Data& d, Props& r);
    static void Convert(const engine::Data& d, Props_CharacterState& r);
    static void Convert(const engine::Data& d, SceneTable& r);
    static void Convert(const engine::Data& d, GameSettlement_Single& r);
    static void Convert(const engine::Data& d, SettlementRow& r);
};

/// Colour texts: "RRGGBB" into a colour, and a colour into "RRGGBBAA".
class ColorFormat {
public:
    /// None for a text that is not six hexadecimal digits.
    static std::optional<engine::Color> HexToRGB(const std::string& hexString);
    static std::string RGBToHex(const engine::Color& color);
};

}  // namespace Gulvar::Tools
