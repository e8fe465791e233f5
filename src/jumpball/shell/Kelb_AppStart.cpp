/*
 * Carries control from the entry scene to the menu. ToAppStart loads the "AppStart" scene, whose
 * component fills in missing stored values, sets up the application and the singletons, and then
 * loads "StartScene", where Kelb_ShowMainUI opens the background panel. What later scenes need is
 * passed on through Prefs and the static offerSignIn flag.
 */
#include "jumpball/shell/Kelb_AppStart.h"

#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "jumpball/shell/GameControl.h"
#include "jumpball/shell/Kelb_Keys.h"
#include "jumpball/shell/Kelb_UIManager.h"

namespace pa::jumpball {

const char* SceneName(Kelb_SceneType type) {
    switch (type) {
        case Kelb_SceneType::AppStart: return "AppStart";
        case Kelb_SceneType::CreateSpline: return "CreateSpline";
        case Kelb_SceneType::StartScene: return "StartScene";
        case Kelb_SceneType::HelixScene: return "HelixScene";
        case Kelb_SceneType::RushScene: return "RushScene";
    }
    // Reached only by a value outside the enumerators, for instance one cast from an int.
    return "";
}

void ToAppStart::OnStart() { engine::Scenes::Load("AppStart"); }

void Kelb_AppStart::Describe(engine::Fields<Kelb_AppStart>& fields) {
    fields.Add("m_kelb_brudRank", &Kelb_AppStart::m_kelb_brudRank)
        .Add("m_kelb_vuskRank", &Kelb_AppStart::m_kelb_vuskRank)
        .Add("m_enableLog", &Kelb_AppStart::m_enableLog)
        .Add("createLogViewer", &Kelb_AppStart::createLogViewer);
}

void Kelb_AppStart::OnStart() {
    // Written only when absent, so values stored earlier survive a restart.
    if (!engine::Prefs::HasKey(YY)) engine::Prefs::SetFloat(YY, 1.f);
    if (!engine::Prefs::HasKey(YX)) engine::Prefs::SetFloat(YX, 1.f);
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetMultiTouch(false);
    // Runs before GameControl is used below, whose Initialize reads the stored skin ids that a
    // first run writes here.
    __InitUserInfo();
    engine::Application::SetNeverSleep(true);
    Kelb_UIManager::GetInstance().Init();
    GameControl::GetInstance().Init();
    if (createLogViewer) CreateDebugLog();
    engine::Scenes::Load("StartScene");
}

// 5 March 2024 gives "202435". The text is only compared with the stored one; another format would
// differ from it once and reset the sign-in state on that start.
std::string Kelb_AppStart::TodayText() {
    engine::DateTime now = engine::Time::Now();
    return std::to_string(now.year) + std::to_string(now.month) + std::to_string(now.day);
}

void Kelb_AppStart::__InitUserInfo() {
    namespace P = engine::Prefs;
    // The user name marks a finished first run. A default added inside this block therefore
    // reaches new profiles only; existing ones never get it.
    if (!P::HasKey(keys::UserName)) {
        P::SetString(keys::UserName, "游客" + std::to_string(engine::Random::Range(1000, 10000)));
        P::SetInt(keys::Sex, 0);
        P::SetInt(keys::HeadImgUrl, 0);
        P::SetInt(keys::BrudBest, 0);
        P::SetInt(keys::VuskBest, 0);
        P::SetInt(keys::RankScoreRush, 0);
        P::SetInt(keys::RankScoreBrud, 0);
        P::SetInt(keys::Diamond, 50);
        // One flag per skin, with 1 for the first skin and 0 for the rest, so a new player starts
        // with just the initial one.
        for (int id = GameControl::Jump_sphere00; id <= GameControl::Jump_sphere05; ++id)
            P::SetInt(keys::SkinPrefix + std::to_string(id), id == GameControl::Jump_sphere00 ? 1 : 0);
        P::SetInt(keys::BrudSkin, GameControl::Jump_sphere00);
        for (int id = GameControl::Rush_sphere00; id <= GameControl::Rush_sphere07; ++id)
            P::SetInt(keys::SkinPrefix + std::to_string(id), id == GameControl::Rush_sphere00 ? 1 : 0);
        P::SetInt(keys::RushSkin, GameControl::Rush_sphere00);
        P::SetInt(keys::BrudHintDone, 0);
        P::SetInt(keys::RushHintDone, 0);
        P::SetInt(keys::IsNeedSign, 0);
        // No real date yields "0", so a first run also enters the new-day branch below.
        P::SetString(keys::SignDate, "0");
        P::SetInt(keys::SignDayNum, 0);
        P::SetInt(keys::Get6000, 0);
    }
    std::string today = TodayText();
    // Tests for a different day, not a later one, so setting the clock back also resets the
    // sign-in.
    if (today != P::GetString(keys::SignDate)) {
        P::SetInt(keys::IsNeedSign, 0);
        P::SetString(keys::SignDate, today);
    }
    offerSignIn = true;
}

void Kelb_AppStart::CreateDebugLog() {
    if (!m_enableLog) return;
    engine::SceneObject* prefab = engine::Assets::LoadTemplate("Kelb/Prefabs/AppStart/LogViewer");
    if (!prefab) return;
    auto viewer = engine::Instantiate(*prefab);
    // Needed because OnStart loads the menu scene right afterwards, which would otherwise take the
    // viewer away with the old scene.
    engine::KeepAcrossLoads(*viewer);
}

void Kelb_ShowMainUI::OnCreate() {
    Kelb_UIManager::GetInstance().ShowUI(UINameEnum::BackgroundPanel, false, [] {});
}

}  // namespace pa::jumpball
