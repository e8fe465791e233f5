#pragma once

namespace pa::jumpball {

/// Every panel of the family, by its entry in the panel manager's table.
enum class UINameEnum : int {
    None = 0,
    CameraMask = 1,
    QorviLogo = 2,
    BackgroundPanel = 3,
    StartPanel = 4,
    RollballStop = 5,
    StopPanel = 6,
    TipPanel = 7,
    HelpPanel = 8,
    SettingPanel = 9,
    SignPanel = 10,
    RankingsPanel = 11,
    SkinPanel = 12,
    RollballScore = 13,
    ClickToStartGamePanel = 14,
    RushMainUI = 15,
    FuHuoPanel = 16,
    LoadingPanel = 17,
    UnLockSkinPanel = 18,
    CommentsToUnlockPanel = 19,
    RushStopPanel = 20,
};
const char* UINameText(UINameEnum name);

}  // namespace pa::jumpball
