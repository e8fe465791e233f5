/*
 * Keeps each named window entirely in the preferences, so it outlasts a restart. The end text
 * decides whether a window is open; the seconds are a derived copy, refreshed when a window is
 * opened or checked.
 */
#include "shell/LimitTimeMgr.h"

#include "shell/TimeTools.h"

#include "engine/storage/Prefs.h"

void LimitTimeMgr::SetVideoSkinTime(const std::string& skinName) {
    const engine::DateTime now = engine::Time::Now();
    const engine::DateTime end = now.AddSeconds(WindowSeconds);
    engine::Prefs::SetFloat(TimeKey(skinName), TimeTools::GetBetweenSec(now, end));
    engine::Prefs::SetString(SkinKey(skinName), end.ToText());
}

void LimitTimeMgr::SetVideoSkinTime(const std::string& skinName, float sec) {
    // Changes the stored seconds alone. The end stays as it was, so the next check of a window
    // that has one overwrites this value.
    engine::Prefs::SetFloat(TimeKey(skinName), sec);
}

void LimitTimeMgr::SetVideoSkinDeadline(const std::string& skinName, const std::string& time) {
    engine::Prefs::SetString(SkinKey(skinName), time);
}

engine::DateTime LimitTimeMgr::GetVideoSkinDeadline(const std::string& skinName) {
    // No window, or one written in a form we cannot read: it has ended.
    const std::string text = engine::Prefs::GetString(SkinKey(skinName));
    return engine::DateTime::Parse(text).value_or(engine::DateTime{});
}

float LimitTimeMgr::GetVideoSkinTime(const std::string& skinName) {
    return engine::Prefs::GetFloat(TimeKey(skinName), 0.f);
}

bool LimitTimeMgr::CheckVideoSkin(const std::string& skinName) {
    if (!engine::Prefs::HasKey(SkinKey(skinName))) return false;
    const std::string text = engine::Prefs::GetString(SkinKey(skinName));
    if (text.empty()) return false;
    const engine::DateTime now = engine::Time::Now();
    const auto end = engine::DateTime::Parse(text);
    // An end equal to now still counts as open, and unreadable text counts as closed. The key
    // stays, so later checks return true again until the end is replaced or emptied.
    if (!end || *end < now) {
        engine::Prefs::SetFloat(TimeKey(skinName), 0.f);
        return true;
    }
    engine::Prefs::SetFloat(TimeKey(skinName), TimeTools::GetBetweenSec(now, *end));
    return false;
}
