/*
 * Fills and blanks one leaderboard row. Each setter tolerates a missing widget, so rows with fewer
 * parts can use the same calls. Since rows can be reused, setting the avatar, name or score also
 * shows what blanking had hidden, while crown and rank number have separate switches.
 */
#include "puzzle/menu/RankListItem.h"

#include "engine/core/SceneObject.h"

namespace WFramework::Modules {

void RankListItem::Describe(engine::Fields<RankListItem>& fields) {
    fields.Add("boxImage", &RankListItem::boxImage)
        .Add("crownRank", &RankListItem::crownRank)
        .Add("numRank", &RankListItem::numRank)
        .Add("avatar", &RankListItem::avatar)
        .Add("avatarFrame", &RankListItem::avatarFrame)
        .Add("userName", &RankListItem::userName)
        .Add("userScore", &RankListItem::userScore);
}

namespace {
// Shows or hides the whole object that carries the component, including whatever is attached to
// it.
void Show(const engine::Component* component, bool show) {
    if (component) component->Object().SetActive(show);
}
}  // namespace

void RankListItem::SetBoxImage(std::shared_ptr<engine::Sprite> sprite) {
    if (boxImage) boxImage->SetSprite(std::move(sprite));
}

void RankListItem::SetCrownRank(std::shared_ptr<engine::Sprite> sprite) {
    if (crownRank) crownRank->SetSprite(std::move(sprite));
}

void RankListItem::EnableCrownRank(bool enable) { Show(crownRank.Get(), enable); }

// Changes the text only; a number hidden earlier stays hidden until EnableNumRank(true).
void RankListItem::SetNumRank(const std::string& rank) {
    if (numRank) numRank->SetText(rank);
}

void RankListItem::EnableNumRank(bool enable) { Show(numRank.Get(), enable); }

void RankListItem::SetUserAvatar(std::shared_ptr<engine::Sprite> sprite) {
    if (avatar) avatar->SetSprite(std::move(sprite));
    // The frame appears even when the row has no avatar image to fill.
    Show(avatarFrame.Get(), true);
}

void RankListItem::SetUserName(const std::string& name) {
    if (!userName) return;
    userName->SetText(name);
    Show(userName.Get(), true);
}

void RankListItem::SetScore(const std::string& score) {
    if (!userScore) return;
    userScore->SetText(score);
    Show(userScore.Get(), true);
}

// Hides objects but leaves their old texts and sprites in place. The avatar image's own object is
// not switched here, only its frame.
void RankListItem::DisableAllInfo() {
    if (crownRank) Show(crownRank.Get(), false);
    Show(numRank.Get(), false);
    Show(avatarFrame.Get(), false);
    Show(userName.Get(), false);
    Show(userScore.Get(), false);
}

}  // namespace WFramework::Modules
