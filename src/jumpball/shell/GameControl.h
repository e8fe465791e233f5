/*
 * Declares the state that outlives a single scene: the chosen skins, the two parts of the runner's
 * score, the position on the unlock ladder and the combo counters. Skin changes come in through
 * events or the public change methods, and both routes update the same members. Scores and taps
 * are pushed in by callers, while the combo timing advances by itself in OnFrame.
 */
#pragma once
// The family's game controller, kept for the whole app: skins of both games, the runner's
// score with its unlock ladder and combo words, and the building of the helix world.

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "jumpball/shell/Kelb_SkinConfig.h"
#include "jumpball/shell/Kelb_Singleton.h"

#include <memory>
#include <string>

namespace pa::jumpball {

class Kelb_TipPanel;
class Kelb_jumpControl;

class GameControl final : public Kelb_MonoSingleton<GameControl> {
public:
    // The ids of each game must stay consecutive: the first-run code walks from the first constant
    // to the last to write one stored flag per skin. They must also agree with the rows in the
    // skin tables.
    static constexpr int Jump_sphere00 = 2000, Jump_sphere01 = 2001, Jump_sphere02 = 2002,
                         Jump_sphere03 = 2003, Jump_sphere04 = 2004, Jump_sphere05 = 2005;
    static constexpr int Rush_sphere00 = 3000, Rush_sphere01 = 3001, Rush_sphere02 = 3002,
                         Rush_sphere03 = 3003, Rush_sphere04 = 3004, Rush_sphere05 = 3005,
                         Rush_sphere06 = 3006, Rush_sphere07 = 3007;

    // The values do not rise with the score, as score_12000 is 1 and score_1000 is 6. Compare
    // states for equality only, never with less or greater.
    enum class RushSkinState {
        none = 0, score_12000, score_7000, score_6000, score_5000, score_3000, score_1000,
    };

    static void Describe(engine::Fields<GameControl>& fields) {}

    void Initialize() override;
    void UnInitialize() override {}
    void OnFrame() override;
    void OnRemoved() override;

    // Skin tables.
    static int GetJumpSkinID(const std::string& name);
    static int GetRushSkinID(const std::string& name);
    static std::string GetJumpSkinName(int id);
    static std::string GetRushSkinName(int id);
    static const char* GetJumpSkinCondiation(const std::string& name);
    static const char* GetRushSkinCondiation(const std::string& name);
    /// The texture name ("sphere03") of a resource name ("rush_sphere03_tex").
    static std::string TextureName(const std::string& resourceName);

    // Current skins.
    std::shared_ptr<engine::Material> CurRushSkin();
    std::shared_ptr<engine::Material> CurBrudSkin() const { return m_curBrudSkin; }
    const Kelb_SkinClass& CurRushSkinClass() const { return m_curRushSkinClass; }
    int RushSkinId() const { return m_rushSkinName; }
    int BrudSkinId() const { return m_brudSkinName; }
    void SkinRushChange(const std::string& name);
    void SkinBrudChange(const std::string& name);

    // Runner score.
    void AddRushScroe(int n);
    void AddZAWScroe(int n);
    // Sums the base set by AddRushScroe and the bonus gathered by AddZAWScroe, the same total that
    // both broadcast.
    int GetRushScroe() const { return m_RushScroe + zawScroe; }
    void ResetRushScroe();
    void AddClick();
    void UnLockSkin(int score);
    void RushShowTip();
    RushSkinState LadderState() const { return m_rushSkinState; }

    // Helix world.
    void ReStartBrud(Kelb_jumpControl& scene);
    void InitBrud(engine::SceneObject& world);

    void Init() { m_isFirst = false; }
    void StartScreenFade();

    engine::Ref<Kelb_TipPanel> myTip;
    engine::Ref<engine::SceneObject> m_mainCamera;  ///< Kept for scenes that set it; unused.

private:
    engine::Routine ReStartBrudCoroutine(engine::Ref<Kelb_jumpControl> scene);
    std::shared_ptr<engine::Material> GetRushNormalSkin();
    std::shared_ptr<engine::Material> GetBrudNormalSkin();
    static std::shared_ptr<engine::Material> LoadSkin(const std::string& path);

    std::shared_ptr<engine::Material> m_curRushSkin;
    Kelb_SkinClass m_curRushSkinClass;
    // Holds the numeric skin id, not a name; the same goes for m_brudSkinName.
    int m_rushSkinName = Rush_sphere00;
    std::shared_ptr<engine::Material> m_curBrudSkin;
    int m_brudSkinName = Jump_sphere00;
    // Filled by GetRushNormalSkin during Initialize and searched again at each skin change.
    Kelb_RushSkinConfig RushSkinConfig;
    bool m_isFirst = true;
    // Overwritten by each AddRushScroe, whereas zawScroe grows by addition; kept apart so that a
    // new base does not wipe out the bonus.
    int m_RushScroe = 0;
    int zawScroe = 0;
    float m_rushZAWTime = 0.f;
    float m_waitTime = 0.f;
    // True during the rest between combo windows; m_waitTime runs only then, m_rushZAWTime only
    // while it is false.
    bool m_isWiat = false;
    int m_addZAWCount = 0;
    int m_click = 0;
    RushSkinState m_rushSkinState = RushSkinState::none;
    bool m_listening = false;
};

}  // namespace pa::jumpball
