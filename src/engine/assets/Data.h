#pragma once
// A parsed data file: YAML (and JSON, which is YAML) read into a small tree that remembers where
// each value came from, so that every data error can name its file and line. The YAML parser
// stays behind this header.

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// A data error: the message already names the file and line.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Data {
public:
    enum class Kind { Null, Scalar, List, Map };

    Data() = default;
    static Data Scalar(std::string text, std::string file = {}, int line = 0);
    static Data List(std::string file = {}, int line = 0);
    static Data Map(std::string file = {}, int line = 0);

    /// Parses YAML text; throws DataError naming `file` and the line.
    static Data Parse(std::string_view text, const std::string& file);

    Kind GetKind() const { return m_kind; }
    bool IsNull() const { return m_kind == Kind::Null; }
    bool IsScalar() const { return m_kind == Kind::Scalar; }
    bool IsList() const { return m_kind == Kind::List; }
    bool IsMap() const { return m_kind == Kind::Map; }

    const std::string& File() const;
    int Line() const { return m_line; }
    /// "file:line: " for messages.
    std::string Where() const;
    /// Names where the value came from; values of one file share the name.
    void SetPlace(std::shared_ptr<const std::string> file, int line);
    [[noreturn]] void Fail(std::string_view message) const;

    // Scalars. The typed readers throw DataError with the place when the text does not fit.
    const std::string& Text() const;
    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    double AsDouble() const;

    // Lists.
    size_t Size() const { return m_kind == Kind::List ? m_items.size() : m_entries.size(); }
    const Data& operator[](size_t index) const;
    const std::vector<Data>& Items() const { return m_items; }
    std::vector<Data>& Items() { return m_items; }
    void Push(Data item);

    // Maps keep their order.
    bool Has(std::string_view key) const;
    /// The value or a null Data when absent.
    const Data& operator[](std::string_view key) const;
    const Data* Find(std::string_view key) const;
    Data* Find(std::string_view key);
    void Set(std::string key, Data value);
    bool Remove(std::string_view key);
    const std::vector<std::pair<std::string, Data>>& Entries() const { return m_entries; }
    std::vector<std::pair<std::string, Data>>& Entries() { return m_entries; }

    /// Deep merge: maps merge by key, everything else is replaced by `overrides`.
    void MergeFrom(const Data& overrides);

private:
    Kind m_kind = Kind::Null;
    std::string m_text;
    std::vector<Data> m_items;
    std::vector<std::pair<std::string, Data>> m_entries;
    /// Shared by every value of a file: one name, not one copy a value.
    std::shared_ptr<const std::string> m_file;
    int m_line = 0;
};

}  // namespace engine
