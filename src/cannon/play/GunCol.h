#pragma once
// The cannon: aims from the pointer, fires single or double shots, runs the stage test after
// the last bullet and owns the stage flow between stages.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/storage/Files.h"

#include <memory>
#include <string>
#include <vector>

namespace pa::cannon {

class GunCol final : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Material>> GunMaterials;  ///< One per gun skin.
    std::vector<engine::Ref<engine::SceneObject>> gunSkinObjs;    ///< Parts wearing the skin.
    std::shared_ptr<engine::Texture> texture;
    engine::Ref<engine::SceneObject> paoguan;  ///< The barrel.
    int GunForForce = 500;                     ///< Launch speed, units a second.
    std::string BulletName = "Bullet";
    engine::Ref<engine::SceneObject> Pos1;
    engine::Ref<engine::SceneObject> Pos2;
    float G = 30.f;  ///< Gravity, units a second squared.
    float times = 0.f;
    float maxYRotation = 100.f;
    float minYRotation = 0.f;
    float maxXRotation = 20.f;
    float minXRotation = 0.f;

    // Stage flow.
    engine::Ref<engine::SceneObject> textPass;
    engine::Ref<engine::SceneObject> textAddBullet;
    engine::Ref<engine::SceneObject> passPanel;
    engine::Ref<engine::SceneObject> jishiImg;
    float time = 0.f;  ///< Game time of the last accepted pass.

    static inline bool CanFire = false;
    static inline bool isStartFire = false;  ///< A bullet has hit a block in this stage.
    static inline engine::Ref<engine::Animator> animator;

    static void Describe(engine::Fields<GunCol>& fields);

    /// Where the pointer is, in logical screen units; aiming and firing read it.
    void SetPointer(engine::Vec2 screen) { m_pointer = screen; }
    void ShootDirection();
    void Fire();
    void ChangeSkin(int index);
    /// Unlock the skins that the stars (guns) or the passed levels (scenes) have earned, and save.
    void CheckGunSkinJieSuo(engine::Files::Durability durability = engine::Files::Durability::Soon);
    void CheckScenceSkinJieSuo(
        engine::Files::Durability durability = engine::Files::Durability::Soon);
    static void PaoAnimator(int typeID);
    std::shared_ptr<engine::Material> GetBulletMaterial(int index);

    void CheckGame();
    void NextLv();
    void LoadLV();

    /// Physics layers the aiming ray passes through: the cannon and the balls.
    static uint32_t AimMask();

    void OnStart() override;

private:
    void Launch(engine::SceneObject& from);
    engine::Vec2 m_pointer{540.f, 1124.f};
};

/// A ball: sounds on its first block, vanishes after touching the floor or after 6 s.
class BulletCol final : public engine::Component {
public:
    int CollisionNum = 0;  ///< Floor contacts.
    int collNum = 0;       ///< Block contacts.

    static void Describe(engine::Fields<BulletCol>& fields) {}
    void DestroyBullet();
    void DelatyAc();

    void OnStart() override;
    void OnActivate() override;
    void OnContactBegin(const engine::Contact& contact) override;
};

}  // namespace pa::cannon
