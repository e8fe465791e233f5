#pragma once
// The stock components of every hole: eating, growth, movement, death, revive and skin.

#include "hole/Player/GulvarCtrl.h"

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderers.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Image;
}
namespace Gulvar::SceneObject {
class ObjBase;
}

namespace Gulvar::Player {

/// Eats what the hole's trigger covers: props whose footprint fits and lower holes.
class HoleConsumeCtrl : public engine::Component, public IComponent {
public:
    static void Describe(engine::Fields<HoleConsumeCtrl>& fields) {}
    void InitComponent(GulvarCtrl& owner) override { m_GulvarCtrl = &owner; }
    virtual bool CheckConsumable(engine::Collider& targetCollider);
    bool CheckContainTarget(engine::Collider& targetCollider) const;
    virtual void SuckObject(engine::SceneObject& target);

    std::shared_ptr<Props> currentSceneObjData;
    std::shared_ptr<PlayerHole> currentSceneEnemyData;
    engine::Ref<engine::SphereCollider> holeCollider;
    engine::Ref<SceneObject::ObjBase> currentSceneObjCtrl;
    engine::Ref<GulvarCtrl> currentSceneEnemyCtrl;
    engine::Ref<GulvarCtrl> m_GulvarCtrl;

protected:
    void OnCreate() override;
    void OnOverlapStay(engine::Collider& other) override;
    /// Refreshes the cache for a prop; true when the prop changed.
    bool CacheProp(engine::Collider& target);
};

/// AI holes refuse the Battle buff on the step it becomes their cached prop.
class EnemyAIHoleConsumeCtrl final : public HoleConsumeCtrl {
public:
    static void Describe(engine::Fields<EnemyAIHoleConsumeCtrl>& fields) {}
    bool CheckConsumable(engine::Collider& targetCollider) override;
};

/// Grows the hole's mouth to each level's radius over half a second.
class HoleLevelUpCtrl : public engine::Component, public IComponent {
public:
    static void Describe(engine::Fields<HoleLevelUpCtrl>& fields) {}
    void InitComponent(GulvarCtrl& owner) override;
    virtual void InitializeScale();
    virtual void SizeGrow(HoleData::Row currentLevelData, HoleData::Row nextLevelData);
    void SetFirstPlaceIndicatorActive(bool isActive);

    float scaleRadiusRatio = 1.f;
    engine::Vec3 spinHolderOriginPos{0.f};
    engine::Vec3 scaleSyncHolderOriginPos{0.f};
    engine::Vec3 sizeScalerOriginWorldPos{0.f};
    engine::Vec3 baseScale{1.f};
    float growTime = 0.5f;  ///< Seconds from one level's size to the next.
    /// Screen units a world unit of the crown may span: it marks the leader without ever
    /// covering the play, however big the leader grows.
    float crownMinScreenScale = 50.f;
    float crownMaxScreenScale = 90.f;
    engine::Ref<engine::SceneObject> scaleSyncHolder;
    engine::Ref<engine::SceneObject> spinHolder;
    engine::Ref<engine::SceneObject> crownHolder;
    engine::Ref<engine::SphereCollider> holeCollider;
    engine::Ref<GulvarCtrl> m_GulvarCtrl;

protected:
    void OnCreate() override;
    void OnLateFrame() override;
    engine::Routine SizeGrowLerp(float targetRadius);
    void HoldHeight();
};

/// Moves the hole: one frame of joystick, a straight tweened move, or a frame of chasing.
class HoleMoveCtrl final : public engine::Component, public IHoleMoveCtrl, public IComponent {
public:
    static void Describe(engine::Fields<HoleMoveCtrl>& fields) {}
    void InitComponent(GulvarCtrl& owner) override;
    float Speed() const override { return m_Speed; }
    /// Level-up listener: the speed of the level just reached.
    void SetHoleSpeed(HoleData::Row currentLevelData, HoleData::Row nextLevelData);
    void OnHoleMove(engine::Vec2 targetPos) override;
    void OnHoleMoveAI(engine::Vec3 targetPos, float dis, std::function<void()> done) override;
    void OnFollowHole(engine::SceneObject& target) override;

    float m_Speed = 0.f;
    engine::Vec3 worldBoundary{210.f, 0.f, 210.f};
    engine::Ref<engine::SceneObject> spinHolder;
    engine::Ref<GulvarCtrl> m_GulvarCtrl;

private:
    void OnCreate() override;
    void TurnArrowTowards(engine::Vec3 delta);
    /// The heading the arrow was last sent to: a chase re-aims every frame, and restarting
    /// the turn for a change too small to see only churns tweens.
    float m_arrowAngle = 1e9f;
};

/// Hides an eaten hole and, by mode, brings it back or ends the player's Battle.
class HoleDeathCtrl final : public engine::Component, public IHoleDeathCtrl, public IComponent {
public:
    static void Describe(engine::Fields<HoleDeathCtrl>& fields) {}
    void InitComponent(GulvarCtrl& owner) override { m_GulvarCtrl = &owner; }
    virtual void SetDisplayActive(bool active);
    void HoleDeath() override;
    void Revive();

    engine::Ref<engine::SceneObject> spinHolder;
    engine::Ref<engine::SceneObject> colliderScaleSyncHolder;
    engine::Ref<engine::SphereCollider> holeCollider;
    engine::Ref<GulvarCtrl> m_GulvarCtrl;

private:
    void OnCreate() override;
};

/// Brings a hole back after 3 s, invincible for 3 s more.
class HoleReviveCtrl : public engine::Component, public IHoleReviveCtrl, public IComponent {
public:
    static void Describe(engine::Fields<HoleReviveCtrl>& fields) {}
    virtual void SetDisplayActive(bool active);
    void Revive() override;
    virtual engine::Routine ReviveCoroutine();
    void InitComponent(GulvarCtrl& owner) override;

    float reviveTime = 3.f;      ///< Seconds hidden.
    float invincibleTime = 3.f;  ///< Seconds that nothing can eat it after it reappears.
    engine::Ref<engine::SceneObject> spinHolder;
    engine::Ref<engine::SceneObject> colliderScaleSyncHolder;
    engine::Ref<engine::SphereCollider> holeCollider;
    engine::Ref<GulvarCtrl> m_GulvarCtrl;

protected:
    void OnCreate() override;
    engine::Routine BaseRevive();
};

/// The hole's look from its skin row: the pit picture and the arrow.
class HoleSkinCtrl final : public engine::Component, public IComponent {
public:
    static void Describe(engine::Fields<HoleSkinCtrl>& fields) {}
    void InitComponent(GulvarCtrl& owner) override;

    engine::Ref<engine::MeshRenderer> holeRenderer;
    engine::Ref<engine::MeshRenderer> arrowRenderer;
    std::shared_ptr<Skins_Gulvar> currentSkinData;
    engine::Ref<GulvarCtrl> m_GulvarCtrl;

private:
    void OnCreate() override;
};

/// A random look from an editor-set list.
class DefaultSkinCtrl final : public engine::Component {
public:
    std::vector<SkinData_Default> skinData_Default;
    engine::Ref<engine::MeshRenderer> skinRenderer;
    engine::Ref<engine::MeshRenderer> arrowRenderer;
    engine::Ref<engine::Image> sliderFillImage;

    static void Describe(engine::Fields<DefaultSkinCtrl>& fields) {}

private:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Gulvar::Player
