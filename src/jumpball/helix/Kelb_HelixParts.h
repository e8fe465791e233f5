#pragma once
// The helix tower: its segments, steps, the turning parent, wreck pieces, objects that turn
// with the tower, and the scene component that starts the world.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {
class Collider;
class Pool;
}

namespace pa::jumpball {

/// One segment of the tower: a ring of steps two turns high, with its obstacles, gaps and
/// diamond, and the trigger that makes the next segment when the ball crosses it.
class Kelb_HelixCreate final : public engine::Component {
public:
    float CameraMoveSpeed = 0.67f;  ///< Units a second the camera rises once play has begun.
    std::vector<std::shared_ptr<engine::Material>> helixMats;  ///< Step colour schemes.
    float interspaceNum = 0.f;   ///< Gaps; set by height.
    float barrierNum = 0.f;      ///< Obstacles; set by height.
    float distance = 5.4f;       ///< Height from this segment to the next.
    float diamondMin_y = 1.3f;   ///< Units above its step.
    float diamondMax_y = 2.3f;
    float tarPosY = -5.f;        ///< Fall of a wreck piece.
    float moveSpeed = 2.5f;      ///< Seconds a wreck piece takes to fall.
    float JumpBoardTime = 1.f;

    static void Describe(engine::Fields<Kelb_HelixCreate>& fields);

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(engine::Collider& other) override;

    void CreateNextHelix();
    void CreateBarrier();
    void CreateInterspace();
    void CreateDiamond();
    void ChangeMaterial(int index);
    float Number(float num) const;
    int GetRandom(int min, int max);
    void CollapseOneItem(int index);
    bool IsDie() const;
    /// Empty hooks of the whole-segment collapse chain.
    void StartCollapse() {}
    void ContinueCollapse() {}
    /// Breaks the segment step by step from the next unbroken step; a board ends the segment.
    engine::Routine CollapseOne();
    /// The same after a short pause, logging where it resumes.
    engine::Routine CoroutineCollapse();
    void CheckDestoryHelix();
    bool IsJumpBoard() const { return isJumpBord; }

private:
    void ChooseTier();
    engine::Pool* CollapsePool(const char* name);
    void BreakStep(int index, bool withWreck);
    engine::Routine CollapseRemaining();

    engine::Ref<engine::SceneObject> CameraMove;
    std::vector<engine::Ref<engine::SceneObject>> Helix;
    int childCount = 0;
    int collapseNum = 0;
    bool seeJumpBoard = false;
    bool isCollapse = false;
    engine::Ref<engine::SceneObject> item;
    bool isJumpBord = false;
    std::vector<int> diamondIndexs;
    bool m_spawned = false;
    std::vector<engine::Ref<engine::Collider>> m_stepColliders;  ///< One per step, in step order.
};

/// One ordinary step: starts its break timer when the ball stands on it.
class Kelb_HelixItem final : public engine::Component {
public:
    static void Describe(engine::Fields<Kelb_HelixItem>& fields) {}
    void OnFrame() override;
    void JudgeCollapse();
    void CollapseLater();
    void Droped() { droped = true; }

private:
    engine::Vec3 myPos{0.f};   ///< The step's world position, refreshed every frame.
    engine::Vec3 ballPos{0.f}; ///< The ball's world position, refreshed every frame.
    bool collapse = false;
    bool setCollapse = false;
    bool droped = false;
    float cha = 0.f;
    float curTime = 0.f;
    float curDropTime = 0.f;
};

/// The turning parent of every segment.
class Kelb_HelixRot final : public engine::Component {
public:
    static void Describe(engine::Fields<Kelb_HelixRot>& fields) {}
    void OnCreate() override;
    void OnPhysicsStep() override;
};

/// A wreck piece that keeps circling the tower as it falls.
class Kelb_CollapseItem final : public engine::Component {
public:
    float rotateSpeed = 100.f;  ///< Degrees a second.
    static void Describe(engine::Fields<Kelb_CollapseItem>& fields);
    void OnStart() override;
    void OnSpawned() override;
    void OnPhysicsStep() override;

private:
    engine::Vec3 center{0.f};
    float moveSpeed = 0.1f;    ///< Reset on start; the pieces fall by their own tween.
    float addMoveSpeed = 3.f;  ///< Reset on start; kept for tuning.
};

/// An obstacle wreck that lets go of its step wreck after a while.
class Kelb_ZhagaiCollapse final : public engine::Component {
public:
    static void Describe(engine::Fields<Kelb_ZhagaiCollapse>& fields) {}
    void OnActivate() override;
    void OnDeactivate() override;
    void SetParentNull();
};

/// Decoration that turns against the tower about the camera rig's start position.
class Kelb_effectsMove final : public engine::Component {
public:
    static void Describe(engine::Fields<Kelb_effectsMove>& fields) {}
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    engine::Ref<engine::SceneObject> Cyl;
    bool isCamera = false;
    engine::Vec3 pos{0.f};
};

/// Scene component of the helix scene: asks the family controller to build the world.
class Kelb_jumpControl final : public engine::Component {
public:
    static void Describe(engine::Fields<Kelb_jumpControl>& fields) {}
    void OnCreate() override;
    bool built = false;  ///< The world of this scene has been made.
};

}  // namespace pa::jumpball
