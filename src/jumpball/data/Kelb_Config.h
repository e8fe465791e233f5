#pragma once
// Configuration files as JSON or XML records. A record describes its fields once with
// `static void Fields(Kelb_RecordIO&, Record&)`; the same description reads and writes.

#include "engine/storage/Files.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pa::jumpball {

/// One record field at a time, read from or written to a tree of named values.
class Kelb_RecordIO {
public:
    virtual ~Kelb_RecordIO() = default;
    virtual void Field(const char* name, int& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;
    /// A nested record.
    virtual void Record(const char* name, const std::function<void(Kelb_RecordIO&)>& fields) = 0;
    /// A list of nested records named `item` inside `name`.
    virtual void List(const char* name, const char* item, size_t& count,
                      const std::function<void(Kelb_RecordIO&, size_t)>& element) = 0;
};

class Kelb_Config {
public:
    /// path + "//" + name, as the family writes it.
    static std::string FullPath(const std::string& name, const std::string& path) { return path + "//" + name; }
    // Records give `static void Fields(Kelb_RecordIO&, T&)`.

    template <class T>
    static std::optional<T> GetObjByJson(const std::string& name, const std::string& path) {
        T record;
        if (!ReadJson(FullPath(name, path), path, [&](Kelb_RecordIO& io) { T::Fields(io, record); })) return std::nullopt;
        return record;
    }
    template <class T>
    static T GetObjByXml(const std::string& name, const std::string& path, const char* root) {
        T record;
        ReadXmlFile(FullPath(name, path), path, root, [&](Kelb_RecordIO& io) { T::Fields(io, record); });
        return record;
    }
    template <class T>
    static std::optional<T> GetObjByXmlInResource(const std::string& name, const char* root) {
        T record;
        if (!ReadXmlResource("Kelb/DataConfig/" + name, root, [&](Kelb_RecordIO& io) { T::Fields(io, record); }))
            return std::nullopt;
        return record;
    }
    // A file written from play passes Durability::Soon, so the frame does not wait for the disk.
    template <class T>
    static bool SaveObjInJson(
        T record, const std::string& name, const std::string& path,
        engine::Files::Durability durability = engine::Files::Durability::Now) {
        return WriteJson(
            FullPath(name, path), [&](Kelb_RecordIO& io) { T::Fields(io, record); }, durability);
    }
    template <class T>
    static bool SaveObjInXml(
        T record, const std::string& name, const std::string& path, const char* root,
        engine::Files::Durability durability = engine::Files::Durability::Now) {
        return WriteXml(
            FullPath(name, path), root, [&](Kelb_RecordIO& io) { T::Fields(io, record); },
            durability);
    }

    using Describe = std::function<void(Kelb_RecordIO&)>;
    static bool ReadJson(const std::string& file, const std::string& folder, const Describe& fields);
    static bool WriteJson(const std::string& file, const Describe& fields,
                          engine::Files::Durability durability = engine::Files::Durability::Now);
    static bool ReadXmlFile(const std::string& file, const std::string& folder, const char* root, const Describe& fields);
    static bool ReadXmlResource(const std::string& resource, const char* root, const Describe& fields);
    static bool ReadXmlText(const std::string& text, const char* root, const Describe& fields);
    static std::string XmlText(const char* root, const Describe& fields);
    static bool WriteXml(const std::string& file, const char* root, const Describe& fields,
                         engine::Files::Durability durability = engine::Files::Durability::Now);
};

}  // namespace pa::jumpball
