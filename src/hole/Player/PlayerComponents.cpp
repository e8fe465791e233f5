/*
 * Builds and runs the locally played hole. PlayerHoleCtrl creates the camera holder and the
 * record, adds the parts, and on start fills the record, binds the parts and passes score and
 * level events on as UI messages. The parts share that owner and record, so the record must be
 * filled before they are bound. Level rows set the size of hole and camera and the range of the
 * floating bar, while joystick input reaches the owner's movement at most once a frame.
 */
#include "hole/Player/PlayerComponents.h"

#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/AppConst.h"
#include "hole/Global/Kernel.h"
#include "hole/Managers/GameController.h"
#include "hole/Modes/BattleRankData.h"
#include "hole/Modes/RoundClock.h"
#include "hole/Player/ScreenScale.h"
#include "hole/SceneObject/ObjBase.h"

#include "bridge/VyGame.h"
#include "holeui/core/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Pool.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace Gulvar::Player {

using engine::Vec3;
using Managers::SceneType;

namespace {
SceneType Mode() {
    auto* local = Global::LocalData();
    return local ? local->CurLoadSceneType : SceneType::Single;
}
}  // namespace

// ---- PlayerHoleCtrl ----

void PlayerHoleCtrl::OnCreate() {
    m_SizeScaler = Object().Find("SizeScaler");
    // SpawnCamera copies the scaler's transform, so the scaler is looked up first.
    // PlayerLevelUpCtrl finds the camera holder by name, so the holder must exist before the parts
    // are added.
    SpawnCamera();
    RegisterHoleData(std::make_unique<HoleData>());
    engine::SceneObject& root = Object();
    engine::SceneObject& scaler = m_SizeScaler ? *m_SizeScaler : root;
    AddHoleParts<PlayerReviveCtrl, HoleConsumeCtrl, PlayerLevelUpCtrl>(*this, scaler);
    m_playerMoveCtrl = &root.AddComponent<PlayerMoveCtrl>();
    SetGulvarType(GulvarType::Player_Local);
    root.SetTag("Player");
    scaler.SetTag("Player");
}

void PlayerHoleCtrl::SpawnCamera() {
    auto holder = Managers::GameController::SpawnHole(Global::AppConst::playerCameraName);
    if (!holder) return;
    holder->SetParent(ObjectRef(), false);
    if (m_SizeScaler) {
        holder->SetLocalPosition(m_SizeScaler->LocalPosition());
        holder->SetLocalRotation(m_SizeScaler->LocalRotation());
        holder->SetLocalScale(m_SizeScaler->LocalScale());
    }
    holder->SetName(Global::AppConst::playerCameraName);
    // OnSpawned takes whatever parent the holder has at that moment; this sets the hole once the
    // holder has been attached to it.
    if (auto* obscured = holder->GetComponent<PlayerObscuredCtrl>()) obscured->playerParent = ObjectRef();
    m_PlayerCamera = holder;
}

void PlayerHoleCtrl::OnStart() {
    HoleData* record = GetHoleData();
    record->InitializeData();
    InitParts(m_playerMoveCtrl.Get());
    RegisterEvents();
    SetGulvarState(GulvarState::Alive);
    auto* local = Global::LocalData();
    if (!local) return;
    // From level 1, the speed buff alone gives level 2 and the size buff alone gives 3. With both,
    // the speed buff reaches 2, the first size step reaches 3 and the check stops the second, so
    // the result is 3 as well. This comes after RegisterEvents so that the level title follows
    // these steps.
    if (local->HasSpeedBuff && record->CurrentHoleLevel <= 2) record->LevelUp();
    if (local->HasSizeBuff) {
        record->LevelUp();
        if (record->CurrentHoleLevel <= 2) record->LevelUp();
    }
}

void PlayerHoleCtrl::RegisterEvents() {
    HoleData* record = GetHoleData();
    m_scoreHandler = record->SubscribeAddScore(*this, [this](int gain, int level, int total) {
        UpdateUIScore(gain, level, total);
    });
    m_titleHandler = record->SubscribeLevelUp(*this, [this](HoleData::Row, HoleData::Row) { DisplayUITitle(); });
}

void PlayerHoleCtrl::UnregisterEvents() {
    if (HoleData* record = GetHoleData()) {
        record->UnsubscribeAddScore(m_scoreHandler);
        record->UnsubscribeLevelUp(m_titleHandler);
    }
}

void PlayerHoleCtrl::UpdateUIScore(int targetScore, int, int) { Global::Send("SHOWADDSCORE", targetScore); }

void PlayerHoleCtrl::UpdateUIKillCount() {
    HoleData* record = GetHoleData();
    if (Mode() == SceneType::Classic) Global::Send("CHANGEATOTHER", record->CurrentKillCount_Total);
    Global::Send("SHOWKILLSTREAKTITLE", record->CurrentKillCount_ThisLife);
}

void PlayerHoleCtrl::DisplayUITitle() { Global::Send("SHOWHOLELEVELTITLE", GetHoleData()->CurrentHoleLevel); }

void PlayerHoleCtrl::AddKillCount(int killCount) {
    GulvarCtrl::AddKillCount(killCount);
    UpdateUIKillCount();
    if (Mode() == SceneType::Battle) Battle::BattleRankData::AddPlayerKill();
}

void PlayerHoleCtrl::SetAttackerName(const std::string& attackerName) {
    GulvarCtrl::SetAttackerName(attackerName);
    if (Mode() == SceneType::Battle) Battle::BattleRankData::SetKillName(attackerName);
}

void PlayerHoleCtrl::Death() {
    GulvarCtrl::Death();
    if (Mode() == SceneType::Battle) Battle::BattleRankData::IsPlayerDead = true;
}

void PlayerHoleCtrl::ResumeHoleState() {
    if (m_resumed) return;
    m_resumed = true;
    ReleaseParts(m_playerMoveCtrl.Get());
    engine::Log::Info("卸载模块脚本，还原物体到初始状态");
}

void PlayerHoleCtrl::OnRemoved() { ResumeHoleState(); }

void PlayerHoleCtrl::OnDespawned() {
    UnregisterEvents();
    if (m_PlayerCamera) engine::Pools::Despawn(*m_PlayerCamera);
}

// ---- PlayerLevelUpCtrl ----

void PlayerLevelUpCtrl::OnCreate() {
    HoleLevelUpCtrl::OnCreate();
    if (auto* root = Object().Parent()) scaleSyncHolder_Cam = root->Find(Global::AppConst::playerCameraName);
}

void PlayerLevelUpCtrl::SizeGrow(HoleData::Row currentLevelData, HoleData::Row /*nextLevelData*/) {
    if (!currentLevelData || !Object().ActiveInHierarchy()) return;
    StartRoutine(ChildrenSizeGrowLerp(float(currentLevelData->Radius), float(currentLevelData->CamDistanceScale)));
}

engine::Routine PlayerLevelUpCtrl::ChildrenSizeGrowLerp(float targetRadius, float camScale) {
    Vec3 end = baseScale * (targetRadius * scaleRadiusRatio);
    Vec3 camEnd{camScale};
    float elapsed = 0.f;
    while (elapsed < growTime) {
        elapsed += engine::Time::DeltaTime();
        float t = std::min(elapsed / growTime, 1.f);
        // Each step blends from the present scale, not the starting one, so growth runs ahead of a
        // linear blend. At 0.1 s a frame with growTime 0.5, t is 0.2, 0.4, 0.6 and the distance
        // covered is 20, 52 and about 81 percent; a t of 1 lands on the end.
        Object().SetLocalScale(glm::mix(Object().LocalScale(), end, t));
        if (scaleSyncHolder_Cam) scaleSyncHolder_Cam->SetLocalScale(glm::mix(scaleSyncHolder_Cam->LocalScale(), camEnd, t));
        HoldHeight();
        co_await engine::NextFrame();
    }
    Object().SetLocalScale(end);
    if (scaleSyncHolder_Cam) scaleSyncHolder_Cam->SetLocalScale(camEnd);
    HoldHeight();
}

// ---- PlayerMoveCtrl ----

void PlayerMoveCtrl::InitComponent(GulvarCtrl& owner) {
    m_GulvarCtrl = &owner;
    holeMoveCtrl = owner.HoleMoveCtrl();
}

void PlayerMoveCtrl::OnStart() { Bind(); }

void PlayerMoveCtrl::Bind() {
    // A joystick already assigned is kept. Without one, m_bound stays false and OnFrame does
    // nothing, since Bind is called only from OnStart.
    if (!playerJs) {
        if (auto* object = engine::FindObject(Global::AppConst::joyStickName)) playerJs = object->GetComponentInChildren<engine::Joystick>(true);
    }
    if (!playerJs) {
        engine::Log::Warning("PlayerMoveCtrl: no joystick \"" + Global::AppConst::joyStickName + "\"");
        return;
    }
    playerJs->onMove.Add(*this, [this](engine::Vec2 v) { OnPlayerMove(v); });
    m_bound = true;
}

void PlayerMoveCtrl::OnFrame() {
    // A finger held still reports no move; the hole keeps going the way the stick points.
    if (!m_bound || !playerJs || !playerJs->IsHeld()) return;
    // The onMove handler has already moved the hole in this frame.
    if (m_movedFrame == engine::Time::FrameCount()) return;
    OnPlayerMove(playerJs->Direction());
}

void PlayerMoveCtrl::OnPlayerMove(engine::Vec2 v) {
    // Several reports in one frame give a single step, from the first.
    if (m_movedFrame == engine::Time::FrameCount()) return;
    m_movedFrame = engine::Time::FrameCount();
    if (!m_GulvarCtrl || m_GulvarCtrl->GetGulvarState() == GulvarState::Dead) return;
    // The movement component lives as long as the owner that registered it.
    if (holeMoveCtrl && m_GulvarCtrl->HoleMoveCtrl() == holeMoveCtrl) holeMoveCtrl->OnHoleMove(v);
}

// ---- PlayerObscuredCtrl ----

void PlayerObscuredCtrl::Describe(engine::Fields<PlayerObscuredCtrl>& fields) {
    fields.Add("playerCamera", &PlayerObscuredCtrl::playerCamera)
        .Add("obscurePoint", &PlayerObscuredCtrl::obscurePoint)
        .Add("rayLength", &PlayerObscuredCtrl::rayLength)
        .Add("distanceMagnitude", &PlayerObscuredCtrl::distanceMagnitude);
}

namespace {
/// Whether the ray's first `length` units pass through the box (slab test).
bool SegmentHits(const engine::Ray& ray, float length, const engine::Bounds& box) {
    // near and far bound the stretch of the segment inside the slabs tested so far. Along x from 0
    // with length 95, a box from 90 to 100 leaves 90 to 95, a hit; one from 96 to 100 leaves 96 to
    // 95, a miss. A box behind the origin makes far negative and also misses.
    float near = 0.f, far = length;
    for (int axis = 0; axis < 3; ++axis) {
        const float from = ray.origin[axis], step = ray.direction[axis];
        // The ray is parallel to this pair of faces: there is no crossing to divide for, and it
        // lies between them all along or never.
        if (std::abs(step) < 1e-8f) {
            if (from < box.min[axis] || from > box.max[axis]) return false;
            continue;
        }
        float t0 = (box.min[axis] - from) / step, t1 = (box.max[axis] - from) / step;
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return false;
    }
    return true;
}
}  // namespace

void PlayerObscuredCtrl::OnSpawned() { playerParent = Object().ParentRef(); }

void PlayerObscuredCtrl::OnLateFrame() {
    if (!playerParent) playerParent = Object().ParentRef();
    if (!playerParent || !playerCamera) return;
    Vec3 p = playerParent->Position();
    Vec3 c = playerCamera->Position();
    Vec3 toCamera = p - c;
    if (glm::length(toCamera) < 1e-4f) return;
    // The start lies distanceMagnitude from the hole on the camera's side, whatever the camera's
    // real distance. With the defaults the ray covers 95 of those 100 units and ends 5 short of
    // the hole.
    Vec3 origin = p - glm::normalize(toCamera) * distanceMagnitude;
    engine::Ray ray{origin, glm::normalize(p - origin)};
    static const int layer = engine::Layers::FromName("TransparentObj");
    if (layer < 0) return;
    bool any = false;
    for (SceneObject::ObjBase* prop : SceneObject::ObjBase::OnLayer(layer)) {
        if (!prop->m_collider || !SegmentHits(ray, rayLength, prop->ColliderBounds())) continue;
        if (!prop->m_collider->IsActiveAndEnabled()) continue;
        any = true;
        prop->SetTransparent(true);
        // Each prop is listed once, so restoring walks a short list.
        if (std::find(currentObscureObjs.begin(), currentObscureObjs.end(), engine::Ref<SceneObject::ObjBase>(prop)) ==
            currentObscureObjs.end())
            currentObscureObjs.push_back(prop);
    }
    // Props are restored together, in the first frame with no hit. While one still blocks the
    // view, those passed earlier stay see-through as well.
    if (any || currentObscureObjs.empty()) return;
    for (auto it = currentObscureObjs.rbegin(); it != currentObscureObjs.rend(); ++it) {
        // A prop may have been destroyed while it was listed, which empties its Ref.
        if (*it) (*it)->SetTransparent(false);
    }
    currentObscureObjs.clear();
}

// ---- PlayerReviveCtrl ----

engine::Routine PlayerReviveCtrl::ReviveCoroutine() {
    // This method is not a coroutine itself: its body runs as soon as it is called, starts the
    // countdown beside the revive and hands BaseRevive's routine back to the caller.
    if (Mode() != SceneType::Battle) AndroidInvoke::VyGame::OpenAdInters();
    StartRoutine(ReviveCountDown());
    return BaseRevive();
}

engine::Routine PlayerReviveCtrl::ReviveCountDown() {
    UI::UIManager::OpenUIWindow("ResumeView");
    std::string attacker = m_GulvarCtrl && m_GulvarCtrl->GetHoleData() ? m_GulvarCtrl->GetHoleData()->AttackerName : "";
    Global::Send("CHANGENAME", attacker);
    const double start = engine::Time::GameTime();
    for (int i = 0; i < 3; ++i) {
        Global::Send("CHANGETIME", int(reviveTime) - i);
        // Each wait is measured from start, so late frames do not add up. A reviveTime of 3 shows
        // 3, 2, 1; the number of rounds is fixed, so 5 would show 5, 4, 3.
        co_await Modes::UntilGameTime(start + i + 1);
    }
    if (UI::UIManager::IsOpen("ResumeView")) UI::UIManager::CloseUIWindow("ResumeView", true);
}

// ---- PlayerUICtrl ----

void PlayerUICtrl::OnCreate() {
    levelProgressSlider = GetComponentInChildren<engine::Slider>(true);
    if (auto* name = Object().Find("NameText")) holeNameText = name->GetComponent<engine::Text>();
}

void PlayerUICtrl::OnLateFrame() {
    // Read once, before KeepScreenScale first adjusts the label; a later reading could pick up an
    // adjusted scale.
    if (m_templateScale <= 0.f) m_templateScale = Object().LocalScale().x;
    KeepScreenScale(Object(), m_templateScale, minScreenScale, maxScreenScale);
}

void PlayerUICtrl::InitComponent(GulvarCtrl& owner) {
    sliderCurrentValue = 0.f;
    m_GulvarCtrl = &owner;
    HoleData* record = owner.GetHoleData();
    if (!record) return;
    currentSkinData = record->CurrentSkinData;
    // The range handler is added before the one that clears the bar, so on a level-up the slider
    // has its new limits before its value heads for 0.
    record->SubscribeLevelUp(*this, [this](HoleData::Row c, HoleData::Row n) { SetLevelProgressRange(c, n); });
    record->SubscribeLevelUp(*this, [this](HoleData::Row, HoleData::Row) { SetLevelProgressValue(0.f); });
    record->SubscribeAddScore(*this, [this](int, int level, int) { SetLevelProgressValue(float(level)); });
    SetLevelProgressValue(0.f);
}

void PlayerUICtrl::SetHoleName(const std::string& name) {
    if (holeNameText) holeNameText->SetText(EscapeRichText(name));
}

void PlayerUICtrl::SetLevelProgressRange(HoleData::Row currentLevelData, HoleData::Row nextLevelData) {
    if (!levelProgressSlider || !currentLevelData || !nextLevelData) return;
    levelProgressSlider->minValue = 0.f;
    // RequiredScore is compared with the whole life's score, while the bar shows this level's:
    // rows of 10 and 30 give a range of 20. At the top both rows are the same and the range is 0.
    levelProgressSlider->maxValue = float(nextLevelData->RequiredScore - currentLevelData->RequiredScore);
}

void PlayerUICtrl::SetLevelProgressValue(float value) {
    // One animation runs at a time: the new one starts from the sliderCurrentValue at which the
    // old one stopped.
    StopAllRoutines();
    if (!Object().ActiveInHierarchy()) {
        sliderCurrentValue = value;
        if (levelProgressSlider) levelProgressSlider->SetValue(value, false);
        return;
    }
    StartRoutine(LevelProgressValueSmooth(value));
}

engine::Routine PlayerUICtrl::LevelProgressValueSmooth(float endValue) {
    float elapsed = 0.f;
    sliderEndValue = endValue;
    if (endValue >= sliderCurrentValue) {
        while (sliderCurrentValue < endValue) {
            elapsed += engine::Time::DeltaTime();
            // This blends from the present value; t reaches 1 after sliderLerpTime, which makes
            // the value equal endValue and ends the loop.
            sliderCurrentValue = glm::mix(sliderCurrentValue, endValue, std::min(elapsed / sliderLerpTime, 1.f));
            if (levelProgressSlider) levelProgressSlider->SetValue(sliderCurrentValue, false);
            co_await engine::NextFrame();
        }
    } else {
        while (sliderCurrentValue > endValue) {
            elapsed += engine::Time::DeltaTime();
            // A falling bar takes up to a full second, as elapsed is not divided by
            // sliderLerpTime.
            sliderCurrentValue = glm::mix(sliderCurrentValue, endValue, std::min(elapsed, 1.f));
            if (levelProgressSlider) levelProgressSlider->SetValue(sliderCurrentValue, false);
            co_await engine::NextFrame();
        }
    }
    sliderCurrentValue = endValue;
    if (levelProgressSlider) levelProgressSlider->SetValue(endValue, false);
}

}  // namespace Gulvar::Player
