#pragma once
// The preferences store: typed values by key in one file under the data folder. Changes made in
// a frame are in the file by that frame's end (synced to the disk moments later, off the main
// thread) and synced at quit. A damaged file is set aside and the store
// starts empty.

#include <string>
#include <string_view>

namespace engine::Prefs {

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0.f);
std::string GetString(std::string_view key, std::string_view fallback = {});
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
/// Writes now if anything changed and waits until it is synced; returns false when the write
/// failed (the old file stays).
bool Save();
/// The frame's end: like Save, but after a failed write it waits for the next change (or an
/// explicit Save, or quit) instead of failing and logging again every frame.
void SaveAtFrameEnd();

/// Reloads from disk (start-up and tests).
void Load();

}  // namespace engine::Prefs
