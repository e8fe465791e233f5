/*
 * Ties the skin records to the cells and panels that show them. A grid keeps references to its
 * cells, and each cell keeps its own BallObj record and a reference back to its grid, so the two
 * classes depend on each other. The trial and grant panels derive from Kelb_UIBase and fill in its
 * hooks, while the lock popup is a plain component reached through a static reference. Skins go by
 * name in the records and by number in the grant calls.
 */
#pragma once
// Skin grids of both games, the skin page, its information popup, the one-hour trial offer
// before a game, and the popup that announces a granted skin.

#include "engine/core/Component.h"
#include "jumpball/shell/Kelb_AppStart.h"
#include "jumpball/shell/Kelb_SkinConfig.h"
#include "jumpball/shell/Kelb_UIBase.h"
#include "jumpball/shell/Kelb_UITweenPosPanel.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
}

namespace pa::jumpball {

// Kelb_BallInfo names the grid in SetInfo and in a reference, while the grid's own members name
// the cell, so one of the two has to be declared ahead.
class Kelb_CreateSkinList;

/// One grid cell's record.
struct BallObj {
    std::string m_sprite;
    // An unfilled record holds the text null, not an empty string, so testing for empty() does not
    // find it.
    std::string m_name = "null";
    bool m_isSelect = false;
    bool m_isLock = false;
    std::string m_unlockCondition;
};

/// Sprite of a skin: "Kelb/Sprites/skin/<kind>_<name>_tex".
std::string SkinSpritePath(const std::string& spriteName);

class Kelb_BallInfo final : public engine::Component {
public:
    static void Describe(engine::Fields<Kelb_BallInfo>& fields) {}
    void OnCreate() override;
    void SetInfo(const BallObj& ball, Kelb_CreateSkinList& grid);
    void SetSelect();
    void SetNotSelect();
    const BallObj& Ball() const { return m_BallObj; }

private:
    void Find();
    engine::Ref<engine::SceneObject> unlock, lockball, notlock, select;
    engine::Ref<Kelb_CreateSkinList> m_ParentCreateSkinList;
    engine::Ref<engine::Button> m_button;
    // Separate from m_isSelect in the record: writing one does not change the other.
    bool m_curSelectState = false;
    BallObj m_BallObj;
};

class Kelb_CreateSkinList final : public engine::Component {
public:
    // The numbers are written out, so a game stored as a number keeps its meaning if the names are
    // reordered.
    enum class Game { rush = 0, jump = 1 };
    Game m_game = Game::rush;
    std::string m_name;  ///< Skin list below "Kelb/DataConfig/".

    static void Describe(engine::Fields<Kelb_CreateSkinList>& fields);
    void OnCreate() override;
    void OnActivate() override;
    void OnStart() override;
    void SetCurSelect(Kelb_BallInfo& cell);
    // Null until a cell has been chosen, so check before use.
    Kelb_BallInfo* Selected() const { return m_curSelectBallSkin.Get(); }
    // Any value but rush reads as jump, so a third game needs its own branch here.
    const char* Kind() const { return m_game == Game::rush ? "rush" : "jump"; }
    int SkinId(const std::string& name) const;
    const std::vector<engine::Ref<Kelb_BallInfo>>& Cells() const { return m_cells; }

private:
    void Build();
    void ExpireTrials();

    Kelb_RushSkinConfig m_RushSkinConfig;
    std::string m_SkillPath;  ///< Unused.
    engine::Ref<engine::SceneObject> m_ins, parent;
    std::vector<engine::Ref<Kelb_BallInfo>> m_ballInfo;  ///< Unused.
    engine::Ref<Kelb_BallInfo> m_curSelectBallSkin;
    std::vector<engine::Ref<Kelb_BallInfo>> m_cells;
    bool m_built = false;
};

class Kelb_SkinPanel final : public Kelb_UITweenPosPanel {
public:
    static void Describe(engine::Fields<Kelb_SkinPanel>& fields) {}
    void Initialize() override;
    void RegistEvent() override;
    void Close();

private:
    engine::Ref<engine::Button> m_CloseBtn;
    std::vector<engine::Ref<Kelb_CreateSkinList>> m_CreateSkinList;
};

class Kelb_SkinLockPanel final : public engine::Component {
public:
    // Inline gives the header one definition shared by every source that includes it. It starts
    // empty, so test Get() before use.
    static inline engine::Ref<Kelb_SkinLockPanel> m_instance;
    static void Describe(engine::Fields<Kelb_SkinLockPanel>& fields) {}
    void OnCreate() override;
    void SetInfo(const BallObj& ball);

private:
    BallObj m_ballObj;
    engine::Ref<engine::Button> m_btn;
    engine::Ref<engine::Image> m_headSprite;
    engine::Ref<engine::Text> m_condition;
    engine::Ref<engine::SceneObject> m_getSprite;
};

class Kelb_TrySkinPanel final : public Kelb_UIBase {
public:
    engine::Ref<engine::Button> closeBtn, trySkinBtn, jumpOverBtn;
    Kelb_SceneType currentType = Kelb_SceneType::HelixScene;
    std::vector<engine::Ref<engine::SceneObject>> skinItems;
    engine::Ref<engine::SceneObject> skin;
    engine::Ref<engine::SceneObject> startPanel, tabList;
    Kelb_RushSkinConfig m_SkinConfig;

    static void Describe(engine::Fields<Kelb_TrySkinPanel>& fields);
    void Initialize() override;
    // This hook and the two registration hooks below do nothing, which leaves the panel's set-up
    // to Initialize, OnActivate and OnDeactivate.
    void UnInitialize() override {}
    void RegistEvent() override {}
    void UnRegistEvent() override {}
    void OnActivate() override;
    void OnDeactivate() override;
    void StartWithLimitSkin();
    void __GetLimitSkin();
    void StartDirectly();
    void PlayTweenToBig();
    void PlayTweenToSmall();
    const std::vector<std::string>& Offered() const { return skinName; }
    /// Starts a game behind the fade (helix) or the loading bar (runner), once.
    static void StartScene(Kelb_SceneType type);

private:
    std::vector<std::string> skinName;
    int m_index = 0;
};

class Kelb_UnLockSkinPanel final : public Kelb_UIBase {
public:
    static void Describe(engine::Fields<Kelb_UnLockSkinPanel>& fields) {}
    void Initialize() override;
    void UnInitialize() override {}
    void RegistEvent() override {}
    void UnRegistEvent() override {}
    using Kelb_UIBase::Show;
    // Declaring this overload would hide the other Show overloads of the base, so the using line
    // above brings them back.
    void Show(bool isResident, ShowCB showCB, const Kelb_Args& args) override;
    void ShowRushUnLockSkin(int id);
    void ShowJumpUnLockSkin(int id);
    using Kelb_UIBase::HideSelf;

private:
    /// Hides the popup through the panel manager after `seconds`.
    engine::Routine HideSelf(float seconds);
    bool Grant(int id, const std::string& window);
    engine::Ref<engine::SceneObject> m_rush, m_jump;
    engine::Ref<engine::Image> m_rushSprite, m_jumpSprite;
};

}  // namespace pa::jumpball
