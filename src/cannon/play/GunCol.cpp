/*
 * Turns the pointer into the cannon's aim, fires pooled balls and carries the game from one stage
 * to the next. Firing spends the shared counters in Dorv_GameData; when the bullets run out, a
 * delayed CheckGame looks at the blocks, and a pass goes through NextLv to a delayed LoadLV or,
 * after the last stage, to the pass panel. Skin unlocks and the highest level go into the one
 * progress record and are saved through Dorv_DataManager. Each ball ends itself with timers.
 */
#include "cannon/play/GunCol.h"

#include "cannon/play/Dorv_Audio.h"
#include "cannon/play/Dorv_GameCol.h"
#include "cannon/play/Dorv_GameData.h"
#include "cannon/play/Dorv_ObjectPool.h"
#include "cannon/play/Fimu_Data.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace pa::cannon {

using namespace engine;

namespace {
constexpr float StageTestDelay = 3.f;  ///< Seconds after the last bullet.
constexpr float AimRayLength = 10000.f;
constexpr float BulletLife = 6.f;
// Seconds from a ball's first floor contact to its DestroyBullet call.
constexpr float FloorVanish = 1.f;
constexpr float DestroyDelay = 0.5f;

// A reference to the live record: changes show at once in the game but reach the disk only through
// SaveByJson.
Fimu_Data& Record() { return Dorv_DataManager::GetInstance().GameData; }
}  // namespace

void GunCol::Describe(Fields<GunCol>& fields) {
    fields.Add("GunMaterials", &GunCol::GunMaterials)
        .Add("gunSkinObjs", &GunCol::gunSkinObjs)
        .Add("texture", &GunCol::texture)
        .Add("paoguan", &GunCol::paoguan)
        .Add("GunForForce", &GunCol::GunForForce)
        .Add("BulletName", &GunCol::BulletName)
        .Add("Pos1", &GunCol::Pos1)
        .Add("Pos2", &GunCol::Pos2)
        .Add("G", &GunCol::G)
        .Add("maxYRotation", &GunCol::maxYRotation)
        .Add("minYRotation", &GunCol::minYRotation)
        .Add("maxXRotation", &GunCol::maxXRotation)
        .Add("minXRotation", &GunCol::minXRotation)
        .Add("textPass", &GunCol::textPass)
        .Add("textAddBullet", &GunCol::textAddBullet)
        .Add("passPanel", &GunCol::passPanel)
        .Add("jishiImg", &GunCol::jishiImg);
}

uint32_t GunCol::AimMask() {
    uint32_t mask = Physics::AllLayers;
    for (const char* skip : {"Player", "Ball"}) {
        int layer = Layers::FromName(skip);
        // A name without a layer gives a negative number and is skipped, since shifting by it
        // would be undefined. Layer 3, for example, clears the bit worth 8.
        if (layer >= 0) mask &= ~(1u << layer);
    }
    return mask;
}

void GunCol::OnStart() {
    // The animator is static because PaoAnimator is; it stays unset when the cannon has no child.
    if (Object().ChildCount() > 0) animator = Object().Child(0).GetComponent<Animator>();
    Physics::SetGravity({0.f, -G, 0.f});
    if (paoguan && texture) {
        if (auto* renderer = paoguan->GetComponent<MeshRenderer>())
            renderer->OwnMaterial().texture = texture;
    }
    ChangeSkin(Record().defaultGunSkin);
    // Grants whatever the record's stars and levels have already earned but its skin flags do not
    // show yet.
    CheckGunSkinJieSuo(engine::Files::Durability::Soon);
    CheckScenceSkinJieSuo(engine::Files::Durability::Soon);
}

void GunCol::ShootDirection() {
    const float pitch = std::clamp(maxXRotation * m_pointer.y / float(Screen::Height), minXRotation,
                                   maxXRotation);
    const float yaw = std::clamp(m_pointer.x / float(Screen::Width) * maxYRotation, minYRotation,
                                 maxYRotation);
    // With the default limits, a pointer at half the screen's height gives a pitch of 10 and an x
    // angle of -15. Across the width yaw runs from 0 to 100, so the y angle goes from -20 through
    // 0 in the middle to 20.
    Object().SetEuler({-5.f - pitch, (yaw - 50.f) * 0.4f, 0.f});
}

void GunCol::Fire() {
    const float now = static_cast<float>(Time::GameTime());
    // times holds the moment of the last shot, so two calls at the same game time fire once.
    if (!CanFire || !(now > times)) return;
    const bool single = Dorv_GameData::bulletNum >= 1 && Dorv_GameData::DoubleBulletNum <= 0;
    // A double shot needs an ordinary bullet as well. From 3 bullets and 2 doubles the shots are
    // double, double, single.
    const bool doubled = Dorv_GameData::bulletNum >= 1 && Dorv_GameData::DoubleBulletNum >= 1;
    if (single || doubled) {
        Dorv_MusicMgr::Effect(Dorv_MusicType::GameScence::fire);
        ++Dorv_GameData::currentLvUseBulletNum;
        times = now;
        PaoAnimator(1);
        if (Object().ChildCount() > 1) Object().Child(1).SetActive(true);

        if (Camera* camera = Camera::Main()) {
            Ray ray = camera->ScreenPointToRay(m_pointer);
            // The turn comes before Launch, which copies the position and rotation of its starting
            // object. When the ray hits nothing, the cannon keeps the direction it had.
            if (auto hit = Physics::Raycast(ray, AimRayLength, AimMask())) Object().LookAt(hit->point);
        }
        if (Pos1) Launch(*Pos1);
        if (doubled && Pos2) Launch(*Pos2);
        // A double shot costs one bullet although it launches from two places.
        --Dorv_GameData::bulletNum;
        if (doubled) --Dorv_GameData::DoubleBulletNum;
    }
    // Stands outside the firing branch, so a call with no bullets left also asks for the test.
    if (Dorv_GameData::bulletNum == 0) Invoke("CheckGame", StageTestDelay, [this] { CheckGame(); });
}

void GunCol::Launch(SceneObject& from) {
    Ref<SceneObject> bullet = Dorv_ObjectPool::GetInstance().GetObj(BulletName);
    // Without a pooled object no ball appears, yet Fire still spends the bullet.
    if (!bullet) return;
    if (auto* renderer = bullet->GetComponentInChildren<MeshRenderer>(true)) {
        if (auto material = GetBulletMaterial(Dorv_GameData::bulletIndex))
            renderer->SetSharedMaterial(material);
    }
    bullet->SetPosition(from.Position());
    // The rotation has to be set before the force below, because Forward() is read from it.
    // VelocityChange ignores mass, so GunForForce acts as a speed.
    bullet->SetRotation(from.Rotation());
    if (auto* body = bullet->GetComponent<RigidBody>()) {
        body->AddForce(bullet->Forward() * float(GunForForce), ForceMode::VelocityChange);
    }
}

void GunCol::ChangeSkin(int index) {
    // An index without a material leaves the current skin on.
    if (index < 0 || index >= static_cast<int>(GunMaterials.size())) return;
    for (auto& part : gunSkinObjs) {
        if (!part) continue;
        if (auto* renderer = part->GetComponent<MeshRenderer>())
            renderer->SetSharedMaterial(GunMaterials[static_cast<size_t>(index)]);
    }
}

// Counts the thresholds met and unlocks that many skins from the front, so three met thresholds
// open entries 0 to 2. This needs GunJieSuoArray in ascending order. Ownership is only ever added
// here.
void GunCol::CheckGunSkinJieSuo(engine::Files::Durability durability) {
    auto& data = Record();
    const int stars = data.GetMaxStar();
    const auto earned = std::ranges::count_if(Dorv_GameData::GunJieSuoArray,
                                              [stars](int need) { return stars >= need; });
    bool unlocked = false;
    // The same i indexes the record and the table, which relies on the record holding exactly the
    // table's skins, as the constructor and Repair arrange.
    for (int i = 0; i < data.GunSkinDic.Count(); ++i) {
        if (i >= earned) continue;
        data.GunSkinDic.Set(Dorv_GameData::gunFile[i], true);
        unlocked = true;
    }
    // One save for them all: each is a wait for the disk.
    if (unlocked) Dorv_DataManager::GetInstance().SaveByJson(durability);
}

// The same rule as for the guns, measured against maxPassLv instead of the stars.
void GunCol::CheckScenceSkinJieSuo(engine::Files::Durability durability) {
    auto& data = Record();
    const int level = data.maxPassLv;
    const auto earned = std::ranges::count_if(Dorv_GameData::ScenceJieSuoArray,
                                              [level](int need) { return level >= need; });
    bool unlocked = false;
    for (int i = 0; i < data.ScenceSkinDic.Count(); ++i) {
        if (i >= earned) continue;
        data.ScenceSkinDic.Set(Dorv_GameData::scenceFile[i], true);
        unlocked = true;
    }
    if (unlocked) Dorv_DataManager::GetInstance().SaveByJson(durability);
}

void GunCol::PaoAnimator(int typeID) {
    if (typeID != 0 && typeID != 1) {
        Log::Info("武器没有此动画种类");
        return;
    }
    // Without an animator the call does nothing, so firing works all the same.
    if (!animator) return;
    animator->SetTrigger(typeID == 1 ? "Fire" : "ChuChang");
}

// The index becomes part of the asset path: 3 loads "Dorv/BulletMaterial/bullet3".
std::shared_ptr<Material> GunCol::GetBulletMaterial(int index) {
    return Assets::Load<Material>("Dorv/BulletMaterial/bullet" + std::to_string(index));
}

void GunCol::CheckGame() {
    Dorv_GameCol* game = Dorv_GameCol::Instance();
    if (!game || !game->StageStands()) return;
    // Starts above any expected table height so that the first table found replaces it.
    float lowest = 100000.f;
    for (SceneObject* top : FindAllWithTag("ZhuoMian")) lowest = std::min(lowest, top->Position().y);
    const auto cubes = FindAllWithTag("Cube");
    // A block counts as cleared once its position is no higher than the lowest table top, or once
    // it is about to be destroyed. With tops at 2 and 5, a block at 3 still prevents the pass and
    // one at 1.5 does not. No blocks at all is a pass.
    const bool passed = std::ranges::none_of(cubes, [lowest](SceneObject* cube) {
        return !cube->IsDestroyPending() && cube->Position().y > lowest;
    });
    if (passed) {
        NextLv();
    } else if (Dorv_GameData::bulletNum <= 0 && jishiImg) {
        jishiImg->SetActive(true);
    }
}

void GunCol::NextLv() {
    Dorv_GameCol* game = Dorv_GameCol::Instance();
    // Asked before anything is counted: a refused pass must not add score or advance the stage.
    if (!game || !game->TakePass()) return;
    if (jishiImg) jishiImg->SetActive(false);
    time = static_cast<float>(Time::GameTime());
    game->DestroyObj();

    const int left = Dorv_GameData::bulletNum;
    if (Dorv_GameData::currentLittleLv < Dorv_GameData::StagesPerLevel) {
        Dorv_GameData::currentLvScore += left * Dorv_GameData::bulletScore;
        // Unused bullets count twice over: 4 left add 4 times bulletScore and also turn 4 shots of
        // the next stage into doubles.
        Dorv_GameData::DoubleBulletNum += left;
        if (textAddBullet) textAddBullet->SetActive(Dorv_GameData::DoubleBulletNum >= 1);
        // Advanced before the delayed call, since LoadLV reads the counters when it runs.
        ++Dorv_GameData::currentLittleLv;
        if (textPass) textPass->SetActive(true);
        Invoke("LoadLV", Dorv_GameData::littlePassTime, [this] { LoadLV(); });
        return;
    }
    if (Dorv_GameData::currentLittleLv != Dorv_GameData::StagesPerLevel) return;
    auto& data = Record();
    // A level passed in the middle of play: the saves are synced in the background.
    constexpr auto soon = engine::Files::Durability::Soon;
    CheckScenceSkinJieSuo(soon);
    Dorv_GameData::currentLvScore += left * Dorv_GameData::bulletScore;
    CheckGunSkinJieSuo(soon);
    // Wraps round after the last level: with MaxLv at 150, 149 leads to 150 and 150 to 1.
    Dorv_GameData::currentBigLv =
        Dorv_GameData::currentBigLv < data.MaxLv ? Dorv_GameData::currentBigLv + 1 : 1;
    Dorv_GameData::currentLittleLv = 1;
    // Only ever raised, so replaying an early level or wrapping to 1 keeps the progress. The save
    // below is needed even if the skin checks saved, because this value changes after them.
    if (data.maxPassLv < Dorv_GameData::currentBigLv) data.maxPassLv = Dorv_GameData::currentBigLv;
    Dorv_DataManager::GetInstance().SaveByJson(soon);
    if (passPanel) passPanel->SetActive(true);
}

void GunCol::LoadLV() {
    // Nothing is loaded if the game object has gone during the delay.
    if (Dorv_GameCol* game = Dorv_GameCol::Instance())
        game->LoadLV(Dorv_GameData::currentBigLv, Dorv_GameData::currentLittleLv);
}

void BulletCol::OnStart() {
    Invoke("DestroyBullet", BulletLife, [this] { DestroyBullet(); });
}

// Zeroed at each activation because the first-contact tests compare with exactly 1; a reused ball
// would otherwise neither sound nor vanish on the floor.
void BulletCol::OnActivate() {
    CollisionNum = 0;
    collNum = 0;
}

void BulletCol::OnContactBegin(const Contact& contact) {
    if (!contact.otherObject) return;
    if (contact.otherObject->HasTag("Plane")) {
        // Later bounces are counted but do not start the timer again.
        if (++CollisionNum == 1) {
            if (Object().ChildCount() > 0) Object().Child(0).SetActive(false);
            Invoke("DestroyBullet", FloorVanish, [this] { DestroyBullet(); });
        }
    } else if (contact.otherObject->HasTag("Cube")) {
        if (++collNum == 1) Dorv_MusicMgr::Effect(Dorv_MusicType::GameScence::touch);
    }
}

void BulletCol::DestroyBullet() { Destroy(Object(), DestroyDelay); }

// Shows the child that the first floor contact hid.
void BulletCol::DelatyAc() {
    if (Object().ChildCount() > 0) Object().Child(0).SetActive(true);
}

}  // namespace pa::cannon
