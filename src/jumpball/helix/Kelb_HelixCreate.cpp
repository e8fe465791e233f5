/*
 * Builds one tower segment and later breaks it. On start it lists its child steps, picks a
 * difficulty from its height, then adds colour, obstacles, a diamond and gaps. When the ball
 * enters its trigger it makes the next segment above, once. Steps break singly by index or in a
 * timed run, and both ways go through BreakStep, which moves collapseNum on so a later run knows
 * where to resume. Helix, m_stepColliders and the segment's leading children share one index, so a
 * broken step is hidden, not destroyed.
 */
#include "jumpball/helix/Kelb_HelixParts.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Pool.h"
#include "engine/motion/Tween.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"
#include "jumpball/helix/Kelb_Ball.h"
#include "jumpball/helix/Kelb_HelixScenery.h"
#include "jumpball/helix/Kelb_JumpController.h"

#include <fmt/format.h>
#include <string_view>

namespace pa::jumpball {

namespace {
constexpr const char* kJump = "Kelb/Prefabs/Jump/";
// Wreck pieces are never handed back in play; past these counts the oldest is reused.
constexpr int kMaxStepWrecks = 48;
// The check runs after a spawn, so the 17th live obstacle wreck sends the first one back to its
// pool.
constexpr int kMaxObstacleWrecks = 16;
constexpr float kTouchBelow = 4.5f;  ///< Units below the ball whose steps keep their colliders.
constexpr float kTouchAbove = 2.5f;  ///< Units above: higher than a double jump reaches.

Kelb_JumpController& Controller() { return Kelb_JumpController::GetInstance(); }

engine::SceneObject* LoadJump(const std::string& name) {
    return engine::Assets::LoadTemplate(std::string(kJump) + name);
}
}  // namespace

void Kelb_HelixCreate::Describe(engine::Fields<Kelb_HelixCreate>& fields) {
    fields.Add("CameraMoveSpeed", &Kelb_HelixCreate::CameraMoveSpeed)
        .Add("helixMats", &Kelb_HelixCreate::helixMats)
        .Add("interspaceNum", &Kelb_HelixCreate::interspaceNum)
        .Add("barrierNum", &Kelb_HelixCreate::barrierNum)
        .Add("distance", &Kelb_HelixCreate::distance)
        .Add("diamondMin_y", &Kelb_HelixCreate::diamondMin_y)
        .Add("diamondMax_y", &Kelb_HelixCreate::diamondMax_y)
        .Add("tarPosY", &Kelb_HelixCreate::tarPosY)
        .Add("moveSpeed", &Kelb_HelixCreate::moveSpeed)
        .Add("JumpBoardTime", &Kelb_HelixCreate::JumpBoardTime);
}

bool Kelb_HelixCreate::IsDie() const { return Controller().isDie; }

// The order matters: the children are listed before diamonds and gap markers are parented to the
// segment, so those never enter Helix, and the tier is chosen before the counts it sets are used.
void Kelb_HelixCreate::OnStart() {
    collapseNum = 0;
    childCount = Object().ChildCount();
    // A prefix test, so anything that follows "HelixBoard" in the object's name makes no
    // difference.
    isJumpBord = std::string_view(Object().Name()).starts_with("HelixBoard");
    diamondIndexs.clear();
    if (Kelb_CameraMove* rig = Controller().myCameraMove.Get()) CameraMove = rig->ObjectRef();
    Helix.clear();
    for (int i = 0; i < childCount; ++i) {
        Helix.emplace_back(&Object().Child(i));
        diamondIndexs.push_back(i);
    }
    m_stepColliders.clear();
    for (auto& step : Helix) {
        engine::SceneObject* piece = step && step->ChildCount() > 0 ? &step->Child(0) : nullptr;
        // Boards and steps without a piece get a null entry instead of being left out. That keeps
        // this list aligned with Helix, and OnFrame never switches a board's collider off.
        engine::Collider* collider = piece && !step->GetComponent<Kelb_JumpBoard>() ? piece->GetComponent<engine::Collider>() : nullptr;
        m_stepColliders.emplace_back(collider);
    }
    ChooseTier();
    ChangeMaterial(Controller().CurHelixMatIndex());
    CreateBarrier();
    CreateDiamond();
    if (Controller().curHelixNum != 1) CreateInterspace();
}

// Turns a tier number into a world height, 3 units per number, scaled by the segment. At scale 1,
// Number(10) = 9 * 3 + 1 = 28 and Number(25) = 73.
float Kelb_HelixCreate::Number(float num) const {
    return (num - 1.f) * 3.f * Object().LocalScale().y + 1.f;
}

// Each tier includes its upper bound: at scale 1, y = 28 is still in the first tier. At y <= 0 no
// tier matches and the field values stay as they were set.
void Kelb_HelixCreate::ChooseTier() {
    float y = Object().Position().y;
    if (y > 0 && y <= Number(10)) {
        interspaceNum = 0.5f;
        barrierNum = 0.5f;
    } else if (y > Number(10) && y <= Number(25)) {
        interspaceNum = 1.f;
        barrierNum = 0.5f;
    } else if (y > Number(25) && y <= Number(45)) {
        interspaceNum = 1.f;
        barrierNum = 1.f;
    } else if (y > Number(45) && y <= Number(60)) {
        interspaceNum = 1.5f;
        barrierNum = 1.5f;
    } else if (y > Number(60)) {
        interspaceNum = 2.f;
        barrierNum = 2.f;
    }
    // The tier values are doubled into the final counts, so 0.5 becomes 1 and 1.5 becomes 3.
    // Calling this twice at y <= 0 would double the fields again.
    interspaceNum *= 2.f;
    barrierNum *= 2.f;
}

void Kelb_HelixCreate::ChangeMaterial(int index) {
    if (index < 0 || index >= static_cast<int>(helixMats.size())) return;
    for (auto& step : Helix) {
        engine::SceneObject* object = step.Get();
        // Boards keep their own material. On other steps child 0 is the visible piece, which is
        // why obstacles must be added after it.
        if (!object || object->ChildCount() == 0 || object->GetComponent<Kelb_JumpBoard>()) continue;
        if (auto* render = object->Child(0).GetComponent<engine::MeshRenderer>())
            render->SetSharedMaterial(helixMats[static_cast<size_t>(index)]);
    }
}

// Puts a solid obstacle and its scoring trigger on the same spot. Both become children of the
// step, so they vanish with it, and BreakStep recognises an obstacle by a child count above 1.
void Kelb_HelixCreate::CreateBarrier() {
    if (barrierNum <= 0) return;
    engine::SceneObject* solid = LoadJump("triangle");
    engine::SceneObject* score = LoadJump("triangle1");
    if (!solid || !score) return;
    // Runs once for each whole or started unit of barrierNum: 1 gives one pass, 3 gives three. A
    // pass whose step can't be used is skipped, not drawn again.
    for (int k = 1; k - 1 < barrierNum; ++k) {
        int index = Controller().GetRandomNum();
        if (index >= static_cast<int>(Helix.size()) || !Helix[index]) continue;
        engine::SceneObject& step = *Helix[index];
        if (step.ChildCount() == 0) continue;
        engine::SceneObject& piece = step.Child(0);
        auto spike = engine::Instantiate(*solid, piece.Position(), piece.Rotation());
        auto trigger = engine::Instantiate(*score, piece.Position(), piece.Rotation());
        spike->SetParent(Helix[index], true);
        trigger->SetParent(Helix[index], true);
    }
}

// Cuts gaps by hiding two or three neighbouring steps and leaves a marker where they were. The
// marker hangs on the segment, since a child of a hidden step would be hidden too.
void Kelb_HelixCreate::CreateInterspace() {
    if (interspaceNum <= 0) return;
    engine::SceneObject* marker = LoadJump("triangle2");
    if (!marker) return;
    for (int k = 1; k - 1 < interspaceNum; ++k) {
        int index = Controller().GetRandomNum();
        try {
            int coin = engine::Random::Range(0, 2);
            int width = coin == 0 ? 3 : 2;
            // The marker goes to the middle of a three-step gap. With index 7, coin 0 hides 7, 6
            // and 5 and marks 6; coin 1 hides 7 and 6 and marks 7.
            int at = coin == 0 ? index - 1 : index;
            engine::SceneObject& mark = Helix.at(static_cast<size_t>(at))->Child(0);
            auto gap = engine::Instantiate(*marker, mark.Position(), mark.Rotation());
            gap->SetParent(ObjectRef(), true);
            bool plainStep = Helix.at(static_cast<size_t>(index))->GetComponent<Kelb_HelixItem>();
            // In a board segment a three-step gap is given up when the step at index has no
            // Kelb_HelixItem; its marker stays.
            if (coin == 0 && isJumpBord && !plainStep) continue;
            // Near the bottom index - off can fall below 0. The cast then makes it huge, at()
            // throws, and the catch logs it and goes on with the next gap; steps hidden before the
            // throw stay hidden.
            for (int off = 0; off < width; ++off) Helix.at(static_cast<size_t>(index - off))->SetActive(false);
        } catch (const std::exception& error) {
            engine::Log::Warning(fmt::format("错误{}           {}         {}", index, childCount, error.what()));
        }
    }
}

// Draws a position in the list of free step indexes, not a step index, and removes the entry so it
// can't be drawn again. An empty range gives -1, which the caller must check.
int Kelb_HelixCreate::GetRandom(int min, int max) {
    if (max <= min) return -1;
    int position = engine::Random::Range(min, max);
    int value = diamondIndexs[static_cast<size_t>(position)];
    diamondIndexs.erase(diamondIndexs.begin() + position);
    return value;
}

void Kelb_HelixCreate::CreateDiamond() {
    if (engine::Random::Value() >= 1.f) return;
    // Starting at position 4 of the untouched list keeps the diamond off steps 0 to 3; a segment
    // of four steps or fewer gets none.
    int index = GetRandom(4, static_cast<int>(diamondIndexs.size()));
    if (index < 0 || index >= static_cast<int>(Helix.size()) || !Helix[index]) return;
    engine::SceneObject* prefab = LoadJump("Diamond");
    if (!prefab) return;
    engine::Vec3 at = Helix[index]->Position();
    at.y += engine::Random::Range(diamondMin_y, diamondMax_y);
    auto gem = engine::Instantiate(*prefab, at, engine::Quat{1, 0, 0, 0});
    gem->SetParent(ObjectRef(), true);
}

void Kelb_HelixCreate::OnFrame() {
    // Only steps near the ball can touch it; the others rest, so the physics step does not move
    // hundreds of colliders with the tower. The band reaches a turn and a half down for falls.
    Kelb_BallJump* ball = Controller().ballJump.Get();
    if (!ball) return;
    float y = ball->Object().Position().y;
    for (size_t i = 0; i < m_stepColliders.size(); ++i) {
        engine::Collider* collider = m_stepColliders[i].Get();
        if (!collider || !Helix[i]) continue;
        float h = Helix[i]->Position().y;
        // With the ball at y = 10, colliders are on for steps strictly between 5.5 and 12.5.
        bool near = h > y - kTouchBelow && h < y + kTouchAbove;
        if (collider->Enabled() != near) collider->SetEnabled(near);
    }
}

void Kelb_HelixCreate::OnOverlapBegin(engine::Collider& other) {
    if (!other.Object().HasTag("Sphere")) return;
    CreateNextHelix();
}

void Kelb_HelixCreate::CreateNextHelix() {
    // The flag makes the call harmless when repeated, whether it comes from the trigger or from
    // other code. It is set before the prefab is loaded, so a failed load isn't tried again.
    if (m_spawned) return;
    m_spawned = true;
    auto& controller = Controller();
    controller.StartScore();
    engine::SceneObject* prefab = engine::Assets::LoadTemplate(controller.GetPrefabName());
    if (auto* trigger = GetComponent<engine::BoxCollider>()) engine::Destroy(*trigger);
    if (!prefab) return;
    engine::Vec3 at{0.f, Object().Position().y + distance, 0.f};
    auto next = engine::Instantiate(*prefab, at, Object().Rotation());
    next->SetParent(controller.helixParent, true);
    // Parenting keeps the world pose, so the local rotation is cleared afterwards to line the new
    // segment up with the turning parent.
    next->SetLocalRotation(engine::Quat{1, 0, 0, 0});
    controller.CalculateHelixCount();
    if (Kelb_CameraMove* rig = controller.myCameraMove.Get()) rig->Camspeed = CameraMoveSpeed;
    controller.ResetExistIndexs();
    controller.CheckHelixNum();
    controller.HideTip();
}

// Null when the prefab can't be loaded; BreakStep then hides the step without a wreck.
engine::Pool* Kelb_HelixCreate::CollapsePool(const char* name) {
    engine::SceneObject* prefab = LoadJump(name);
    if (!prefab) return nullptr;
    return &engine::Pools::Get(name, *prefab);
}

// Only even steps leave a wreck here: step 4 does, step 5 doesn't.
void Kelb_HelixCreate::CollapseOneItem(int index) { BreakStep(index, index % 2 == 0); }

// Hides the step and spawns its wrecks from pools. An index out of range or an empty entry changes
// nothing but collapseNum.
void Kelb_HelixCreate::BreakStep(int index, bool withWreck) {
    collapseNum = index;
    if (index < 0 || index >= static_cast<int>(Helix.size()) || !Helix[index]) return;
    engine::SceneObject& step = *Helix[index];
    engine::Vec3 p = step.Position();
    // The wreck takes the step piece's own turn, so it matches the segment's direction.
    engine::Quat turn = step.ChildCount() > 0 ? step.Child(0).Rotation() : step.Rotation();
    step.SetActive(false);
    if (step.ChildCount() > 1) {
        if (engine::Pool* pool = CollapsePool("triangleCollapse")) {
            auto wreck = pool->Spawn(p, turn * engine::math::Euler(1.f, 0.f, 0.f));
            engine::SceneObject* inner = wreck->Find("triangleCollapse");
            bool upsideDown = inner && inner->Up().y < 0;
            wreck->SetLocalScale(upsideDown ? engine::Vec3{1, 1, -1} : engine::Vec3{1, 1, 1});
            // item is assigned further down, so at this point it is the latest step wreck of an
            // earlier call, and the obstacle wreck falls along with that one.
            if (item) wreck->SetParent(item, true);
            if (pool->CountSpawned() > kMaxObstacleWrecks) pool->Despawn(*pool->Spawned().front());
        }
    }
    if (withWreck) {
        if (engine::Pool* pool = CollapsePool("collapse")) {
            auto wreck = pool->Spawn(p, turn);
            item = wreck;
            // A reused wreck may still carry the tween of its last fall, which would pull it
            // towards the old height. With the default tarPosY, a step at y = 12 drops its wreck
            // to 7.
            engine::Tweens::Kill(*wreck);
            engine::Tweens::MoveY(*wreck, p.y + tarPosY, moveSpeed).SetEase(engine::Ease::InQuad);
            if (pool->CountSpawned() > kMaxStepWrecks) pool->Despawn(*pool->Spawned().front());
        }
    }
    collapseNum = index + 1;
}


engine::Routine Kelb_HelixCreate::CollapseOne() { return CollapseRemaining(); }

engine::Routine Kelb_HelixCreate::CoroutineCollapse() {
    engine::Log::Info(fmt::format("继续坍塌 {} {} {}", Object().Name(), collapseNum, childCount));
    co_await engine::Seconds(0.3f);
    co_await CollapseRemaining();
}

engine::Routine Kelb_HelixCreate::CollapseRemaining() {
    isCollapse = true;
    int loop = 0;
    for (int index = collapseNum; index < static_cast<int>(Helix.size()); ++index, ++loop) {
        if (!Helix[index]) continue;
        // A board isn't broken: after JumpBoardTime the whole segment is destroyed, and the
        // routine must return at once because its own object is going. EndCollapseOne isn't called
        // on this path.
        if (Helix[index]->GetComponent<Kelb_JumpBoard>()) {
            engine::Log::Warning("这是跳板");
            seeJumpBoard = true;
            co_await engine::Seconds(JumpBoardTime);
            Controller().isCollapsing = false;
            engine::Destroy(Object());
            co_return;
        }
        // Wrecks alternate from the start of the run, not by step number: resuming at 5 gives
        // wrecks for 5 and 7.
        BreakStep(index, loop % 2 == 0);
        co_await engine::Seconds(0.09f);
    }
    isCollapse = false;
    // Reports the end of the segment to the controller unless the ball has died in the meantime.
    if (!IsDie() && !seeJumpBoard) Controller().EndCollapseOne();
}

void Kelb_HelixCreate::CheckDestoryHelix() { engine::Log::Info("检测"); }

}  // namespace pa::jumpball
