#pragma once
// Target blocks: score on the floor and shrink away, hang until the first hit of a stage, and
// react to a ball by kind (glass shatters, jelly catches, a bomb blasts).

#include "engine/core/Component.h"
#include "engine/motion/Animator.h"
#include "engine/physics/Physics.h"

#include <string>
#include <vector>

namespace pa::cannon {

enum class ColliderType { PuTong, BoLi, GuoDong, Boom };

struct Fimu_Const {
    static constexpr int GunForForce = 500;
};

class Fimu_CubeCol final : public engine::Component {
public:
    ColliderType colliderType = ColliderType::PuTong;
    float ForceDictance = 0.f;  ///< Blast search radius of a bomb, units.
    engine::Ref<engine::RigidBody> rigid;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> gunCol;
    bool isDicCube = false;  ///< Touched the floor; starts shrinking next frame.

    static void Describe(engine::Fields<Fimu_CubeCol>& fields);

    void yincangG();
    void DesCube();
    void BoLiTX(const engine::Contact& collision);
    void GuoDongTx(const engine::Contact& collision);
    void BoomTx();
    static engine::SceneObject* GetTX(const std::string& name);
    void jiancha();

    /// Glass caught in a blast: shards, score and gone.
    void Shatter();
    bool HasReacted() const { return m_reacted; }

    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnContactBegin(const engine::Contact& contact) override;

private:
    /// A body's pose and motion as a physics step found it.
    struct Held {
        engine::Ref<engine::RigidBody> body;
        engine::Vec3 position{0.f};
        engine::Quat rotation{1.f, 0.f, 0.f, 0.f};
        engine::Vec3 velocity{0.f};
        engine::Vec3 spin{0.f};
        bool asleep = false;
    };
    /// The middle of the block's collider, wherever its pivot is.
    engine::Vec3 Middle() const;
    void RunStageTest();
    /// Scores the block once, while it still counts for the stage.
    void Score();
    bool m_reacted = false;  ///< Glass and bombs react to one ball only.
    bool m_gone = false;
    /// A jelly with a ball in reach notes itself and what touches it before each step: the step
    /// that brings the catch has already let the ball shove them, and the catch undoes that.
    std::vector<Held> m_beforeStep;
};

enum class MoveType { TopDown, LeftRight, Rotate };

/// Moves a table up and down, left and right, or turns it, and lets its blocks ride along.
class ZhuoMove final : public engine::Component {
public:
    MoveType moveType = MoveType::TopDown;
    float Dictance = 1.f;   ///< Half the travel, units.
    float Speed = 1.f;      ///< Units a second; the sign flips at each turn.
    float RotaSpeed = 20.f;  ///< Degrees a second.
    float time = 0.f;       ///< Game time of the last turn.

    static void Describe(engine::Fields<ZhuoMove>& fields);
    void AddCubeScript();
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Vec3 m_start{0.f};
};

/// Lets a block leave an up-and-down table once knocked backwards.
class CubeT_Dcol final : public engine::Component {
public:
    static void Describe(engine::Fields<CubeT_Dcol>& fields) {}
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Vec3 m_start{0.f};
};

/// Lets a block leave a side-to-side table once knocked backwards.
class Fimu_CubeL_RCol final : public engine::Component {
public:
    static void Describe(engine::Fields<Fimu_CubeL_RCol>& fields) {}
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Vec3 m_start{0.f};
};

/// Lets a block leave a turning table once it has fallen.
class Fimu_CubeRotateCol final : public engine::Component {
public:
    static void Describe(engine::Fields<Fimu_CubeRotateCol>& fields) {}
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Vec3 m_start{0.f};
};

}  // namespace pa::cannon
