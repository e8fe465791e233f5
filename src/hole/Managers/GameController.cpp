/*
 * Moves a round through its states and spawns its holes. Each state change also sets the time
 * scale: 0 for a pause, 1 for the others. OnStartGame hands the arena load to SceneChangeManager,
 * whose callback starts SceneLoader. SpawnPlayer fills playerList and, in Classic and Battle,
 * passes that list on to the mode's rank data. Skins come from the local data service and the
 * chosen skin id from the server one; either may be null, so it is tested before use.
 * CheckSkinUnlock compares results with the rules of locked skins and may open the prompt of
 * OpenCommentUI.
 */
#include "hole/Managers/GameController.h"

#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/AppConst.h"
#include "hole/Global/Kernel.h"
#include "hole/Loader/SceneLoader.h"
#include "hole/Managers/SceneChangeManager.h"
#include "hole/AI/EnemyAIHoleCtrl.h"
#include "hole/Player/PlayerComponents.h"

#include "bridge/VyGame.h"
#include "holeui/core/CommentPrompt.h"
#include "holeui/core/Notify.h"
#include "holeui/core/UIManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Pool.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"

namespace Gulvar::Managers {

using Data::Keys::CommentDone;

// A function-local static is built on the first call and lives until the program ends, so
// references to it stay valid across scene loads.
GameController& GameController::Instance() {
    static GameController controller;
    return controller;
}

Pelnu_DataManager& Pelnu_DataManager::Instance() {
    static Pelnu_DataManager manager;
    return manager;
}

Data::LocalDataMgr* GameController::localDataMgr() const { return Global::LocalData(); }
Data::ServerDataMgr* GameController::serverDataMgr() const { return Global::ServerData(); }

// Returns an empty reference when the template is missing, so callers must test the result before
// touching the hole.
engine::Ref<engine::SceneObject> GameController::SpawnHole(const std::string& templateName) {
    const engine::SceneObject* prefab = engine::Assets::LoadTemplate(Global::AppConst::gulvarPrefabLoadPath + templateName);
    if (!prefab) {
        engine::Log::Error("GameController: no hole template " + templateName);
        return nullptr;
    }
    // Each template has its own pool, so a request for one skin can't be answered with a recycled
    // hole of another.
    return engine::Pools::Get("Gulvars/" + templateName, *prefab).Spawn();
}

void GameController::DespawnHole(engine::SceneObject& hole) {
    // A hole that the pool doesn't take back is destroyed instead.
    if (!engine::Pools::Despawn(hole)) engine::Destroy(hole);
}

void GameController::OnStartGame(SceneType type) {
    // The last round may have been left while paused, with the time scale still at 0.
    engine::Time::SetTimeScale(1.f);
    curGameState = GameState::Start;
    if (UI::UIManager::IsOpen("CoverNewView")) UI::UIManager::CloseUIWindow("CoverNewView", true);
    // The list is replaced and not cleared, because the rank data was handed the old one through a
    // shared pointer.
    playerList = std::make_shared<HoleList>();
    usedName.clear();
    // The mode is captured by value, since the callback runs when the background load ends, after
    // this method has returned.
    SceneChangeManager::Instance().LoadLevel(type, [type] { Loader::SceneLoader::Instance().StartLoad(type); });
    if (auto* local = localDataMgr()) local->CurLoadSceneType = type;
}

// Goes straight to Playing, without passing through Start and without loading a scene. The round
// score, the hole list, the used names and both buffs are reset, so nothing of the last try counts
// in the next.
void GameController::OnRestartGame() {
    Pelnu_DataManager::Instance().TotalScore_SingleRound = 0;
    playerList = std::make_shared<HoleList>();
    usedName.clear();
    engine::Time::SetTimeScale(1.f);
    curGameState = GameState::Playing;
    if (auto* local = localDataMgr()) {
        local->HasSpeedBuff = false;
        local->HasSizeBuff = false;
    }
}

void GameController::OnPlayGame() {
    engine::Time::SetTimeScale(1.f);
    curGameState = GameState::Playing;
}

void GameController::OnGameEnd() {
    engine::Time::SetTimeScale(1.f);
    // Buffs last for one round. They are dropped here, on a player's death and on a restart.
    if (auto* local = localDataMgr()) {
        local->HasSpeedBuff = false;
        local->HasSizeBuff = false;
    }
    curGameState = GameState::End;
}

// Besides stopping scaled time, this makes IsRoundLive false, so mode controllers that check it
// stop acting too.
void GameController::OnPauseGame() {
    engine::Time::SetTimeScale(0.f);
    curGameState = GameState::Pause;
}

// The state before the pause isn't remembered: the round continues in Playing even if it was
// paused in Start.
void GameController::OnResumeGame() {
    engine::Time::SetTimeScale(1.f);
    curGameState = GameState::Playing;
}

void GameController::OnPlayerDead() {
    engine::Time::SetTimeScale(1.f);
    curGameState = GameState::PlayerDead;
    if (auto* local = localDataMgr()) {
        local->HasSpeedBuff = false;
        local->HasSizeBuff = false;
    }
}

void GameController::OnMainMenu() {
    engine::Time::SetTimeScale(1.f);
    curGameState = GameState::MainMenu;
    DespawnPlayer();
}

void GameController::DespawnPlayer() {
    if (!playerTransform) return;
    // The controller goes before the hole returns to its pool. The pooled object is reused,
    // possibly for an AI hole of the same skin, and SpawnMainPlayer adds a new controller on each
    // spawn; an old one left on it would act as well.
    if (auto* actor = playerTransform->GetComponent<Player::PlayerHoleCtrl>()) engine::Destroy(*actor);
    DespawnHole(*playerTransform);
}

// The rank data takes playerList only after the spawn, because ClassicPlayer replaces the list.
// Taken earlier, it would point at the list from before.
void GameController::SpawnPlayer(SceneType type) {
    switch (type) {
    case SceneType::Single:
        SinglePlayer();
        break;
    case SceneType::Classic:
        ClassicPlayer();
        Classic::ClassicRankData::SingleRoundPlayers = playerList;
        break;
    case SceneType::Battle:
        ClassicPlayer();
        Battle::BattleRankData::SetSingleRoundPlayers(playerList);
        break;
    }
}

void GameController::SinglePlayer() {
    SpawnMainPlayer(singleBornPlace);
}

// Puts one hole on each child of "BornPoint": the player on a random one, AI holes on the rest.
// With 8 children and mine = 3, the player starts at child 3 and AI holes at 0 to 2 and 4 to 7.
// Without spawn points it logs an error and leaves playerList as it was.
void GameController::ClassicPlayer() {
    engine::SceneObject* born = engine::FindObject("BornPoint");
    if (!born || born->ChildCount() == 0) {
        engine::Log::Error("GameController: the arena has no \"BornPoint\" children");
        return;
    }
    int count = born->ChildCount();
    int mine = engine::Random::Range(0, count);
    playerList = std::make_shared<HoleList>();
    SpawnMainPlayer(born->Child(mine).Position());
    for (int i = 0; i < count; ++i) {
        if (i != mine) SpawnAiPlayer(born->Child(i).Position());
    }
}

// Spawns the player's hole in the chosen skin. If a data service, the skin or the template is
// missing, it returns before any shared pointer or playerList is changed, so those never refer to
// a half-built player.
void GameController::SpawnMainPlayer(engine::Vec3 bornPlace) {
    auto* local = localDataMgr();
    auto* server = serverDataMgr();
    if (!local || !server) return;
    std::string skinId = server->CurrentSkinID();
    engine::Log::Info("GameController: current skin " + skinId);
    auto skin = local->SkinData.Find(skinId);
    if (!skin) skin = local->SkinData.Find(Global::AppConst::defaultSkinID);  // a stale stored id
    if (!skin) return;
    auto hole = SpawnHole(skin->FileName_Gulvar);
    if (!hole) return;
    hole->SetName("Player");
    hole->SetParent(nullptr);
    hole->SetPosition(bornPlace);
    auto& actor = hole->AddComponent<Player::PlayerHoleCtrl>();
    actor.SetHoleName(engine::Prefs::GetString(Data::Keys::UserName));
    local->myPlayerCtrl = &actor;
    local->myPlayerData = actor.GetHoleData();
    playerList->push_back(&actor);
    playerTransform = hole;
}

void GameController::SpawnAiPlayer(engine::Vec3 bornPlace) {
    auto* local = localDataMgr();
    // The empty check must come before the draw, since an empty table has no valid index.
    if (!local || local->SkinData.Empty()) return;
    // Drawn anew for each AI hole, so two of them, or an AI hole and the player, can share a skin.
    const auto& [id, skin] = local->SkinData.At(size_t(engine::Random::Range(0, int(local->SkinData.Size()))));
    auto hole = SpawnHole(skin->FileName_Gulvar);
    if (!hole) return;
    hole->SetName("Enemy_AI_" + skin->FileName_Gulvar);
    hole->SetParent(nullptr);
    hole->SetPosition(bornPlace);
    auto& actor = hole->AddComponent<AI::EnemyAIHoleCtrl>();
    actor.SetHoleName(GetRandomName());
    playerList->push_back(&actor);
    // Overwritten on each spawn, so it refers to the AI hole spawned last; playerList has them
    // all.
    AITransform = hole;
}

// Draws a name not yet used in this round. usedName stores indexes, not text: with 3 names and
// usedName {0, 2}, it draws until it gets 1, and the call after that finds all 3 used and starts
// over. Without a name table it returns "Gulvar" and records nothing.
std::string GameController::GetRandomName() {
    auto* local = localDataMgr();
    if (!local || local->RandomName.empty()) return "Gulvar";
    int count = static_cast<int>(local->RandomName.size());
    // Once every name is taken, names are reused rather than drawn for ever.
    if (static_cast<int>(usedName.size()) >= count) usedName.clear();
    // The check above leaves at least one free index, which is what lets the redraw loop end.
    int index = engine::Random::Range(0, count);
    while (std::find(usedName.begin(), usedName.end(), index) != usedName.end()) index = engine::Random::Range(0, count);
    usedName.push_back(index);
    return local->RandomName[size_t(index)];
}

// Tests each locked skin against its conditions. The entries of UnlockConds1 are judged one by
// one, so a single met condition is enough to unlock the skin. Each is paired with the value at
// the same index in UnlockCondValues1.
void GameController::CheckSkinUnlock() {
    auto* local = localDataMgr();
    auto* server = serverDataMgr();
    if (!local || !server) return;
    auto& data = Pelnu_DataManager::Instance();
    for (const auto& [id, skin] : local->SkinData) {
        if (skin->IsUnlocked != 0) continue;
        for (size_t k = 0; k < skin->UnlockConds1.size(); ++k) {
            std::string value = k < skin->UnlockCondValues1.size() ? skin->UnlockCondValues1[k] : "";
            long long whole = Data::ParseWhole(value, 0);
            bool met = false;
            switch (skin->UnlockConds1[k]) {
            case 1:
                // A lower rank is better, so the value is an upper limit: with 3, rank 2 passes
                // and rank 5 doesn't. Rank 0 means no rank yet and has to be excluded, as 0 <= 3
                // would pass.
                met = data.HighestRank_SingleRound != 0 && data.HighestRank_SingleRound <= whole;
                break;
            case 2:
                met = server->CurrentUserScore() >= whole;
                break;
            case 3:
                met = local->BattleTypeCount() >= whole;
                break;
            case 4: {
                float threshold = 0.f;
                try {
                    // The threshold is read as a float to keep fractions. std::stof throws on text
                    // that isn't a number or is out of range, and the catch keeps one bad table
                    // entry from ending the whole check.
                    threshold = value.empty() ? 0.f : std::stof(value);
                } catch (...) {
                    threshold = 0.f;
                }
                met = local->RoundEatPercent >= threshold;
                break;
            }
            case 5:
                // The same upper limit as in case 1, but for RoundRankIdx; here too 0 is excluded.
                met = local->RoundRankIdx != 0 && local->RoundRankIdx <= whole;
                break;
            case 6:
                // Two ways to pass: enough battle wins, with at least one, or a positive video
                // time for this skin. With a value of 5 and 2 wins, only the video time can unlock
                // it.
                met = (local->BattleWinCount() != 0 && local->BattleWinCount() >= whole) ||
                      local->GetVideoSkinTime(id) > 0.f;
                break;
            default:
                break;
            }
            if (!met) continue;
            server->SetSkinUnlockStatus(id, true);
            Global::Send("SHOWSKINUNLOCK", skin->FileName_UI);
        }
    }
    // At most one prompt opens per call: the loop stops at the first locked skin that has the
    // comment condition, even if OpenCommentUI then declines to show it.
    for (const auto& [id, skin] : local->SkinData) {
        if (skin->UnlockCond_StoreComment == 1 && skin->IsUnlocked == 0) {
            OpenCommentUI(id);
            break;
        }
    }
}

// Offers a skin in return for an ad. It stays silent when no ad is ready or when CommentDone shows
// that the player has already answered.
void GameController::OpenCommentUI(const std::string& unlockSkinID) {
    if (!AndroidInvoke::VyGame::IsAdReady() || engine::Prefs::GetInt(CommentDone, 0) != 0) return;
    // The window is opened before the prompt is looked up by its mediator name.
    UI::UIManager::OpenUIWindow("ShowNewComment");
    auto* facade = Global::Facade();
    auto* prompt = facade ? facade->Retrieve<UI::CommentPrompt>("ShowNewCommentMediator") : nullptr;
    if (!prompt) return;
    auto yes = [unlockSkinID](const UI::CommentPrompt::Answered& answered) {
        engine::Prefs::SetInt(CommentDone, 1);
        // The id and the reply function are captured by copy, because the ad's answer can arrive
        // long after this method and the prompt's handler have returned.
        AndroidInvoke::VyGame::OpenAd([unlockSkinID, answered](const std::string& answer) {
            if (answer != "success") {
                AndroidInvoke::VyGame::ShowToast("暂无视频广告，请稍后再试");
                if (answered) answered(false);
                return;
            }
            // The services are fetched again here and not captured, since the kernel that owns
            // them may have been destroyed while the ad was showing.
            auto& controller = GameController::Instance();
            auto* local = controller.localDataMgr();
            auto* server = controller.serverDataMgr();
            if (server) server->SetSkinUnlockStatus(unlockSkinID, true);
            if (UI::UIManager::IsOpen("ShowNewComment"))
                UI::UIManager::CloseUIWindow("ShowNewComment", true);
            auto skin = local ? local->SkinData.Find(unlockSkinID) : nullptr;
            if (skin) Global::Send("SHOWSKINUNLOCK", skin->FileName_UI);
            if (answered) answered(true);
        });
    };
    // A refusal also counts as an answer, so the prompt doesn't come back.
    auto no = [] {
        if (UI::UIManager::IsOpen("ShowNewComment")) UI::UIManager::CloseUIWindow("ShowNewComment", true);
        engine::Prefs::SetInt(CommentDone, 1);
    };
    prompt->SetEvent(yes, no);
}

// The application quits only from the first callback. If the exit fails, a toast is shown and the
// game goes on.
void GameController::OnGameExit() {
    AndroidInvoke::VyGame::DoExit([](int, const std::string&) { engine::Application::Quit(); },
                                  [](int, const std::string&, int) { AndroidInvoke::VyGame::ShowToast("退出失败"); });
}

}  // namespace Gulvar::Managers
