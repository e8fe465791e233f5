#pragma once
// Runs a round of the stacking tower: sets it up, slides one slab at a time, freezes it on a
// tap, cuts the overhang off as a falling fragment, scores and speeds up, offers a revive
// after a miss, ends the round and blows the tower apart for the next one.

#include "puzzle/frame/DataSetter.h"

#include "frame/WSingleton.h"

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

#include <string>
#include <vector>

namespace WFramework::Managers {
class GlobalManager;
class ResourcesManager;
class DataManager;
class GameController;
class CameraController;
class MatColorManager;
class SoundManager;
}  // namespace WFramework::Managers

namespace Tessarun::Modules {
class StackController;
class StackMainUI;
class BgGradientCtrl;
class SpawnPool;
}  // namespace Tessarun::Modules

namespace Tessarun::Managers {

/// Template names of slabs; only Stack_Base is spawned by its name.
enum class StackType { Stack_Default = 0, Stack_Retro = 1, Stack_Base = 2, Stack_GradientBase = 3 };
enum class ParticleType { MatchEffect = 0, ComboEffect = 1 };
enum class UIObjectType { AddScoreText = 0 };

class StackGameController final : public WFramework::WMonoSingleton<StackGameController> {
public:
    /// Share of white mixed into the sliding slab's colour, 0 to 1, so that it stands out from
    /// the tower below, which has nearly its colour; it takes its own colour when it freezes.
    float movingSlabLighten = 0.f;
    /// Light, 0 to 1, that the sliding slab of a picture skin gives off until it freezes: those
    /// slabs are tinted white, so mixing in white cannot set them apart.
    float movingSlabGlow = 0.f;

    static void Describe(engine::Fields<StackGameController>& fields);

    void OnSingletonInit() override;

    // Round end, revive and restart.
    void CheckRevive();
    /// Pays for a revive with diamonds. False (with a toast) when the diamonds do not cover
    /// the price or no offer is open.
    bool Revive();
    /// The revive after a rewarded video; false when no offer is open.
    bool VideoRevive();
    void GameOver();
    void DisplayGameOverUI();
    void BlowUpStacks();
    void CheckSkinUnlock();
    void ResetGame();
    void StartGame();
    void EnableAllStacks();

    // Placement.
    bool IsTouchDown() const;
    bool AutoDetectPerfectFreeze();
    bool FreezeStack();
    void PerfectFreeze();
    void SlicingFreeze(engine::Rect current);
    void CountStackedFloors();
    void AdjustBaseMoveTime();
    void SpawnStack();
    void MoveUpCamera();
    void StackMovement();
    void PlayPerfectFreezeSfx();
    void PlayPerfectFreezeVfx();
    void PlayComboVfx();

    int GetCurrentScore() const { return currentScore; }
    int GetComboCount() const { return comboCount; }
    float GetPlayDuration() const { return playDuration; }
    float GetCurrentMoveTime() const { return currentMoveTime; }
    float BaseMoveTime() const { return m_baseMoveTime; }
    void SetBaseMoveTime(float value) { m_baseMoveTime = value; }
    float MatchPosErrorRange() const { return m_matchPosErrorRange; }
    const std::string& LastHighestScore() const { return m_lastHighestScore; }
    int CountCutStackRects() const { return static_cast<int>(cutStackRects.size()); }
    bool GetGradientUpdateStatus() const;
    void SubmitUserScore(const std::string& score) {}

    // Read by tests and the overlay.
    int StackFloors() const { return stackFloors; }
    int ReviveTimesLeft() const { return currentReviveTimes; }
    bool IsReviveOffered() const { return m_reviveOffered; }
    bool MovesAlongZ() const { return moveAlongAxisZ; }
    engine::Rect LastStackRect() const { return lastStackRect; }
    engine::Vec3 BaseStackScale() const { return baseStackScale; }
    Modules::StackController* CurrentStack() const;
    const std::vector<engine::Ref<Modules::StackController>>& Stacks() const { return stackCtrlList; }
    const SkinData& CurrentSkin() const { return currentSkinData; }

    /// The rectangle in the picture's coordinates, where the base covers 0..3 on both axes.
    static engine::Rect TextureWindow(const engine::Rect& footprint);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(engine::Collider& other) override;

    void InitializeRecycleCollider();
    void InitializeUserData();
    void InitializeSkinData();
    engine::Ref<engine::SceneObject> CreateHolder(const std::string& name);
    void CreateObjectPools();
    void RecycleAllStacks();
    void InitializeGamePlayData();
    void InitializeBaseStack();
    void Regrow();
    engine::Rect Footprint(const Modules::StackController& stack) const;
    /// The top slab grows back to `target` over the resize time, its texture window with it.
    void GrowTopTo(const engine::Rect& target);
    engine::Rect FragmentWindow(const engine::Rect& last, const engine::Rect& kept) const;
    float SmoothedFrameTime();
    std::string SkinStackKey() const { return "Stack_" + currentSkinData.skinID; }
    void FadeBackground(float seconds);

    WFramework::Managers::GlobalManager* globalManager = nullptr;
    WFramework::Managers::ResourcesManager* resManager = nullptr;
    WFramework::Managers::DataManager* dataManager = nullptr;
    WFramework::Managers::GameController* gameCtrl = nullptr;
    WFramework::Managers::CameraController* camCtrl = nullptr;
    WFramework::Managers::MatColorManager* colorManager = nullptr;
    WFramework::Managers::SoundManager* soundManager = nullptr;
    engine::Ref<Modules::StackMainUI> stackUiScript;
    engine::Ref<Modules::BgGradientCtrl> bgGradientCtrl;
    SkinData currentSkinData;
    std::vector<SkinData> currentSkinDataList;
    engine::Ref<engine::BoxCollider> recycleCollider;
    engine::Ref<Modules::StackController> currentStackCtrl;
    std::vector<engine::Ref<Modules::StackController>> stackCtrlList;
    std::vector<engine::Rect> cutStackRects;  ///< Last in, first out.
    int stackFloors = 0;
    int currentScore = 0;
    float playDuration = 0.f;
    float startPosX = -4.f;
    float endPosX = 4.f;
    float baseStackScaleY = 1.5f;
    engine::Rect lastStackRect;
    engine::Rect baseStackRect;
    engine::Vec3 baseStackScale{3.f, 0.5f, 3.f};
    engine::Ref<engine::SceneObject> stackHolder;
    engine::Ref<engine::SceneObject> fragmentHolder;
    int comboCount = 0;
    int maxComboForResize = 8;
    float currentMoveTime = 1.6f;
    float currentMoveTimeAdjustRatio = 0.9f;
    float movedTime = 0.f;
    bool moveAlongAxisZ = false;
    bool reverseMovement = false;
    int totalReviveTimes = 0;
    int currentReviveTimes = 0;
    int currentRevivePrize = 0;
    int perfectSfxListLength = 0;
    float m_baseMoveTime = 1.6f;
    float m_matchPosErrorRange = 0.2f;
    std::string m_lastHighestScore;
    std::vector<int> m_revivePrices;

    bool m_reviveOffered = false;  ///< A revive offer is open and not yet answered.
    float m_smoothedFrameTime = 1.f / 60.f;
    bool m_smoothingFresh = true;  ///< The next sample starts the average afresh.
    Modules::SpawnPool* m_stacks = nullptr;
    Modules::SpawnPool* m_particles = nullptr;
    Modules::SpawnPool* m_uiObjects = nullptr;
};

}  // namespace Tessarun::Managers
