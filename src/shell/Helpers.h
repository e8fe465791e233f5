#pragma once
// Small helpers kept for the data that names them.

#include <map>
#include <memory>
#include <stdexcept>

/// An empty record.
class GameData {};

namespace UConfig {
class UConfigHelper {
public:
    /// The configuration asset as a T, or none when it is not one.
    template <class T, class Asset>
    static std::shared_ptr<T> GetObjectWithUConfig(const std::shared_ptr<Asset>& config) {
        return std::dynamic_pointer_cast<T>(config);
    }
};
}  // namespace UConfig

/// A map that can only be read.
template <class TKey, class TValue>
class ReadOnlyDictionary {
public:
    explicit ReadOnlyDictionary(const std::map<TKey, TValue>& source) : m_source(&source) {}

    const TValue& operator[](const TKey& key) const { return m_source->at(key); }
    bool ContainsKey(const TKey& key) const { return m_source->contains(key); }
    bool TryGetValue(const TKey& key, TValue& out) const {
        auto found = m_source->find(key);
        if (found == m_source->end()) return false;
        out = found->second;
        return true;
    }
    size_t Count() const { return m_source->size(); }
    bool IsReadOnly() const { return true; }
    auto begin() const { return m_source->begin(); }
    auto end() const { return m_source->end(); }

    [[noreturn]] void Add(const TKey&, const TValue&) { Refuse(); }
    [[noreturn]] void Remove(const TKey&) { Refuse(); }
    [[noreturn]] void Clear() { Refuse(); }
    [[noreturn]] void Set(const TKey&, const TValue&) { Refuse(); }

private:
    [[noreturn]] static void Refuse() { throw std::logic_error("This dictionary is read-only"); }
    const std::map<TKey, TValue>* m_source;
};
