#include "engine/storage/Prefs.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace engine::Prefs {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* FileName = "prefs.json";

struct Store {
    Json values = Json::object();
    bool loaded = false;
    bool dirty = false;
    bool damagedInPlace = false;  ///< A damaged file that could not be moved: never write over it.
    bool lastSaveFailed = false;  ///< And nothing changed since.
};

Store& Shared() {
    static Store store;
    return store;
}

std::string FilePath() {
    return Files::DataDir() + "/" + FileName;
}

Json& Values() {
    Store& store = Shared();
    if (!store.loaded) Load();
    return store.values;
}

void MarkChanged() {
    Shared().dirty = true;
    Shared().lastSaveFailed = false;
}

const Json* Find(std::string_view key) {
    Json& values = Values();
    auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &*it;
}

void Put(std::string_view key, Json value) {
    Json& slot = Values()[std::string(key)];
    // Same type and value: nothing to write.
    if (slot.type() == value.type() && slot == value) return;
    slot = std::move(value);
    MarkChanged();
}

/// The double with the float's shortest decimal form, so the file reads 0.35 rather than
/// 0.3499999940395355 and still reads back to the same float.
double ShortestDouble(float value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc()) return value;
    *end = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace

int GetInt(std::string_view key, int fallback) {
    const Json* value = Find(key);
    if (!value) return fallback;
    constexpr auto Low = std::numeric_limits<int>::min(), High = std::numeric_limits<int>::max();
    // Beyond an int's range a value is held at its end rather than wrapped round.
    if (value->is_number_unsigned()) return int(std::min<uint64_t>(value->get<uint64_t>(), High));
    if (value->is_number_integer()) return int(std::clamp<int64_t>(value->get<int64_t>(), Low, High));
    return fallback;
}

float GetFloat(std::string_view key, float fallback) {
    const Json* value = Find(key);
    if (!value || !value->is_number_float()) return fallback;
    constexpr double Largest = std::numeric_limits<float>::max();
    return float(std::clamp(value->get<double>(), -Largest, Largest));
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const Json* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

void SetInt(std::string_view key, int value) {
    Put(key, Json(value));
}
void SetFloat(std::string_view key, float value) {
    Put(key, Json(ShortestDouble(value)));
}
void SetString(std::string_view key, std::string_view value) {
    Put(key, Json(std::string(value)));
}

bool HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void DeleteKey(std::string_view key) {
    if (Values().erase(std::string(key)) > 0) MarkChanged();
}

void DeleteAll() {
    if (Values().empty()) return;
    Values() = Json::object();
    MarkChanged();
}

namespace {

/// Writes the store if anything changed; false when the write failed (the old file stays).
bool Write(Files::Durability durability) {
    Store& store = Shared();
    if (!store.dirty) return true;
    store.lastSaveFailed = true;
    if (store.damagedInPlace) {
        Log::Error(std::string("not saving preferences over ") + FileName +
                   ", which could not be read or set aside");
        return false;
    }
    // Text that is not valid UTF-8 is written with replacement characters rather than lost.
    const std::string text = store.values.dump(2, ' ', false, Json::error_handler_t::replace);
    // A failed write stays dirty, so the next change, explicit save or quit tries again.
    if (!Files::WriteFileAtomic(FilePath(), text + "\n", durability)) return false;
    store.dirty = false;
    store.lastSaveFailed = false;
    return true;
}

/// Write, but a save never throws out of the frame or quit: what went wrong is logged.
bool WriteGuarded(Files::Durability durability) {
    try {
        return Write(durability);
    } catch (const std::exception& error) {
        Log::Error(std::string("could not save preferences: ") + error.what());
        return false;
    }
}

}  // namespace

bool Save() {
    // After the frame-end saves: quit leaves nothing that a power cut could still take.
    Files::FinishPendingSyncs();
    return WriteGuarded(Files::Durability::Now);
}

void SaveAtFrameEnd() {
    if (Shared().lastSaveFailed) return;
    // In place at once, synced in the background: the frame does not wait for the disk.
    WriteGuarded(Files::Durability::Soon);
}

void Load() {
    Store& store = Shared();
    store.loaded = true;
    store.dirty = false;
    store.lastSaveFailed = false;
    store.damagedInPlace = false;
    store.values = Json::object();
    const std::string path = FilePath();
    Files::SavedFile saved = Files::ReadSaved(path);
    store.damagedInPlace = !saved.writable;
    if (!saved.text) return;
    Json parsed = Json::parse(*saved.text, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) {
        store.values = std::move(parsed);
        return;
    }
    store.damagedInPlace =
        !Files::KeepDamaged(path, std::string(FileName) + " is damaged; starting from default preferences");
}

}  // namespace engine::Prefs
