/*
 * Turns records into JSON or XML text and back through a single callback that describes the
 * fields. Each Kelb_Config entry point prepares a root node, wraps it in one of four Kelb_RecordIO
 * adapters and passes that to the callback, whose Field, Record and List calls then walk the tree
 * through nested adapters. Readers leave a field alone when its entry is absent, so the record's
 * initial values act as defaults. Writers build the whole tree in memory before the text goes to
 * an atomic file write.
 */
#include "jumpball/data/Kelb_Config.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

namespace pa::jumpball {

namespace {
using Json = nlohmann::ordered_json;

// Keeps a reference to its node, so the parsed tree must outlive it. Nested readers live just for
// the duration of their callback.
class JsonReader final : public Kelb_RecordIO {
public:
    explicit JsonReader(const Json& node) : m_node(node) {}
    void Field(const char* name, int& v) override { Get(name, v); }
    void Field(const char* name, float& v) override { Get(name, v); }
    void Field(const char* name, bool& v) override { Get(name, v); }
    void Field(const char* name, std::string& v) override { Get(name, v); }
    void Record(const char* name, const std::function<void(Kelb_RecordIO&)>& fields) override {
        // The contains test must come first, because indexing a const JSON object requires the key
        // to exist. When the entry is absent or not an object, the callback is not run and the
        // nested record keeps its values.
        if (!m_node.contains(name) || !m_node[name].is_object()) return;
        JsonReader inner(m_node[name]);
        fields(inner);
    }
    void List(const char* name, const char*, size_t& count, const std::function<void(Kelb_RecordIO&, size_t)>& element) override {
        // Unlike Record, a missing or mistyped list does change the caller's data: the count
        // becomes 0.
        count = 0;
        if (!m_node.contains(name) || !m_node[name].is_array()) return;
        const Json& list = m_node[name];
        // The full count is known before the first callback here, whereas XmlReader raises it as
        // it goes. For three items the callbacks see 3, 3, 3 here and 1, 2, 3 there, so a
        // description should size its container from the index.
        count = list.size();
        for (size_t i = 0; i < count; ++i) {
            // An element that is not an object still counts, but its fields are not found and stay
            // at their defaults.
            JsonReader inner(list[i]);
            element(inner, i);
        }
    }

private:
    // A value of the wrong kind, or a number the field cannot hold, keeps the field as it was.
    template <class V>
    void Get(const char* name, V& v) {
        auto found = m_node.find(name);
        if (found == m_node.end()) return;
        const Json& value = *found;
        if constexpr (std::is_same_v<V, int>) {
            // Tested first because is_number_integer is also true for unsigned values. The range
            // is checked at 64 bits before narrowing, so 3000000000 leaves the field alone.
            if (value.is_number_unsigned()) {
                if (value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())) v = value.get<int>();
            } else if (value.is_number_integer()) {
                int64_t whole = value.get<int64_t>();
                if (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()) v = int(whole);
            } else if (value.is_number_float()) {
                double number = value.get<double>();
                // The cast drops the fraction, so the open bounds lie one past the int range:
                // 2147483647.9 becomes 2147483647, while 2147483648.0 is refused because
                // converting it would be undefined.
                if (number > -2147483649.0 && number < 2147483648.0) v = static_cast<int>(number);
            }
        } else if constexpr (std::is_same_v<V, float>) {
            if (value.is_number()) {
                double number = value.get<double>();
                constexpr double largest = std::numeric_limits<float>::max();
                // A double beyond the float range, such as 1e39, is refused, since that conversion
                // would be undefined too.
                if (number >= -largest && number <= largest) v = static_cast<float>(number);
            }
        } else if constexpr (std::is_same_v<V, bool>) {
            // Numbers are not taken as booleans, so a 1 in the file leaves the field as it was.
            if (value.is_boolean()) v = value.get<bool>();
        } else {
            if (value.is_string()) v = value.get<std::string>();
        }
    }
    const Json& m_node;
};

// The ordered JSON type keeps insertion order, so keys appear in the file in the order the
// description names them. Naming a key twice overwrites the first value.
class JsonWriter final : public Kelb_RecordIO {
public:
    explicit JsonWriter(Json& node) : m_node(node) {}
    void Field(const char* name, int& v) override { m_node[name] = v; }
    // The value is stored as a double, so 0.1f is written as 0.10000000149011612, which reads back
    // to the same float. NaN and infinity are written as null, which JsonReader then ignores.
    void Field(const char* name, float& v) override { m_node[name] = v; }
    void Field(const char* name, bool& v) override { m_node[name] = v; }
    void Field(const char* name, std::string& v) override { m_node[name] = v; }
    void Record(const char* name, const std::function<void(Kelb_RecordIO&)>& fields) override {
        Json inner = Json::object();
        JsonWriter writer(inner);
        fields(writer);
        m_node[name] = inner;
    }
    void List(const char* name, const char*, size_t& count, const std::function<void(Kelb_RecordIO&, size_t)>& element) override {
        Json list = Json::array();
        // When writing, count is an input: the description must set it to the number of elements
        // before calling List.
        for (size_t i = 0; i < count; ++i) {
            Json inner = Json::object();
            JsonWriter writer(inner);
            element(writer, i);
            list.push_back(inner);
        }
        m_node[name] = list;
    }

private:
    Json& m_node;
};

// Floats are written in the shortest form that reads back to the same value.
std::string Shortest(float v) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    // to_chars adds no terminating zero, so the string is built from the two pointers. 0.1f gives
    // "0.1".
    return error == std::errc() ? std::string(buffer, end) : std::to_string(v);
}

class XmlReader final : public Kelb_RecordIO {
public:
    explicit XmlReader(pugi::xml_node node) : m_node(node) {}
    void Field(const char* name, int& v) override {
        // The current value doubles as the fallback, so an element without text leaves the field
        // unchanged.
        if (auto child = m_node.child(name)) v = child.text().as_int(v);
    }
    void Field(const char* name, float& v) override {
        if (auto child = m_node.child(name)) v = child.text().as_float(v);
    }
    void Field(const char* name, bool& v) override {
        if (auto child = m_node.child(name)) v = child.text().as_bool(v);
    }
    void Field(const char* name, std::string& v) override {
        // There is no fallback here: an empty element sets an empty string, which lets an empty
        // string written by XmlWriter survive the round trip.
        if (auto child = m_node.child(name)) v = child.text().as_string();
    }
    void Record(const char* name, const std::function<void(Kelb_RecordIO&)>& fields) override {
        if (auto child = m_node.child(name)) {
            XmlReader inner(child);
            fields(inner);
        }
    }
    void List(const char* name, const char* item, size_t& count, const std::function<void(Kelb_RecordIO&, size_t)>& element) override {
        count = 0;
        auto list = m_node.child(name);
        // A missing list yields a null node, whose range of children is empty, so no check is
        // needed. Children with other names are skipped and not counted.
        for (auto child : list.children(item)) {
            XmlReader inner(child);
            element(inner, count++);
        }
    }

private:
    pugi::xml_node m_node;
};

// Each call appends a new element, so naming a field twice writes it twice, and XmlReader would
// find the first.
class XmlWriter final : public Kelb_RecordIO {
public:
    explicit XmlWriter(pugi::xml_node node) : m_node(node) {}
    void Field(const char* name, int& v) override { m_node.append_child(name).text().set(v); }
    void Field(const char* name, float& v) override {
        m_node.append_child(name).text().set(Shortest(v).c_str());
    }
    void Field(const char* name, bool& v) override { m_node.append_child(name).text().set(v ? "true" : "false"); }
    void Field(const char* name, std::string& v) override { m_node.append_child(name).text().set(v.c_str()); }
    void Record(const char* name, const std::function<void(Kelb_RecordIO&)>& fields) override {
        XmlWriter inner(m_node.append_child(name));
        fields(inner);
    }
    void List(const char* name, const char* item, size_t& count, const std::function<void(Kelb_RecordIO&, size_t)>& element) override {
        // The list's element is added even when count is 0.
        auto list = m_node.append_child(name);
        for (size_t i = 0; i < count; ++i) {
            XmlWriter inner(list.append_child(item));
            element(inner, i);
        }
    }

private:
    // A pugixml node is a light handle, so this copy still writes into the caller's document,
    // which must stay alive.
    pugi::xml_node m_node;
};
}  // namespace

// The callback runs only once the text has parsed to an object, so a false result leaves the
// record untouched. The folder is used for the log message alone.
bool Kelb_Config::ReadJson(const std::string& file, const std::string& folder, const Describe& fields) {
    auto text = engine::Files::ReadFile(file);
    if (!text) {
        engine::Log::Info("路径不存在，请检查路径：" + folder);
        return false;
    }
    engine::Log::Info(*text);
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested next.
    Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    JsonReader reader(json);
    fields(reader);
    return true;
}

bool Kelb_Config::WriteJson(const std::string& file, const Describe& fields,
                            engine::Files::Durability durability) {
    engine::Log::Info("path:" + file);
    Json json = Json::object();
    JsonWriter writer(json);
    fields(writer);
    // A failed write leaves the old file and says so.
    return engine::Files::WriteFileAtomic(file, json.dump(), durability);
}

// Fails on malformed text or when the top element is not named root; in both cases the callback is
// not run.
bool Kelb_Config::ReadXmlText(const std::string& text, const char* root, const Describe& fields) {
    pugi::xml_document document;
    if (!document.load_string(text.c_str())) return false;
    auto node = document.child(root);
    if (!node) return false;
    XmlReader reader(node);
    fields(reader);
    return true;
}

// GetObjByXml ignores this result, so its caller gets a record with its initial values when the
// file cannot be read.
bool Kelb_Config::ReadXmlFile(const std::string& file, const std::string& folder, const char* root, const Describe& fields) {
    auto text = engine::Files::ReadFile(file);
    if (!text) {
        engine::Log::Info("路径不存在，请检查路径：" + folder);
        return false;
    }
    return ReadXmlText(*text, root, fields);
}

bool Kelb_Config::ReadXmlResource(const std::string& resource, const char* root, const Describe& fields) {
    auto text = engine::Assets::LoadText(resource);
    if (!text) {
        engine::Log::Info("filePath is null:" + resource);
        return false;
    }
    return ReadXmlText(text->text, root, fields);
}

std::string Kelb_Config::XmlText(const char* root, const Describe& fields) {
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    auto node = document.append_child(root);
    // These attributes do not affect reading, because XmlReader looks at child elements and not at
    // attributes.
    node.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    node.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    XmlWriter writer(node);
    fields(writer);
    std::ostringstream out;
    // The encoding passed here has to agree with the one named in the declaration above.
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

bool Kelb_Config::WriteXml(const std::string& file, const char* root, const Describe& fields,
                           engine::Files::Durability durability) {
    engine::Log::Info("path:" + file);
    return engine::Files::WriteFileAtomic(file, XmlText(root, fields), durability);
}

}  // namespace pa::jumpball
