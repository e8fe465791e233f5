/*
 * Holds the constants as static members, so they are read by type name without making an object.
 * Being inline, they can sit in a header that many source files include and still be one object
 * each in the program.
 */
#pragma once
// The hole game's fixed values: frame rate, default skin, resource folders and scene names.

#include <string>

namespace Gulvar::Global {

struct AppConst {
    static constexpr int appTargetFrame = 60;
    static constexpr int appTargetWidth = 1080;
    static constexpr int appTargetHeight = 1920;
    static inline const std::string playerCameraName = "ScaleSyncHolder_PlayerCamera";
    static inline const std::string joyStickName = "playerJoystick";
    // This text must stay a decimal number equal to a skin row's ID: ServerDataInit compares it
    // with the IDs as text, then parses it to store the current skin as an integer.
    static inline const std::string defaultSkinID = "2001";
    // The stored key for the current skin, Keys::CurrentSkin, is a literal of its own and does not
    // follow a change made here.
    static inline const std::string currentSkinRecordID = "3000";
    static inline const std::string mode_id = "murvo";
    static inline const std::string rank_mode = "all";
    /// "{0}" is replaced by the record type's name.
    static inline const std::string jsonFilePath = "pelnu/JsonConfig/{0}";
    // Folder values end in a slash so that a resource name can follow directly; this one, unlike
    // those below, does not lie under "pelnu/".
    static inline const std::string UIPrefabLoadPath = "Prefabs/UI/";
    static inline const std::string gulvarPrefabLoadPath = "pelnu/Prefabs/Gulvars/";
    static inline const std::string gulvarAnimPrefabLoadPath = "pelnu/Prefabs/Gulvars/Anim/";
    static inline const std::string scenePrefabLoadPath = "pelnu/Prefabs/SceneObj/";
    static inline const std::string audioPrefabLoadPath = "pelnu/Prefabs/Audio/";
    static inline const std::string spriteLoadPath = "pelnu/Sprites/";
    static inline const std::string playerSpriteLoadPath = "pelnu/Sprites/Player/Skin/";
    static inline const std::string audiosLoadPath = "pelnu/Audios/";
    static inline const std::string materialLoadPath = "pelnu/Materials/";
    static inline const std::string loaderSceneName = "GameLoader";
    static inline const std::string singleSceneName = "GameScene_Single";
    static inline const std::string classicSceneName = "GameScene_Classic";
    static inline const std::string battleSceneName = "GameScene_Battle";
};

/// Names kept for completeness; the running game reads none of them.
struct EventName {
    static inline const std::string Test_Msg = "Test_Msg";
};
struct GameRank {};

}  // namespace Gulvar::Global

/// Message names of the state-machine mode controllers.
struct MSG_DEFINE {
    static inline const std::string TEST = "TEST";
    // Each mode has two messages, one for each change of phase. The mode prefix keeps the texts of
    // the three modes distinct.
    static inline const std::string SINGLE_START_TO_PLAY = "SINGLE_START_TO_PLAY";
    static inline const std::string SINGLE_PLAY_TO_END = "SINGLE_PLAY_TO_END";
    static inline const std::string CLASSIC_START_TO_PLAY = "CLASSIC_START_TO_PLAY";
    static inline const std::string CLASSIC_PLAY_TO_END = "CLASSIC_PLAY_TO_END";
    static inline const std::string BATTLE_START_TO_PLAY = "BATTLE_START_TO_PLAY";
    static inline const std::string BATTLE_PLAY_TO_END = "BATTLE_PLAY_TO_END";
};
