/*
 * Keeps its object tree alive across scene loads and shows a rest panel once a stored window has
 * ended. The day's first start opens that window; later starts that day reuse the stored one. A
 * single check runs first, and a repeating one takes over if it did not show the panel.
 */
#include "shell/AntiAddictionCol.h"

#include "shell/LimitTimeMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"

#include <fmt/format.h>

namespace {
constexpr const char* YearKey = "Anti_Year";
constexpr const char* MonthKey = "Anti_Month";
constexpr const char* DayKey = "Anti_Day";

/// Why today counts as a first start: 4 no stored year, 3 the year, 2 the month, 1 the day.
int NewDayReason(const engine::DateTime& today) {
    if (!engine::Prefs::HasKey(YearKey)) return 4;
    // Tests for a difference, not for a later date, so a clock set back also counts as a new day.
    // The larger unit decides: stored month 5, day 31 against month 6, day 1 gives 2, not 1.
    if (engine::Prefs::GetInt(YearKey) != today.year) return 3;
    if (!engine::Prefs::HasKey(MonthKey) || engine::Prefs::GetInt(MonthKey) != today.month)
        return 2;
    if (!engine::Prefs::HasKey(DayKey) || engine::Prefs::GetInt(DayKey) != today.day) return 1;
    return 0;
}

void TagThroughout(engine::SceneObject& object) {
    object.SetTag(AntiAddictionCol::SparedTag);
    for (engine::SceneObject* child : object.Children())
        TagThroughout(*child);
}
}  // namespace

void AntiAddictionCol::Describe(engine::Fields<AntiAddictionCol>& fields) {
    fields.Add("antiPanel", &AntiAddictionCol::antiPanel)
        .Add("closeBtn", &AntiAddictionCol::closeBtn)
        .Add("isOpen", &AntiAddictionCol::isOpen);
}

void AntiAddictionCol::OnCreate() {
    // The hour runs in whichever game is open by then, and the hub spares what is tagged.
    engine::SceneObject& root = *Object().Root();
    TagThroughout(root);
    engine::KeepAcrossLoads(root);
}

void AntiAddictionCol::OnStart() {
    if (closeBtn) closeBtn->onClick.Add(*this, [this] { CloseAntiPanel(); });
    // Scheduled ahead of the early return below, so that later starts on the same day are checked
    // too.
    Invoke("FangChenMi", CheckInterval, [this] { FangChenMi(); });
    const engine::DateTime now = engine::Time::Now();
    const int reason = NewDayReason(now);
    if (reason == 0) return;
    engine::Log::Info(fmt::format("{}_{}", now.ToText(), reason));
    engine::Prefs::SetInt(YearKey, now.year);
    engine::Prefs::SetInt(MonthKey, now.month);
    engine::Prefs::SetInt(DayKey, now.day);
    LimitTimeMgr::Instance()->SetVideoSkinTime(WindowName);
}

void AntiAddictionCol::FangChenMi() {
    // Every check refreshes the stored seconds left, whether or not the panel may show.
    if (LimitTimeMgr::Instance()->CheckVideoSkin(WindowName) && isOpen) {
        if (antiPanel) antiPanel->SetActive(true);
        return;
    }
    InvokeRepeating("CheckOnce", CheckInterval, CheckInterval, [this] { CheckOnce(); });
}

void AntiAddictionCol::CheckOnce() {
    if (!LimitTimeMgr::Instance()->CheckVideoSkin(WindowName) || !isOpen) return;
    if (antiPanel) antiPanel->SetActive(true);
    // The ended window keeps testing as closed, so without this the next repeat would bring the
    // panel back within ten seconds of the player closing it.
    isOpen = false;
}

void AntiAddictionCol::CloseAntiPanel() {
    if (antiPanel) antiPanel->SetActive(false);
}
