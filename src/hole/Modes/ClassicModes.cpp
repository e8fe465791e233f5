/*
 * Runs a round against the clock and ranks the holes by total score. ClassicCtrl counts down, runs
 * the game clock and, when it reaches zero, builds the final ranking, stores the player's points
 * and shows the result. ClassicRankManager keeps a live ranking meanwhile, sorting on each playing
 * frame and sending the leading rows. Both use the list in ClassicRankData, which has to be filled
 * before ClassicRankManager activates and is emptied by GameOver once the final ranking has been
 * read from it.
 */
#include "hole/Modes/ClassicModes.h"

#include "hole/Data/JsonTools.h"
#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/Kernel.h"
#include "hole/Managers/GameController.h"
#include "hole/Managers/SoundManager.h"
#include "hole/Modes/RoundClock.h"
#include "hole/Player/GulvarCtrl.h"

#include "bridge/VyGame.h"
#include "holeui/core/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"

namespace Gulvar::Classic {

using Managers::GameController;
using SM = Managers::SoundManager;

// Swaps neighbours only, which lets a caller mirror each step on a second list through the
// callback; an empty callback is skipped. Scores 10, 30, 20 become 30, 10, 20 and then 30, 20, 10
// in the first pass. The pointers are dereferenced untested, so callers must keep nulls out.
void BubbleByScore(std::vector<Player::HoleData*>& data, const std::function<void(size_t, size_t)>& apply) {
    // Adding to pass instead of subtracting from size() keeps an empty list from wrapping the
    // unsigned size around.
    for (size_t pass = 0; pass + 1 < data.size(); ++pass) {
        for (size_t i = 0; i + 1 < data.size() - pass; ++i) {
            if (data[i]->CurrentScore_Total < data[i + 1]->CurrentScore_Total) {
                std::swap(data[i], data[i + 1]);
                if (apply) apply(i, i + 1);
            }
        }
    }
}

void ClassicCtrl::Describe(engine::Fields<ClassicCtrl>& fields) {
    fields.Add("startCount", &ClassicCtrl::startCount).Add("endCount", &ClassicCtrl::endCount);
}

void ClassicCtrl::OnActivate() {
    auto& controller = GameController::Instance();
    if (!controller.IsRoundLive()) return;
    m_over = false;
    controller.OnPlayGame();
    controller.SpawnPlayer(Managers::SceneType::Classic);
    holeDatas.clear();
    rankDatas.clear();
    OpenGamePage();
    StartCountDown();
}

void ClassicCtrl::OpenGamePage() { UI::UIManager::OpenUIWindow("StartGameView"); }

void ClassicCtrl::StartCountDown() {
    StartRoutine(CountDownStart(startCount));
    SM::Instance().PlaySfx(SM::Pelnu_AudioSourceType::BgMusic, SM::ClipName(SM::Clips::Sfx3sCountDown), false);
}

// The waits are measured from one start reading, so delays do not add up. StartGame follows the
// last full second, and the game clock takes a new start reading of its own.
engine::Routine ClassicCtrl::CountDownStart(int countTime) {
    const double start = engine::Time::GameTime();
    for (int step = 1; countTime > 0; ++step) {
        Global::Send("CUTDOWN", countTime);
        --countTime;
        co_await Modes::UntilGameTime(start + step);
    }
    StartGame();
}

void ClassicCtrl::CloseGamePage() {
    if (UI::UIManager::IsOpen("StartGameView")) UI::UIManager::CloseUIWindow("StartGameView", true);
    UI::UIManager::OpenUIWindow("ClassicalPlayView");
}

void ClassicCtrl::StartGame() {
    CloseGamePage();
    SM::Instance().PlaySfx(SM::Pelnu_AudioSourceType::BgMusic, SM::ClipName(SM::Clips::MusicSingleMode), true);
    StartRoutine(CountDownGaming());
}

engine::Routine ClassicCtrl::CountDownGaming() {
    const double start = engine::Time::GameTime();
    for (int step = 1;; ++step) {
        // endCount is the remaining time itself, not a copy, so changing it while the clock runs
        // moves the end. From 180 it sends 180 at 0 s and 1 at 179 s, and ends the game at 180 s.
        if (endCount <= 0) {
            GameOver();
            co_return;
        }
        Global::Send("CHANGRGAMECUTDOWN", Modes::ClockText(endCount));
        --endCount;
        co_await Modes::UntilGameTime(start + step);
    }
}

void ClassicCtrl::GameOver() {
    // GameOver is public and may be reached by more than the clock; the flag keeps the points from
    // being stored twice in a round.
    if (m_over) return;
    m_over = true;
    // Stops the clock when the call comes from elsewhere, so no later tick overwrites the 00:00
    // sent below.
    StopAllRoutines();
    AndroidInvoke::VyGame::OpenAdInters();
    GameController::Instance().OnGameEnd();
    // The clock never sends zero itself, because it calls GameOver before formatting it.
    Global::Send("CHANGRGAMECUTDOWN", std::string("00:00"));
    // The order matters: the list gives the ranks, the rank data sets Exp_SingleRound, and only
    // then can the points be stored.
    CalculateRankList();
    CalculateRankData();
    Data::AddStoredPoints(Managers::Pelnu_DataManager::Instance().Exp_SingleRound);
    ShowRank();
    // Comes after the ranking has been read, since it empties the shared vector.
    // ClassicRankManager may still hold that vector, and its size test then stops the live
    // ranking.
    ClassicRankData::ResetRankData();
    GameController::Instance().CheckSkinUnlock();
    engine::Prefs::SetInt(Data::Keys::CommentDone, 1);
}

void ClassicCtrl::CalculateRankList() {
    holeDatas.clear();
    if (!ClassicRankData::SingleRoundPlayers) return;
    for (auto& hole : *ClassicRankData::SingleRoundPlayers) {
        // Holes without data are left out, so the ranks below them close up without a gap.
        if (hole && hole->GetHoleData()) holeDatas.push_back(hole->GetHoleData());
    }
    BubbleByScore(holeDatas, {});
}

void ClassicCtrl::CalculateRankData() {
    rankDatas.clear();
    auto& data = Managers::Pelnu_DataManager::Instance();
    auto* local = Global::LocalData();
    // Zeroed first, so a round in which the player's hole is not found stores no points from an
    // earlier one.
    data.Exp_SingleRound = 0;
    for (size_t i = 0; i < holeDatas.size(); ++i) {
        // The rank is the position in the sorted list, so two equal scores still get different
        // ranks and points.
        int rank = int(i) + 1;
        auto row = Tools::JsonTools::LoadJsonData<GameSettlement_Classical>(std::to_string(rank));
        if (!row) engine::Log::Warning("ClassicCtrl: no settlement row for rank " + std::to_string(rank) + "; 0 points");
        int points = row ? row->Integral : 0;
        PlayerRankData entry;
        entry.rankID = rank;
        // The two labels are Chinese for "score" and "points".
        entry.levelScore = "成绩" + std::to_string(holeDatas[i]->CurrentScore_Total);
        entry.levelAdd = "积分 +" + std::to_string(points);
        entry.playerName = holeDatas[i]->PlayerName;
        // The player's own hole, found by identity: an AI hole may share the player's name.
        bool mine = local && holeDatas[i] == local->myPlayerData;
        entry.isSelf = mine ? 1 : 0;
        if (mine) {
            data.Exp_SingleRound = points;
            data.HighestRank_SingleRound = rank;
        }
        rankDatas.push_back(entry);
    }
}

void ClassicCtrl::ShowRank() {
    UI::UIManager::OpenUIWindow("ClassicalNewEndView");
    Global::Send("ADDRANKINFO", rankDatas);
}

// ---- ClassicRankManager ----

void ClassicRankManager::OnActivate() {
    if (!GameController::Instance().IsRoundLive()) return;
    dataList.clear();
    playerList = ClassicRankData::SingleRoundPlayers;
    if (playerList) {
        // A null is kept as a placeholder so that index i means the same hole in both lists.
        for (auto& hole : *playerList) dataList.push_back(hole ? hole->GetHoleData() : nullptr);
    }
    rankData.clear();
    m_hasMain = true;
    // The first hole counts as the leader from the start, so its indicator is not switched until
    // another hole overtakes it.
    oldKing = playerList && !playerList->empty() ? (*playerList)[0] : nullptr;
}

void ClassicRankManager::OnFrame() {
    if (GameController::Instance().IsPlaying()) CalculRank();
}

void ClassicRankManager::CalculRank() {
    // A restart empties the shared list while this manager still holds it.
    if (!playerList || playerList->empty() || playerList->size() != dataList.size()) return;
    for (auto* data : dataList) {
        // One missing entry suspends the whole ranking for this frame, because the sort reads
        // every score.
        if (!data) return;
    }
    // Each swap is repeated on playerList to keep the pairs aligned. That list is shared, so its
    // order changes for other holders too, and CalculateRankList starts from this order when
    // scores tie.
    BubbleByScore(dataList, [this](size_t a, size_t b) { std::swap((*playerList)[a], (*playerList)[b]); });
    auto& first = (*playerList)[0];
    // The indicator is touched only when the lead changes hands, not on every frame.
    if (first != oldKing) {
        if (oldKing) oldKing->SetFirstPlaceIndicatorActive(false);
        if (first) first->SetFirstPlaceIndicatorActive(true);
        oldKing = first;
    }
    auto* local = Global::LocalData();
    for (size_t i = 0; i < dataList.size(); ++i) {
        if (local && dataList[i] == local->myPlayerData) {
            mainData.rankID = int(i) + 1;
            mainData.levelScore = std::to_string(dataList[i]->CurrentScore_Total);
            mainData.playerName = dataList[i]->PlayerName;
            mainData.isSelf = 1;
            break;
        }
    }
    PostRank();
}

// Sends six rows: places 1 to 5, then the player's own row. A player in third place is therefore
// in the list twice, as the third row and as the last.
void ClassicRankManager::PostRank() {
    rankData.clear();
    auto* local = Global::LocalData();
    for (size_t i = 0; i < 5; ++i) {
        PlayerRankData row;
        row.rankID = int(i) + 1;
        if (i < dataList.size()) {
            // Fewer than five holes leave blank rows.
            row.levelScore = std::to_string(dataList[i]->CurrentScore_Total);
            row.playerName = dataList[i]->PlayerName;
            row.isSelf = local && dataList[i] == local->myPlayerData ? 1 : 0;
        }
        rankData.push_back(row);
    }
    rankData.push_back(mainData);
    Global::Send("CHANGRANKINFO", rankData);
}

}  // namespace Gulvar::Classic
