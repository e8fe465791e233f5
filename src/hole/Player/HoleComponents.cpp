/*
 * Implements the working parts of a hole: eating, growth, movement, death, revive and looks. An
 * overlap with a smaller prop or hole that fits the mouth adds score to the eater's record, and
 * its level-up check notifies the growth and movement parts, which resize the hole and change its
 * speed. An eaten hole goes through its actor to the death part, which hides it and picks revive,
 * a revive offer or defeat. Parts share the actor and its record, so InitComponent must come first
 * for those that subscribe to it.
 */
#include "hole/Player/HoleComponents.h"

#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/Kernel.h"
#include "hole/Loader/SceneLoader.h"
#include "hole/Managers/GameController.h"
#include "hole/Managers/ResManager.h"
#include "hole/Managers/SoundManager.h"
#include "hole/Modes/BattleModes.h"
#include "hole/Player/ScreenScale.h"
#include "hole/SceneObject/ObjBase.h"

#include "bridge/VyGame.h"
#include "holeui/core/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace Gulvar::Player {

using engine::Vec3;
using Managers::GameController;

namespace {
// Without local data the answer is no, so deaths are then handled as outside battle.
bool InBattle() {
    auto* local = Global::LocalData();
    return local && local->CurLoadSceneType == Managers::SceneType::Battle;
}
// Puts the point on the ground plane at y 0. The boundary holds half extents and must not be
// negative, as std::clamp needs low <= high: with 50, an x of 53 becomes 50.
Vec3 Clamp(Vec3 p, Vec3 boundary) {
    return {std::clamp(p.x, -boundary.x, boundary.x), 0.f, std::clamp(p.z, -boundary.z, boundary.z)};
}
}  // namespace

// ---- HoleConsumeCtrl ----

void HoleConsumeCtrl::OnCreate() { holeCollider = GetComponent<engine::SphereCollider>(); }

// CheckConsumable does the deciding and also fills the currentScene fields, which are read right
// after it returns true. Calling it for another target in between would credit the wrong score.
void HoleConsumeCtrl::OnOverlapStay(engine::Collider& other) {
    if (!m_GulvarCtrl) {
        m_GulvarCtrl = GetComponentInParent<GulvarCtrl>();
        return;
    }
    if (!GameController::Instance().IsPlaying()) return;
    // Only Dead stops a hole from eating; an invincible one still eats, though it cannot be eaten.
    if (m_GulvarCtrl->GetGulvarState() == GulvarState::Dead) return;
    HoleData* record = m_GulvarCtrl->GetHoleData();
    if (!record) return;

    const std::string& tag = other.Object().Tag();
    if (tag == "Consumable") {
        if (!CheckConsumable(other)) return;
        SuckObject(other.Object());
        record->AddScore(currentSceneObjData->Score);
    } else if (tag == "Enemy_AI" || tag == "Player") {
        if (!CheckConsumable(other)) return;
        // The victim and its score are taken before Death runs. The score is that of the victim's
        // level row, not the total it had collected.
        engine::Ref<GulvarCtrl> victim = currentSceneEnemyCtrl;
        int victimScore = currentSceneEnemyData ? currentSceneEnemyData->Score : 0;
        victim->SetAttackerName(record->PlayerName);
        victim->Death();
        m_GulvarCtrl->AddKillCount(1);
        record->AddScore(victimScore);
    } else {
        return;
    }
    // Reached only after something was eaten, so the level is checked against the score just
    // added.
    record->CheckLevelUp();
}

// Tells whether a new lookup was made, not whether it found a prop: staying on the same object
// gives false, while an object without ObjBase gives true and leaves the cache empty.
bool HoleConsumeCtrl::CacheProp(engine::Collider& target) {
    if (currentSceneObjCtrl && &currentSceneObjCtrl->Object() == &target.Object()) return false;
    currentSceneObjCtrl = target.Object().GetComponent<SceneObject::ObjBase>();
    return true;
}

bool HoleConsumeCtrl::CheckConsumable(engine::Collider& targetCollider) {
    if (!m_GulvarCtrl || !m_GulvarCtrl->GetHoleData()) return false;
    int targetLevel = 0;
    const std::string& tag = targetCollider.Object().Tag();
    if (tag == "Player" || tag == "Enemy_AI") {
        // A hole's collider sits on a child of the actor, so the actor is looked for on the
        // parent.
        engine::SceneObject* root = targetCollider.Object().Parent();
        GulvarCtrl* actor = root ? root->GetComponent<GulvarCtrl>() : nullptr;
        if (!actor) return false;
        if (currentSceneEnemyCtrl.Get() != actor) currentSceneEnemyCtrl = actor;
        // Fetched again even when the actor is unchanged, because its level row can change between
        // two overlaps.
        currentSceneEnemyData = actor->GetHoleLevelData();
        if (!currentSceneEnemyData) return false;
        if (actor->GetGulvarState() == GulvarState::Invincible) return false;
        targetLevel = static_cast<int>(Data::ParseWhole(currentSceneEnemyData->Level, 0));
    } else {
        CacheProp(targetCollider);
        if (!currentSceneObjCtrl) return false;
        currentSceneObjData = currentSceneObjCtrl->GetObjectData();
        if (!currentSceneObjData) return false;  // a prop without a row is inedible
        targetLevel = currentSceneObjData->ConsumeLevel;
    }
    // The level must be strictly lower: a level 3 hole takes level 2 but not level 3. The bounds
    // test comes last and is skipped when the level already rules the target out.
    return targetLevel < m_GulvarCtrl->GetHoleData()->CurrentHoleLevel && CheckContainTarget(targetCollider);
}

// Height is ignored by testing the target's footprint at y 0, so the mouth's box has to span that
// plane. Both boxes are axis-aligned, so two opposite corners inside mean the whole footprint is
// inside. With a mouth from -2 to 2, a prop from 1 to 1.9 fits and one from 1.5 to 2.5 does not.
bool HoleConsumeCtrl::CheckContainTarget(engine::Collider& targetCollider) const {
    if (!holeCollider) return false;
    engine::Bounds box = targetCollider.WorldBounds();
    engine::Bounds mouth = holeCollider->WorldBounds();
    return mouth.Contains({box.min.x, 0.f, box.min.z}) && mouth.Contains({box.max.x, 0.f, box.max.z});
}

void HoleConsumeCtrl::SuckObject(engine::SceneObject& target) {
    if (currentSceneObjCtrl) currentSceneObjCtrl->AttractByHole(Object());
    // The new tag matches no branch of OnOverlapStay, so a prop still touching the hole while it
    // is drawn in does not score again.
    target.SetTag("Unconsumable");
    if (m_GulvarCtrl && m_GulvarCtrl->GetGulvarType() == GulvarType::Player_Local) {
        using SM = Managers::SoundManager;
        SM::Instance().PlaySfx(SM::Pelnu_AudioSourceType::SFX_Player, SM::ClipName(SM::Clips::SfxConsume), 0,
                               engine::Random::Range(0.5f, 1.5f));
    }
}

bool EnemyAIHoleConsumeCtrl::CheckConsumable(engine::Collider& targetCollider) {
    const std::string& tag = targetCollider.Object().Tag();
    // The id can only be read once the prop is cached, hence the lookup ahead of the base check,
    // which then finds the same prop in place. Holes go straight to the base check.
    if (tag != "Player" && tag != "Enemy_AI") {
        bool refreshed = CacheProp(targetCollider);
        if (refreshed && currentSceneObjCtrl && currentSceneObjCtrl->GetObjectId() == "299991") return false;
    }
    return HoleConsumeCtrl::CheckConsumable(targetCollider);
}

// ---- HoleLevelUpCtrl ----

void HoleLevelUpCtrl::OnCreate() {
    scaleSyncHolder = Object().Find("ColliderScaleSyncHolder");
    spinHolder = Object().Find("SpinHolder");
    crownHolder = Object().Find("ColliderScaleSyncHolder/Crown");
    holeCollider = GetComponent<engine::SphereCollider>();
}

void HoleLevelUpCtrl::InitComponent(GulvarCtrl& owner) {
    m_GulvarCtrl = &owner;
    InitializeScale();
    if (crownHolder) crownHolder->SetActive(false);
    if (auto* record = owner.GetHoleData()) {
        record->SubscribeLevelUp(*this, [this](HoleData::Row current, HoleData::Row next) { SizeGrow(current, next); });
    }
}

void HoleLevelUpCtrl::InitializeScale() {
    if (spinHolder) spinHolderOriginPos = spinHolder->Position();
    if (scaleSyncHolder) scaleSyncHolderOriginPos = scaleSyncHolder->Position();
    sizeScalerOriginWorldPos = Object().Position();
    auto row = m_GulvarCtrl ? m_GulvarCtrl->GetHoleLevelData() : nullptr;
    // 1.5 is the reference radius: it stands in for a missing row, and the holders below have
    // scale 1 at that size and scale 2 at radius 3.
    float radius = row ? float(row->Radius) : 1.5f;
    if (holeCollider) {
        holeCollider->radius = radius;
        holeCollider->Rebuild();
    }
    Vec3 holderScale{radius / 1.5f};
    if (spinHolder) spinHolder->SetLocalScale(holderScale);
    if (scaleSyncHolder) scaleSyncHolder->SetLocalScale(holderScale);
    // Read before the object is rescaled. Later growth is computed from this scale and the ratio
    // below, so the starting radius must not be 0.
    baseScale = Object().LocalScale();
    scaleRadiusRatio = baseScale.x / radius;
    Object().SetLocalScale(baseScale * (scaleRadiusRatio * radius));
    if (crownHolder) {
        Vec3 s = crownHolder->LocalScale();
        crownHolder->SetLocalScale({s.x, 1.f, s.z});
    }
}

void HoleLevelUpCtrl::SizeGrow(HoleData::Row currentLevelData, HoleData::Row /*nextLevelData*/) {
    if (!currentLevelData) return;
    // A level-up missed while inactive is not lost for good: the next one aims at an absolute
    // radius, not at a step from the current size.
    if (!Object().ActiveInHierarchy()) return;
    StartRoutine(SizeGrowLerp(float(currentLevelData->Radius)));
}

// Scaling must not lift the hole or stretch its crown, so the starting world height and a crown y
// scale of 1 are put back after each growth step.
void HoleLevelUpCtrl::HoldHeight() {
    Vec3 p = Object().Position();
    Object().SetPosition({p.x, sizeScalerOriginWorldPos.y, p.z});
    if (crownHolder) {
        Vec3 s = crownHolder->LocalScale();
        crownHolder->SetLocalScale({s.x, 1.f, s.z});
    }
}

engine::Routine HoleLevelUpCtrl::SizeGrowLerp(float targetRadius) {
    // With a base scale of 1 and a starting radius of 1.5, a target radius of 3 gives a scale of
    // 2.
    Vec3 end = baseScale * (targetRadius * scaleRadiusRatio);
    float elapsed = 0.f;
    while (elapsed < growTime) {
        elapsed += engine::Time::DeltaTime();
        Vec3 now = Object().LocalScale();
        // Blends from the current scale, not the starting one, so growth is quick at first and
        // then settles. Over four equal frames the fractions 0.25, 0.5, 0.75 and 1 leave 75%,
        // 37.5%, about 9% and 0% of the gap.
        Object().SetLocalScale(glm::mix(now, end, std::min(elapsed / growTime, 1.f)));
        HoldHeight();
        co_await engine::NextFrame();
    }
    // Also covers a growTime of 0, where the loop never runs and the size changes at once.
    Object().SetLocalScale(end);
    HoldHeight();
}

void HoleLevelUpCtrl::OnLateFrame() {
    if (crownHolder && crownHolder->ActiveInHierarchy())
        KeepScreenScale(*crownHolder, 1.f, crownMinScreenScale, crownMaxScreenScale);
}

void HoleLevelUpCtrl::SetFirstPlaceIndicatorActive(bool isActive) {
    // Compares the crown's own switch, so a hidden parent does not make an active crown look
    // switched off.
    if (crownHolder && crownHolder->ActiveSelf() != isActive) crownHolder->SetActive(isActive);
}

// ---- HoleMoveCtrl ----

void HoleMoveCtrl::OnCreate() { spinHolder = Object().Find("SizeScaler/SpinHolder"); }

void HoleMoveCtrl::SetHoleSpeed(HoleData::Row currentLevelData, HoleData::Row /*nextLevelData*/) {
    if (currentLevelData) m_Speed = float(currentLevelData->Speed);
}

void HoleMoveCtrl::InitComponent(GulvarCtrl& owner) {
    m_GulvarCtrl = &owner;
    if (auto* record = owner.GetHoleData()) {
        record->SubscribeLevelUp(*this, [this](HoleData::Row current, HoleData::Row next) { SetHoleSpeed(current, next); });
    }
}

void HoleMoveCtrl::OnHoleMove(engine::Vec2 d) {
    if (!GameController::Instance().IsPlaying()) return;
    Vec3 p = Object().Position();
    // Zero input keeps the last heading instead of turning the holder to a point straight above.
    if (spinHolder && (d.x != 0.f || d.y != 0.f)) spinHolder->LookAt({p.x - d.x, 90.f, p.z - d.y});
    // The input is not normalised, so its length scales the speed: at speed 4, an input of 0.5
    // over 0.02 s moves 0.04.
    p += Vec3{d.x, 0.f, d.y} * m_Speed * engine::Time::DeltaTime();
    Object().SetPosition(Clamp(p, worldBoundary));
}

// Turns the arrow to the angle between the hole's forward and delta on the ground, negative when
// delta.x is not positive. With forward along +z, a delta of (1, 0, 1) gives 45 degrees and (-1,
// 0, 1) gives -45.
void HoleMoveCtrl::TurnArrowTowards(Vec3 delta) {
    if (!spinHolder) return;
    Vec3 forward = Object().Forward();
    Vec3 flat{delta.x, 0.f, delta.z};
    // Normalising a zero vector would give NaN.
    if (glm::length(flat) < 1e-4f) return;
    float cosine = glm::dot(glm::normalize(Vec3{forward.x, 0.f, forward.z}), glm::normalize(flat));
    // Rounding can push the cosine slightly past 1, where acos returns NaN.
    float angle = std::acos(std::clamp(cosine, -1.f, 1.f)) * engine::math::Rad2Deg;
    if (delta.x <= 0.f) angle = -angle;
    // OnFollowHole may call this on successive frames; ignoring changes under one degree keeps the
    // half-second turn from restarting each time.
    if (std::abs(angle - m_arrowAngle) < 1.f) return;
    m_arrowAngle = angle;
    engine::Tweens::Kill(*spinHolder);
    engine::Tweens::LocalRotate(*spinHolder, {90.f, angle, 0.f}, 0.5f);
}

// While the game is not playing, this returns without calling `done`, so a caller must not count
// on it. The target is not clamped to the arena here.
void HoleMoveCtrl::OnHoleMoveAI(Vec3 target, float dis, std::function<void()> done) {
    if (!GameController::Instance().IsPlaying()) return;
    // Keeps the linear move at m_Speed, provided `dis` is the real distance: 10 at speed 4 takes
    // 2.5 s. The 0.01 s floor covers a zero speed or distance.
    float seconds = m_Speed > 0.f ? dis / m_Speed : 0.f;
    engine::Tweens::Move(Object(), target, std::max(seconds, 0.01f))
        .SetEase(engine::Ease::Linear)
        .OnComplete(std::move(done));
    TurnArrowTowards(target - Object().Position());
}

void HoleMoveCtrl::OnFollowHole(engine::SceneObject& target) {
    if (!GameController::Instance().IsPlaying()) return;
    Vec3 delta = target.Position() - Object().Position();
    delta.y = 0.f;
    if (glm::length(delta) < 1e-4f) return;
    Object().SetPosition(Object().Position() + glm::normalize(delta) * m_Speed * engine::Time::DeltaTime());
    TurnArrowTowards(delta);
}

// ---- HoleDeathCtrl ----

void HoleDeathCtrl::OnCreate() {
    spinHolder = Object().Find("SpinHolder");
    colliderScaleSyncHolder = Object().Find("ColliderScaleSyncHolder");
    holeCollider = GetComponent<engine::SphereCollider>();
}

// Switches off the visuals and the collider but leaves this object itself active.
void HoleDeathCtrl::SetDisplayActive(bool active) {
    if (spinHolder) spinHolder->SetActive(active);
    if (colliderScaleSyncHolder) colliderScaleSyncHolder->SetActive(active);
    if (holeCollider) holeCollider->SetEnabled(active);
}

// Outside battle the hole is revived each time, whatever isCanRivive says. In battle only an
// object tagged "Player" goes further: without a revive left or an ad ready the battle manager is
// told of the defeat, otherwise the revive window opens.
void HoleDeathCtrl::HoleDeath() {
    SetDisplayActive(false);
    if (!m_GulvarCtrl) return;
    if (!InBattle()) {
        m_GulvarCtrl->Revive();
        return;
    }
    if (Object().Tag() != "Player") return;
    if (!m_GulvarCtrl->isCanRivive || !AndroidInvoke::VyGame::IsAdReady()) {
        engine::Log::Info("没有复活次数 或者广告");
        if (auto* manager = Loader::SceneLoader::Instance().m_battleMgr.Get()) manager->PlayerDead();
        return;
    }
    engine::Log::Info("吃鸡模式   玩家准备复活");
    UI::UIManager::OpenUIWindow("VideoRevive");
}

void HoleDeathCtrl::Revive() {
    if (m_GulvarCtrl) m_GulvarCtrl->Revive();
}

// ---- HoleReviveCtrl ----

void HoleReviveCtrl::OnCreate() {
    spinHolder = Object().Find("SpinHolder");
    colliderScaleSyncHolder = Object().Find("ColliderScaleSyncHolder");
    holeCollider = GetComponent<engine::SphereCollider>();
}

void HoleReviveCtrl::InitComponent(GulvarCtrl& owner) {
    m_GulvarCtrl = &owner;
    // Drops a revive still waiting from earlier, which would otherwise act on the new owner.
    StopAllRoutines();
}

void HoleReviveCtrl::SetDisplayActive(bool active) {
    if (spinHolder) spinHolder->SetActive(active);
    if (colliderScaleSyncHolder) colliderScaleSyncHolder->SetActive(active);
    if (holeCollider) holeCollider->SetEnabled(active);
}

void HoleReviveCtrl::Revive() { StartRoutine(ReviveCoroutine()); }

engine::Routine HoleReviveCtrl::ReviveCoroutine() { return BaseRevive(); }

// Hidden for reviveTime, then shown and invincible for invincibleTime, then alive. The kill count
// is reset on return; score and level are not touched here.
engine::Routine HoleReviveCtrl::BaseRevive() {
    co_await engine::Seconds(reviveTime);
    SetDisplayActive(true);
    if (!m_GulvarCtrl) co_return;
    if (auto* record = m_GulvarCtrl->GetHoleData()) record->ResetKillCount();
    m_GulvarCtrl->SetGulvarState(GulvarState::Invincible);
    co_await engine::Seconds(invincibleTime);
    // The state may have changed during the wait, so Alive is set only if the hole is still
    // invincible; a Dead set meanwhile stays.
    if (m_GulvarCtrl && m_GulvarCtrl->GetGulvarState() == GulvarState::Invincible)
        m_GulvarCtrl->SetGulvarState(GulvarState::Alive);
}

// ---- Skins ----

void HoleSkinCtrl::OnCreate() {
    if (auto* hole = Object().Find("ColliderScaleSyncHolder/HoleSprite")) holeRenderer = hole->GetComponent<engine::MeshRenderer>();
    if (auto* arrow = Object().Find("SpinHolder/HoleArrow/Arrow")) arrowRenderer = arrow->GetComponent<engine::MeshRenderer>();
}

// Without a record, skin row, renderer or sprite, the texture stays as it was.
void HoleSkinCtrl::InitComponent(GulvarCtrl& owner) {
    m_GulvarCtrl = &owner;
    if (!owner.GetHoleData()) return;
    currentSkinData = owner.GetHoleData()->CurrentSkinData;
    if (!currentSkinData || !holeRenderer) return;
    auto sprite = Managers::ResManager::LoadRes<engine::Sprite>(Managers::ResType::PlayerSprite,
                                                                currentSkinData->FileName_Gulvar);
    if (sprite) holeRenderer->OwnMaterial().texture = sprite->texture;
    // No skin row names an arrow colour, so the arrow keeps the template's.
}

void DefaultSkinCtrl::OnCreate() {
    if (auto* hole = Object().Find("ColliderScaleSyncHolder/HoleSprite")) skinRenderer = hole->GetComponent<engine::MeshRenderer>();
    if (auto* arrow = Object().Find("SpinHolder/HoleArrow/Arrow")) arrowRenderer = arrow->GetComponent<engine::MeshRenderer>();
    if (auto* fill = Object().Find("ColliderScaleSyncHolder/HoleUI/Slider/Fill Area/Fill")) sliderFillImage = fill->GetComponent<engine::Image>();
}

void DefaultSkinCtrl::OnStart() {
    if (skinData_Default.empty()) return;
    // One draw supplies both texture and colour, so the hole, arrow and level bar match.
    const auto& look = skinData_Default[size_t(engine::Random::Range(0, int(skinData_Default.size())))];
    if (skinRenderer && look.skinSprite) skinRenderer->OwnMaterial().texture = look.skinSprite->texture;
    if (arrowRenderer) arrowRenderer->OwnMaterial().color = look.skinColor;
    if (sliderFillImage) sliderFillImage->color = look.skinColor;
}

}  // namespace Gulvar::Player
