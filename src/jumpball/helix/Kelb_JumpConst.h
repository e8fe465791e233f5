#pragma once
// Fixed numbers and words of the helix tower game.

namespace pa::jumpball::Kelb_JumpConst {

inline constexpr int showJumpHelixNum = 4;   ///< Every 4th segment made is a board segment.
inline constexpr int reliveDiamond = 50;     ///< Diamonds paid for a revive.
inline constexpr float collapseTime = 4.5f;  ///< Seconds a step holds after the ball landed.
inline constexpr int musicNum = 2;           ///< Background tracks.
inline constexpr int maxHelixNum = 6;        ///< Segments kept under the turning parent.
inline constexpr const char* zhangai2 = "精彩！";
inline constexpr const char* zhangai31 = "完美！！";
inline constexpr const char* zhangai32 = "绝妙！！";
inline constexpr const char* score1 = "好戏马上开始！";
inline constexpr const char* score50 = "不错嘛！";
inline constexpr const char* score100s[] = {"加油！", "棒棒哒！"};
inline constexpr const char* score1000s[] = {"厉害了！", "大神！"};

}  // namespace pa::jumpball::Kelb_JumpConst
