/*
 * Builds a computer-driven hole and supplies the searches its behaviour tree acts on. Creation
 * adds the parts and sets a timer; when that fires, the tree runner is attached and its tasks
 * begin to call FindEatThings. Results, targets and search range are public fields on the
 * controller, through which the tasks pass work to one another.
 */
#include "hole/AI/EnemyAIHoleCtrl.h"

#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/Kernel.h"
#include "hole/Player/HoleComponents.h"
#include "hole/Player/PlayerComponents.h"
#include "hole/SceneObject/ObjBase.h"

#include "frame/TimerTask.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace Gulvar::AI {

using namespace Player;

namespace {
// Counts up from 1 for the life of the program, so two holes never share a timer name.
uint64_t NextInstanceId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

void EnemyAIHoleCtrl::OnCreate() {
    m_SizeScaler = Object().Find("SizeScaler");
    RegisterHoleData(std::make_unique<EnemyHoleData>());
    engine::SceneObject& root = Object();
    // Without a SizeScaler child the root takes its place, so the parts always get a valid object.
    engine::SceneObject& scaler = m_SizeScaler ? *m_SizeScaler : root;
    Player::AddHoleParts<HoleReviveCtrl, EnemyAIHoleConsumeCtrl, HoleLevelUpCtrl>(*this, scaler);
    m_EnemyAIMoveCtrl = &root.AddComponent<EnemyAIMoveCtrl>();
    root.SetTag("Enemy_AI");
    scaler.SetTag("Enemy_AI");
    // The timer holds a reference that can be tested, so a hole removed before the delay ends is
    // simply skipped.
    engine::Ref<EnemyAIHoleCtrl> self(this);
    OsrinFramework::Timer::TimerTaskManager::CreateLudraTimeTask(
        "Add" + std::to_string(NextInstanceId()),
        [self] {
            if (self) self->AttachTree();
        },
        TreeDelay, 1, true);
}

// A missing asset only logs a warning: the runner is still added, but not started. A missing
// runner type is an error and nothing is attached.
void EnemyAIHoleCtrl::AttachTree() {
    m_eb = engine::Assets::Load<engine::BehaviorTreeAsset>(TreePath);
    if (!m_eb) engine::Log::Warning("EnemyAIHoleCtrl: no behaviour tree at " + std::string(TreePath));
    // Added through its type record: the runner's node type is the engine's own.
    const engine::ComponentType* type = engine::Components::Find("BehaviorTree");
    if (!type) {
        engine::Log::Error("EnemyAIHoleCtrl: the behaviour-tree runner is not registered");
        return;
    }
    auto* tree = dynamic_cast<engine::BehaviorTree*>(&Object().AddComponent(*type));
    m_bt = tree;
    if (!tree) return;
    // The tree has to be assigned before StartTree, which takes no argument and works on what the
    // runner holds.
    tree->tree = m_eb;
    if (m_eb) tree->StartTree();
}

void EnemyAIHoleCtrl::OnStart() {
    HoleData* record = GetHoleData();
    // The record is filled before the parts are initialised, so they do not meet an empty one.
    record->InitializeData();
    InitParts(m_EnemyAIMoveCtrl.Get());
    SetGulvarType(GulvarType::AI);
    SetGulvarState(GulvarState::Alive);
}

void EnemyAIHoleCtrl::ResumeHoleState() {
    // OnRemoved calls this too, so the flag makes sure the parts are released only once.
    if (m_resumed) return;
    m_resumed = true;
    ReleaseParts(m_EnemyAIMoveCtrl.Get());
}

void EnemyAIHoleCtrl::FindEatThings(float range) {
    // Both search branches of one pass ask the same question; the physics answers once.
    uint64_t frame = engine::Time::FrameCount();
    // Only an exact match of frame and range reuses the lists; a range widened within the same
    // frame searches again.
    if (frame == m_searchFrame && range == m_searchRange) return;
    m_searchFrame = frame;
    m_searchRange = range;
    sharedObjBases.clear();
    sharedGulvars.clear();
    engine::Vec3 p = Object().Position();
    engine::Vec3 c{p.x, 0.f, p.z};
    // Only props and holes are tested against the spheres; the hole search reaches across most
    // of the city, and its props would otherwise each be tested for nothing.
    auto isProp = [](const engine::Collider& collider) {
        return collider.Object().GetComponent<SceneObject::ObjBase>() != nullptr;
    };
    // A hole's collider sits on a child of the object that carries GulvarCtrl, hence the step to
    // the parent; a prop carries its component on the collider's own object.
    auto holeOf = [](const engine::Collider& collider) -> GulvarCtrl* {
        engine::SceneObject* parent = collider.Object().Parent();
        return parent ? parent->GetComponent<GulvarCtrl>() : nullptr;
    };
    for (engine::Collider* collider : engine::Physics::OverlapSphere(c, range, isProp))
        sharedObjBases.push_back(collider->ObjectRef());
    // Bigger holes notice rivals from farther away: level 3 with a range of 5 looks 35 units out
    // for holes but still only 5 for props.
    float holeRange = float(Level()) * 10.f + range;
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(c, holeRange, [&](const engine::Collider& other) { return holeOf(other) != nullptr; }))
        sharedGulvars.push_back(holeOf(*collider));
}

}  // namespace Gulvar::AI
