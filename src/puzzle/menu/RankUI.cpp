/*
 * Shows the leaderboard page with its two tabs and the player's own row. Activation loads the
 * pictures, fills the list with rows from a named spawn pool and then fills the player's row;
 * deactivation hands the rows back. Switching tabs returns the old rows, changes the shared board
 * id and fills the list again. The list is padded with blank rows to a minimum length and resized
 * to fit.
 */
#include "puzzle/menu/RankUI.h"

#include "puzzle/frame/DataManager.h"
#include "puzzle/frame/ResourcesManager.h"
#include "puzzle/frame/Tools.h"
#include "puzzle/menu/MenuSound.h"
#include "puzzle/menu/RankListItem.h"
#include "puzzle/stacking/SpawnPool.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <charconv>

namespace WFramework::Modules {

using Tessarun::Modules::SpawnPool;

void RankUI::Describe(engine::Fields<RankUI>& fields) {
    fields.Add("minListItemNum", &RankUI::minListItemNum)
        .Add("listSpacing", &RankUI::listSpacing)
        .Add("rankList", &RankUI::rankList)
        .Add("userRankWindow", &RankUI::userRankWindow)
        .Add("uiPoolName", &RankUI::uiPoolName)
        .Add("btnStackRank", &RankUI::btnStackRank)
        .Add("btnBlockRank", &RankUI::btnBlockRank)
        .Add("imgStackPos", &RankUI::imgStackPos)
        .Add("imgBlockPos", &RankUI::imgBlockPos)
        .Add("imgRankChooseBg", &RankUI::imgRankChooseBg)
        .Add("chooseImage", &RankUI::chooseImage);
}

void RankUI::OnCreate() {
    resManager = Managers::ResourcesManager::Instance();
    dataManager = Managers::DataManager::Instance();
    // The board id is static and shared, so creating the page selects the stack board whatever was
    // chosen before.
    Managers::DataManager::rankID = Tools::Tools::mode_id;
}

void RankUI::OnStart() {
    if (btnStackRank) btnStackRank->onClick.Add(*this, [this] { BtnStackRankClick(); });
    if (btnBlockRank) btnBlockRank->onClick.Add(*this, [this] { BtnBlockRankClick(); });
}

void RankUI::OnActivate() {
    // Resources come first: the rows need their pictures and the template's height, and the
    // player's row needs the component found there.
    LoadResources();
    InitializeListItems();
    InitializePlayerRank();
}

void RankUI::OnDeactivate() { Recycle(); }

void RankUI::LoadResources() {
    // Pictures are fetched once, whereas the pool's template and the player's row below are looked
    // up on each activation.
    if (!isResLoaded && resManager) {
        rankListItemBgs = {resManager->CreateSpriteObj("list_case1"), resManager->CreateSpriteObj("list_case1")};
        crownIcons.clear();
        // File numbers start at 1 and the list at 0, so rank 1 finds its crown at index 0.
        for (int i = 1; i <= 3; ++i) crownIcons.push_back(resManager->CreateSpriteObj("list_crown" + std::to_string(i)));
        defaultAvatars = {resManager->CreateSpriteObj("set_male"), resManager->CreateSpriteObj("set_female")};
    }
    // The rows are the pool's own copies of the template it holds under "RankListItem".
    SpawnPool* pool = SpawnPool::Named(uiPoolName);
    // Kept for measuring the row height in AdjustListSize; the rows themselves are spawned by
    // name.
    listItemPrefab = pool ? pool->Prefab("RankListItem") : nullptr;
    if (!listItemPrefab) engine::Log::Warning("rank page: pool " + uiPoolName + " holds no RankListItem");
    listItems.clear();
    playerRankScript = userRankWindow ? userRankWindow->GetComponent<RankListItem>() : nullptr;
    isResLoaded = true;
}

// Passes no entries, so the page shows minListItemNum blank rows.
void RankUI::InitializeListItems() { ShowEntries({}); }

engine::Ref<engine::SceneObject> RankUI::SpawnRow(const std::string& name) {
    SpawnPool* pool = SpawnPool::Named(uiPoolName);
    if (!pool || !rankList) {
        engine::Log::Warning("rank page: no pool " + uiPoolName + " or list");
        return nullptr;
    }
    engine::Ref<engine::SceneObject> row = pool->Spawn("RankListItem", rankList->Position(), engine::Quat{1, 0, 0, 0}, rankList);
    if (!row) return nullptr;
    // A row from the pool may still carry the placement and name of its last use, so both are set
    // afresh.
    row->SetLocalPosition({0.f, 0.f, 0.f});
    row->SetLocalRotation(engine::Quat{1, 0, 0, 0});
    row->SetLocalScale({1.f, 1.f, 1.f});
    row->SetName(name);
    if (auto* item = row->GetComponent<RankListItem>(); item && !rankListItemBgs.empty()) item->SetBoxImage(rankListItemBgs[0]);
    return row;
}

// Forgets the previous rows without returning them to the pool, so Recycle has to run first, as
// SwitchTab and OnDeactivate do.
void RankUI::ShowEntries(const std::vector<RankItem>& entries) {
    listItems.clear();
    engine::Log::Info("RankUI Debug2: Get weekRankInfos from DataManager, getRankInfo() used");
    engine::Log::Info(std::to_string(entries.size()) + "    weekRankInfos.Count");
    if (entries.empty()) {
        FillEmptyRankList(minListItemNum);
        AdjustListSize();
        engine::Log::Warning("No week rank infos from BackEnd! Won't show actual rank info.");
        return;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const RankItem& entry = entries[i];
        engine::Ref<engine::SceneObject> row = SpawnRow("RankItem" + std::to_string(i));
        // A row that could not be spawned is left out of listItems, so the padding below counts it
        // as missing.
        if (!row) continue;
        row->SetActive(true);
        auto* item = row->GetComponent<RankListItem>();
        if (item) {
            // Ranks 1 to 3 get a crown if its picture is loaded: rank 2 uses crownIcons[1]. Rank
            // 4, or a rank of 0 or less, shows its number.
            bool crowned = entry.rankId >= 1 && entry.rankId <= 3 && static_cast<int>(crownIcons.size()) >= entry.rankId;
            // Both switches are set each time, because a reused row may still show the crown or
            // number of its former entry.
            item->EnableCrownRank(crowned);
            item->EnableNumRank(!crowned);
            if (crowned) item->SetCrownRank(crownIcons[static_cast<size_t>(entry.rankId - 1)]);
            else item->SetNumRank(std::to_string(entry.rankId));
            if (defaultAvatars.size() == 2) item->SetUserAvatar(defaultAvatars[static_cast<size_t>(AvatarIndex(entry.headImgUrl))]);
            item->SetUserName(entry.userName);
            item->SetScore(entry.score);
        }
        listItems.push_back(row);
    }
    // With a minimum of 8, 5 rows get 3 blank ones; 10 rows give -2, and the loop then adds
    // nothing.
    FillEmptyRankList(minListItemNum - static_cast<int>(listItems.size()));
    engine::Log::Info("RankUI Debug6: Empty rank lines filled(If any)");
    AdjustListSize();
}

void RankUI::FillEmptyRankList(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Ref<engine::SceneObject> row = SpawnRow("RankItem_Empty" + std::to_string(i));
        // Gives up at the first failure, so a missing pool is not logged again for each remaining
        // row.
        if (!row) return;
        if (auto* item = row->GetComponent<RankListItem>()) item->DisableAllInfo();
        listItems.push_back(row);
    }
}

void RankUI::AdjustListSize() {
    auto* list = rankList ? rankList->GetComponent<engine::RectTransform>() : nullptr;
    auto* rowRect = listItemPrefab ? listItemPrefab->GetComponent<engine::RectTransform>() : nullptr;
    if (!list || !rowRect) return;
    // Each row counts with one spacing, the last included: 8 rows of height 100 with spacing 10
    // give 880. The width is kept.
    float height = (rowRect->Size().y + listSpacing) * static_cast<float>(listItems.size());
    list->SetSize({list->sizeDelta.x, height});
}

// Reads the text as a picture index. "1" gives 1; "0", "2", an empty text or a web address gives
// 0, so the result fits the two default avatars.
int RankUI::AvatarIndex(const std::string& headImgUrl) {
    int index = 0;
    auto [end, error] = std::from_chars(headImgUrl.data(), headImgUrl.data() + headImgUrl.size(), index);
    if (error != std::errc() || end != headImgUrl.data() + headImgUrl.size()) return 0;
    return index == 0 || index == 1 ? index : 0;
}

void RankUI::InitializePlayerRank() {
    engine::Log::Info("Can't find userInfo! Will use GameLoader's initialized userInfo.");
    if (!playerRankScript) return;
    playerRankScript->SetNumRank("0");
    // Without user data the row keeps its present name and avatar, and just the rank is set to
    // "0".
    if (!dataManager || !dataManager->UserInfo()) return;
    const UserInfo& profile = *dataManager->UserInfo();
    engine::Log::Info("This UserName: " + profile.userName + " This head_id: " + profile.headImgUrl);
    if (defaultAvatars.size() == 2) playerRankScript->SetUserAvatar(defaultAvatars[static_cast<size_t>(AvatarIndex(profile.headImgUrl))]);
    playerRankScript->SetUserName(profile.userName);
}

// Leaves listItems filled, so the references still point at parked rows until LoadResources or
// ShowEntries clears them.
void RankUI::Recycle() {
    SpawnPool* pool = SpawnPool::Named(uiPoolName);
    if (!pool) return;
    // The pool may already be gone with the scene; only rows that still exist go back.
    for (auto& row : listItems) {
        if (row) pool->Despawn(*row);
    }
}

void RankUI::SwitchTab(const std::string& rankId, engine::Ref<engine::SceneObject> position, const char* picture) {
    Zarn::Menu::PlayClick();
    Managers::DataManager::rankID = rankId;
    // Must come before the refill, which clears the list and would lose track of the old rows. It
    // also lets the pool hand the same rows out again.
    Recycle();
    if (imgRankChooseBg && position) Zarn::Menu::PlaceOn(*imgRankChooseBg, *position);
    if (chooseImage && resManager) chooseImage->SetSprite(resManager->CreateSpriteObj(picture));
    InitializeListItems();
    InitializePlayerRank();
}

void RankUI::BtnStackRankClick() { SwitchTab(Tools::Tools::mode_id, imgStackPos, "list_game2"); }
void RankUI::BtnBlockRankClick() { SwitchTab(blockRankId, imgBlockPos, "list_game3"); }

}  // namespace WFramework::Modules
