#pragma once
// The family's start-up: the hub's entry scene hands over to "AppStart", which writes the
// first-run values, makes the family's singletons and opens the menu scene.

#include "engine/core/Component.h"
#include "shell/Records.h"

#include <string>

namespace pa::jumpball {

enum class Kelb_SceneType { AppStart = 0, CreateSpline = 1, StartScene = 2, HelixScene = 3, RushScene = 4 };
const char* SceneName(Kelb_SceneType type);

/// Scene component of "Kelb_APPStart": goes on to "AppStart" on its first frame.
class ToAppStart final : public engine::Component {
public:
    static void Describe(engine::Fields<ToAppStart>& fields) {}
    void OnStart() override;
};

class Kelb_AppStart final : public engine::Component {
public:
    static constexpr const char* YY = "YY";
    static constexpr const char* YX = "YX";
    static constexpr const char* kelb_brud = "kelb_brud";
    static constexpr const char* kelb_vusk = "kelb_vusk";
    static constexpr const char* kelb = "kelb";
    static inline bool isOpenSkd = true;  ///< The helix HUD shows the stored best when on.
    /// Set by each start-up of the family: the menu opens an unsigned day's sign-in by itself
    /// once after it, not again each time a game hands back to the menu.
    static inline bool offerSignIn = false;

    UserInfo m_defauteUserInfo;  ///< Set in the scene; not read.
    bool m_kelb_brudRank = false;
    bool m_kelb_vuskRank = false;
    bool m_enableLog = true;
    bool createLogViewer = false;  ///< Developer start-up: opens the log viewer first.

    static void Describe(engine::Fields<Kelb_AppStart>& fields);
    void OnStart() override;
    /// First-run values and the daily sign-in reset.
    static void __InitUserInfo();
    void CreateDebugLog();
    /// Year, month and day without leading zeros, run together (a stored format).
    static std::string TodayText();
};

/// Scene component of "StartScene": shows the menu.
class Kelb_ShowMainUI final : public engine::Component {
public:
    static void Describe(engine::Fields<Kelb_ShowMainUI>& fields) {}
    void OnCreate() override;
};

}  // namespace pa::jumpball
