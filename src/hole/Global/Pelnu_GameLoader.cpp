/*
 * Starts the game once, in a fixed order: kernel, stored first-run data, sound manager and skin
 * flags, then the two windows. The first-run data takes its skin ids from a kernel service, so the
 * kernel must come before it. s_live marks the loader that did this work, and m_booted tells it
 * apart from a duplicate.
 */
#include "hole/Global/Pelnu_GameLoader.h"

#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/AppConst.h"
#include "hole/Global/Kernel.h"
#include "hole/Managers/GameController.h"
#include "hole/Managers/SoundManager.h"

#include "holeui/core/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"

namespace Gulvar::Global {

using engine::Prefs::SetInt;
using engine::Prefs::SetString;

void ServerDataInit::InitServerData() {
    // The stored name marks a known player; when it is there, none of the values below are reset.
    if (engine::Prefs::HasKey(Data::Keys::UserName)) return;
    // The upper bound is excluded, so the guest number runs from 1000 to 9999 and has four digits.
    SetString(Data::Keys::UserName, "游客" + std::to_string(engine::Random::Range(1000, 10000)));
    SetInt(Data::Keys::Sex, 0);
    SetInt(Data::Keys::HeadImgUrl, 0);
    if (auto* local = LocalData()) {
        for (const auto& [key, row] : local->SkinData) {
            // The key is rebuilt from the parsed number: row "2001" is stored under
            // "Wabo_Pelnu_2001" with 1, and other skins get 0. A key that is not a whole number
            // would be stored as id 0.
            int id = static_cast<int>(Data::ParseWhole(key, 0));
            SetInt(Data::Keys::SkinPrefix + std::to_string(id), row->ID == AppConst::defaultSkinID ? 1 : 0);
        }
    }
    SetInt(Data::Keys::CurrentSkin, static_cast<int>(Data::ParseWhole(AppConst::defaultSkinID, 2001)));
    SetInt(Data::Keys::CommentDone, 0);
    SetString(Data::Keys::SelfRankScore, "0");
}

void Pelnu_GameLoader::OnCreate() {
    // The home scene is loaded again on every return from a round: the first loader, kernel
    // and window root are alive then, so a second loader steps aside.
    if (s_live && s_live.Get() != this) {
        // Leaving before m_booted is set keeps the duplicate from answering the exit key in
        // OnFrame.
        engine::Destroy(Object());
        return;
    }
    s_live = this;
    m_booted = true;
    engine::KeepAcrossLoads(*Object().Root());
    engine::Application::SetTargetFrameRate(AppConst::appTargetFrame);
    engine::Application::SetVSync(false);
    engine::Application::SetPortrait(true);
    try {
        InitFramework();
        if (!Managers::GameController::Init) Managers::GameController::Init = true;
        ServerDataInit::Instance().InitServerData();
        InitGame();
        engine::Log::Info(" quan ju  chu shi ");
        InitUI();
    } catch (const std::exception& error) {
        // A broken table or home window leaves the game without a screen to play from.
        engine::Application::QuitWithError(std::string("the hole game could not start: ") + error.what());
    }
}

void Pelnu_GameLoader::InitFramework() {
    if (!KernelExists()) CreateKernel();
}

void Pelnu_GameLoader::InitGame() {
    soundMgr = &Managers::SoundManager::Instance();
    // Runs after InitServerData, so a new player's skin flags are already stored.
    if (auto* server = ServerData()) server->CheckSkinUnlockStatus();
}

void Pelnu_GameLoader::InitUI() {
    UI::UIManager::OpenUIWindow("CoverNewView");
    UI::UIManager::OpenUIWindow("ShowText");
}

void Pelnu_GameLoader::OnFrame() {
    if (!m_booted) return;
    if (engine::Application::Platform() == engine::RuntimePlatform::Android &&
        engine::Input::GetKeyDown(engine::Key::Escape)) {
        Managers::GameController::Instance().OnGameExit();
    }
}

void Pelnu_GameLoader::OnRemoved() {
    if (m_booted) StopAllRoutines();
    // Only the live loader clears the mark; a duplicate being removed must leave the first one
    // registered.
    if (s_live.Get() == this) s_live = nullptr;
}

}  // namespace Gulvar::Global
