#include "engine/assets/Data.h"

#include <yaml-cpp/yaml.h>

#include <charconv>
#include <cstdlib>

namespace engine {

namespace {
const Data& NullData() {
    static const Data null;
    return null;
}

/// Limits that a data file never comes near: aliases can make a small text name a tree that is
/// endless (an alias inside its own anchor) or far too large (aliases of aliases).
constexpr int MostDepth = 200;
constexpr long MostNodes = 2'000'000;

struct Converter {
    const std::string& file;
    long nodes = 0;

    Data Convert(const YAML::Node& node, int depth) {
        int line = node.Mark().line + 1;
        if (depth > MostDepth) throw DataError(file + ":" + std::to_string(line) + ": nested too deeply");
        if (++nodes > MostNodes) throw DataError(file + ":" + std::to_string(line) + ": too many values");
        switch (node.Type()) {
            case YAML::NodeType::Scalar:
                return Data::Scalar(node.Scalar(), file, line);
            case YAML::NodeType::Sequence: {
                Data list = Data::List(file, line);
                for (const auto& item : node) list.Push(Convert(item, depth + 1));
                return list;
            }
            case YAML::NodeType::Map: {
                Data map = Data::Map(file, line);
                for (const auto& entry : node) {
                    const std::string& key = entry.first.Scalar();
                    if (map.Has(key)) {
                        throw DataError(file + ":" + std::to_string(entry.first.Mark().line + 1) +
                                        ": the key \"" + key + "\" is given twice");
                    }
                    map.Set(key, Convert(entry.second, depth + 1));
                }
                return map;
            }
            default: {
                Data null;
                return null;
            }
        }
    }
};
}  // namespace

Data Data::Scalar(std::string text, std::string file, int line) {
    Data data;
    data.m_kind = Kind::Scalar;
    data.m_text = std::move(text);
    data.m_file = std::move(file);
    data.m_line = line;
    return data;
}

Data Data::List(std::string file, int line) {
    Data data;
    data.m_kind = Kind::List;
    data.m_file = std::move(file);
    data.m_line = line;
    return data;
}

Data Data::Map(std::string file, int line) {
    Data data;
    data.m_kind = Kind::Map;
    data.m_file = std::move(file);
    data.m_line = line;
    return data;
}

Data Data::Parse(std::string_view text, const std::string& file) {
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::Exception& error) {
        throw DataError(file + ":" + std::to_string(error.mark.line + 1) + ": " + error.msg);
    }
    {
        Data data = Converter{file}.Convert(root, 0);
        if (data.m_file.empty()) data.m_file = file;
        return data;
    }
}

std::string Data::Where() const {
    if (m_file.empty()) return {};
    return m_file + ":" + std::to_string(m_line) + ": ";
}

void Data::Fail(std::string_view message) const { throw DataError(Where() + std::string(message)); }

const std::string& Data::Text() const {
    if (m_kind != Kind::Scalar) {
        if (m_kind == Kind::Null) {
            static const std::string empty;
            return empty;
        }
        Fail("expected a single value");
    }
    return m_text;
}

bool Data::AsBool() const {
    const std::string& text = Text();
    if (text == "true" || text == "True" || text == "yes" || text == "1") return true;
    if (text == "false" || text == "False" || text == "no" || text == "0") return false;
    Fail("expected true or false, found \"" + text + "\"");
}

int Data::AsInt() const {
    const std::string& text = Text();
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        Fail("expected a whole number, found \"" + text + "\"");
    }
    return value;
}

float Data::AsFloat() const { return static_cast<float>(AsDouble()); }

double Data::AsDouble() const {
    const std::string& text = Text();
    if (text.empty()) Fail("expected a number, found nothing");
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) Fail("expected a number, found \"" + text + "\"");
    return value;
}

const Data& Data::operator[](size_t index) const {
    if (m_kind != Kind::List || index >= m_items.size()) return NullData();
    return m_items[index];
}

void Data::Push(Data item) {
    if (m_kind == Kind::Null) m_kind = Kind::List;
    m_items.push_back(std::move(item));
}

bool Data::Has(std::string_view key) const { return Find(key) != nullptr; }

const Data& Data::operator[](std::string_view key) const {
    const Data* found = Find(key);
    return found ? *found : NullData();
}

const Data* Data::Find(std::string_view key) const {
    if (m_kind != Kind::Map) return nullptr;
    for (const auto& [name, value] : m_entries) {
        if (name == key) return &value;
    }
    return nullptr;
}

Data* Data::Find(std::string_view key) {
    return const_cast<Data*>(static_cast<const Data*>(this)->Find(key));
}

void Data::Set(std::string key, Data value) {
    if (m_kind == Kind::Null) m_kind = Kind::Map;
    if (Data* existing = Find(key)) {
        *existing = std::move(value);
        return;
    }
    m_entries.emplace_back(std::move(key), std::move(value));
}

bool Data::Remove(std::string_view key) {
    auto before = m_entries.size();
    std::erase_if(m_entries, [key](const auto& entry) { return entry.first == key; });
    return m_entries.size() != before;
}

void Data::MergeFrom(const Data& overrides) {
    if (overrides.m_kind == Kind::Map && m_kind == Kind::Map) {
        for (const auto& [key, value] : overrides.m_entries) {
            if (Data* mine = Find(key)) {
                mine->MergeFrom(value);
            } else {
                m_entries.emplace_back(key, value);
            }
        }
        return;
    }
    *this = overrides;
}

}  // namespace engine
