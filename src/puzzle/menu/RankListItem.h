#pragma once
// One leaderboard row: box, crown of the first three, rank number, avatar with its frame,
// name and score. Shared by the rank page and the game-over panels.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace WFramework::Modules {

class RankListItem final : public engine::Component {
public:
    engine::Ref<engine::Image> boxImage;
    engine::Ref<engine::Image> crownRank;  ///< Rows may have none.
    engine::Ref<engine::Text> numRank;
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Image> avatarFrame;
    engine::Ref<engine::Text> userName;
    engine::Ref<engine::Text> userScore;

    static void Describe(engine::Fields<RankListItem>& fields);

    void SetBoxImage(std::shared_ptr<engine::Sprite> sprite);
    void SetCrownRank(std::shared_ptr<engine::Sprite> sprite);
    void EnableCrownRank(bool enable);
    void SetNumRank(const std::string& rank);
    void EnableNumRank(bool enable);
    /// Also shows the avatar's frame.
    void SetUserAvatar(std::shared_ptr<engine::Sprite> sprite);
    void SetUserName(const std::string& name);
    void SetScore(const std::string& score);
    /// An empty row: only its box stays.
    void DisableAllInfo();
};

}  // namespace WFramework::Modules
