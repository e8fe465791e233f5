#pragma once
// The leaderboard page: a tab for the stacking game and one for the block game, rows from the
// pool "UIObjects", and the player's own row. The collection keeps no leaderboard, so the list
// is always six empty rows and the player ranks "0".

#include "shell/Records.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>
#include <vector>

namespace WFramework::Managers {
class ResourcesManager;
class DataManager;
}  // namespace WFramework::Managers

namespace WFramework::Modules {

class RankListItem;

class RankUI final : public engine::Component {
public:
    static inline const std::string blockRankId = "quvan";

    int minListItemNum = 6;
    float listSpacing = 15.f;
    engine::Ref<engine::SceneObject> rankList;
    engine::Ref<engine::SceneObject> userRankWindow;
    engine::Ref<RankListItem> playerRankScript;
    std::vector<engine::Ref<engine::SceneObject>> listItems;
    engine::Ref<engine::SceneObject> listItemPrefab;
    std::vector<std::shared_ptr<engine::Sprite>> rankListItemBgs;
    std::vector<std::shared_ptr<engine::Sprite>> crownIcons;
    std::vector<std::shared_ptr<engine::Sprite>> defaultAvatars;
    std::string uiPoolName = "UIObjects";
    bool isResLoaded = false;
    engine::Ref<engine::Button> btnStackRank;
    engine::Ref<engine::Button> btnBlockRank;
    engine::Ref<engine::SceneObject> imgStackPos;
    engine::Ref<engine::SceneObject> imgBlockPos;
    engine::Ref<engine::SceneObject> imgRankChooseBg;
    engine::Ref<engine::Image> chooseImage;

    static void Describe(engine::Fields<RankUI>& fields);

    void BtnStackRankClick();
    void BtnBlockRankClick();
    /// Fills the list from entries (none in this collection), then empty rows up to the minimum.
    void ShowEntries(const std::vector<RankItem>& entries);
    /// Index 0 or 1 from an avatar text; anything else is 0.
    static int AvatarIndex(const std::string& headImgUrl);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void LoadResources();
    void InitializeListItems();
    void FillEmptyRankList(int count);
    void AdjustListSize();
    void InitializePlayerRank();
    void Recycle();
    void SwitchTab(const std::string& rankId, engine::Ref<engine::SceneObject> position, const char* picture);
    engine::Ref<engine::SceneObject> SpawnRow(const std::string& name);

    WFramework::Managers::ResourcesManager* resManager = nullptr;
    WFramework::Managers::DataManager* dataManager = nullptr;
};

}  // namespace WFramework::Modules
