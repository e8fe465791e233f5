/*
 * Names the preference entries as compile-time strings; changing one points the code at a
 * different entry, so values already saved under the old string are no longer found.
 */
#pragma once
// Every value the family keeps in the preferences store.

namespace pa::jumpball::keys {

inline constexpr const char* MusicVolume = "YY";
inline constexpr const char* SoundVolume = "YX";
inline constexpr const char* UserName = "Wabo_Kelb_UserName";
inline constexpr const char* Sex = "Wabo_Kelb_Sex";
inline constexpr const char* HeadImgUrl = "Wabo_Kelb_HeadImgUrl";
// The result panel builds this key itself, as "Wabo_" + game name + "Score", so the lower-case
// "kelb_brud" here must match the name the game passes in.
inline constexpr const char* BrudBest = "Wabo_kelb_brudScore";
inline constexpr const char* VuskBest = "Wabo_kelb_vuskScore";
inline constexpr const char* RankScoreRush = "Wabo_Kelb_RankScore_Rush";
inline constexpr const char* RankScoreBrud = "Wabo_Kelb_RankScore_BRUD";
inline constexpr const char* Diamond = "Wabo_Kelb_Diamond";
inline constexpr const char* SkinPrefix = "Wabo_Kelb_Skin_";
inline constexpr const char* BrudSkin = "Wabo_Kelb_BrudSkin";
inline constexpr const char* RushSkin = "Wabo_Kelb_RushSkin";
inline constexpr const char* BrudHintDone = "Wabo_Kelb_BrudXSYD";
inline constexpr const char* RushHintDone = "Wabo_Kelb_RushXSYD";
inline constexpr const char* IsNeedSign = "Wabo_Kelb_IsNeedSign";
inline constexpr const char* SignDate = "Wabo_Kelb_SignDate";
inline constexpr const char* SignDayNum = "Wabo_Kelb_SignDayNum";
inline constexpr const char* Get6000 = "Wabo_Kelb_Get6000";

}  // namespace pa::jumpball::keys
