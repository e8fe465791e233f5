#pragma once
// Records several games share: the player's profile and one leaderboard row.

#include <string>

/// The player's profile. Nothing is set on construction.
struct UserInfo {
    std::string userId;
    std::string userName;
    int sex = 0;             ///< 0 male (the guest profile), 1 female.
    std::string headImgUrl;  ///< The built-in avatar's index, written as text.
    std::string score_week;
    std::string score_all;
};

/// One leaderboard row.
struct RankItem {
    int rankId = 0;  ///< The place, from 1.
    std::string userId;
    std::string userName;
    int sex = 0;
    std::string headImgUrl;  ///< The built-in avatar's index, written as text.
    std::string score;
};
