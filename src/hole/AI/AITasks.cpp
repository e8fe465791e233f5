// The action tasks of the AI holes' behaviour tree ("pelnu/BehaviorTrees/GulvarAI").

#include "hole/AI/EnemyAIHoleCtrl.h"

#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/Kernel.h"
#include "hole/Modes/BattleRankData.h"
#include "hole/SceneObject/ObjBase.h"

#include "frame/TimerTask.h"

#include "engine/assets/Data.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <memory>

namespace Gulvar::AI {

using engine::TaskStatus;
using engine::Vec3;
using Player::GulvarCtrl;

namespace {

// Half the arena's side in world units: x and z each run from -210 to 210 about the origin.
constexpr float Boundary = 210.f;

// A missing local-data record counts as not being in battle, so callers need no null check of
// their own.
bool InBattle() {
    auto* local = Global::LocalData();
    return local && local->CurLoadSceneType == Managers::SceneType::Battle;
}

// Distances between ground points ignore height, so a sunken or raised object does not seem
// farther off than it is on the map.
Vec3 Ground(const engine::SceneObject& object) {
    Vec3 p = object.Position();
    return {p.x, 0.f, p.z};
}

// Also forces the height to 0, so a call moves an object that is inside the limits but off the
// ground. A hole at x 250, z -30 ends at x 210, z -30.
void ClampToArena(engine::SceneObject& object) {
    Vec3 p = object.Position();
    object.SetPosition({std::clamp(p.x, -Boundary, Boundary), 0.f, std::clamp(p.z, -Boundary, Boundary)});
}

/// The common start step: the AI actor on the task's own object.
class HoleTask : public engine::BehaviorTask {
protected:
    // Looks the actor up again on each start and only then calls Begin, so derived tasks put their
    // start step in Begin; overriding OnStart instead would leave m_actor unset. The lookup can
    // find nothing, which is why the tasks test Actor() before using it.
    void OnStart() override {
        m_actor = Owner().GetComponent<EnemyAIHoleCtrl>();
        Begin();
    }
    virtual void Begin() {}
    EnemyAIHoleCtrl* Actor() const { return m_actor.Get(); }
    engine::Ref<EnemyAIHoleCtrl> m_actor;
};

class IsShencun final : public HoleTask {
    TaskStatus OnUpdate() override {
        // The whole chain of && is the condition of the choice: a missing actor, a scene other
        // than battle and a level of 6 or less all give Failure.
        return Actor() && InBattle() && Actor()->Level() >= 7 ? TaskStatus::Success : TaskStatus::Failure;
    }
};

// Runs the search that fills the actor's two shared lists; FindObjToEat and FindLowerHole read
// those lists and do no search themselves, so they depend on this task having run before them. One
// entry in either list is enough for Success, whatever its level.
class FindCanEat final : public HoleTask {
    void Begin() override {
        if (Actor()) Actor()->FindEatThings(Actor()->CheckRange);
    }
    TaskStatus OnUpdate() override {
        if (!Actor()) return TaskStatus::Failure;
        return Actor()->sharedObjBases.empty() && Actor()->sharedGulvars.empty() ? TaskStatus::Failure
                                                                                 : TaskStatus::Success;
    }
};

// Picks a random prop the hole can swallow from the list of the last search. The choice is made
// once in Begin and OnUpdate just repeats the verdict, so the target does not change between
// ticks.
class FindObjToEat final : public HoleTask {
    void Begin() override {
        taskStatus = TaskStatus::Failure;
        if (!Actor()) return;
        std::vector<engine::Ref<engine::SceneObject>> candidates;
        for (auto& prop : Actor()->sharedObjBases) {
            // The list holds references from an earlier search, and a prop may have gone since
            // then.
            if (!prop) continue;
            auto* base = prop->GetComponent<SceneObject::ObjBase>();
            if (!base || !base->GetObjectData()) continue;
            // The prop's level must be strictly lower: a level 3 hole accepts ConsumeLevel 2 and
            // passes over 3.
            if (base->GetObjectData()->ConsumeLevel >= Actor()->Level()) continue;
            if (!prop->ActiveInHierarchy() || prop->Tag() != "Consumable") continue;
            candidates.push_back(prop);
        }
        // Leaves before the random index is taken, since an empty list has no element to pick. The
        // actor's previous m_TargetEat stays as it was.
        if (candidates.empty()) return;
        Actor()->m_TargetEat = candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
        taskStatus = TaskStatus::Success;
    }
    TaskStatus OnUpdate() override { return taskStatus; }
    TaskStatus taskStatus = TaskStatus::Failure;
};

class FindLowerHole final : public HoleTask {
    TaskStatus OnUpdate() override {
        if (!Actor()) return TaskStatus::Failure;
        // Cleared first, so that a failed search does not leave the previous enemy as the target.
        Actor()->m_TargetEnemy = nullptr;
        // The loop does not stop at the first match, so the last lower hole in the list wins, not
        // the nearest or the weakest. The strict comparison also means a hole can never choose
        // itself.
        for (auto& hole : Actor()->sharedGulvars) {
            if (hole && hole->Level() < Actor()->Level()) Actor()->m_TargetEnemy = hole;
        }
        return Actor()->m_TargetEnemy ? TaskStatus::Success : TaskStatus::Failure;
    }
};

class FindHighHole final : public HoleTask {
    TaskStatus OnUpdate() override {
        if (Actor()) Actor()->m_TargetEnemy = nullptr;
        return TaskStatus::Failure;
    }
};

class ExcapeHighHole final : public HoleTask {
    void Begin() override {
        m_curTaskStatus = TaskStatus::Running;
        if (!Actor() || !Actor()->m_TargetEnemy) {
            m_curTaskStatus = TaskStatus::Failure;
            return;
        }
        m_TargetPos = Ground(Actor()->m_TargetEnemy->Object());
        Vec3 away = m_TargetPos - Ground(Owner());
        // Two holes on the same spot give a zero vector, which has no direction; normalizing it
        // would divide by zero.
        if (glm::length(away) > 1e-4f) away = glm::normalize(away);
        m_ToDir = {away.x, away.z};
        m_curTaskStatus = TaskStatus::Success;
    }
    TaskStatus OnUpdate() override { return m_curTaskStatus; }
    TaskStatus m_curTaskStatus = TaskStatus::Running;
    Vec3 moveTarget{0.f};
    Vec3 m_TargetPos{0.f};
    engine::Vec2 m_ToDir{0.f};
};

// Widens the actor's search by a step that grows with each run. With an expand of 1 and a starting
// range of 5, successive runs give 5, 6, 8 and 11, because FindCount is 0 the first time and rises
// after use. MoveToEat sets the count back to 0 on arrival, so the next step starts small again.
class CreateCheckRange final : public HoleTask {
public:
    explicit CreateCheckRange(float expand) : m_explandRange(expand) {}
    TaskStatus OnUpdate() override {
        if (!Actor()) return TaskStatus::Failure;
        Actor()->CheckRange += m_explandRange * float(Actor()->FindCount);
        Actor()->FindCount += 1;
        return TaskStatus::Success;
    }
    float m_explandRange = 1.f;
};

class ExandCheckRage final : public engine::BehaviorTask {
    TaskStatus OnUpdate() override { return TaskStatus::Success; }
};

/// A pause of the given seconds of game time.
class PauseFor final : public engine::BehaviorTask {
public:
    explicit PauseFor(float seconds) : m_seconds(seconds) {}
    // Stores an end time instead of counting ticks, so the length of the pause does not depend on
    // how often the tree updates.
    void OnStart() override { m_until = engine::Time::GameTime() + m_seconds; }
    TaskStatus OnUpdate() override {
        return engine::Time::GameTime() >= m_until ? TaskStatus::Success : TaskStatus::Running;
    }
    float m_seconds;
    double m_until = 0.0;
};

/// A status shared with callbacks that may outlive the task's run.
using SharedStatus = std::shared_ptr<TaskStatus>;

// Sends the hole to the prop chosen by FindObjToEat and stays Running until the move controller
// calls back. The callback, not OnUpdate, decides on Success.
class MoveToEat final : public HoleTask {
    void Begin() override {
        // Each run gets a status object of its own. A late callback from an earlier run still
        // holds the old one and so cannot mark this run as finished.
        m_curTaskStatus = std::make_shared<TaskStatus>(TaskStatus::Running);
        if (!Actor() || !Actor()->m_TargetEat) {
            *m_curTaskStatus = TaskStatus::Failure;
            return;
        }
        m_TargetPos = Ground(*Actor()->m_TargetEat);
        float distance = glm::length(m_TargetPos - Ground(Owner()));
        auto* move = Actor()->HoleMoveCtrl();
        if (!move) return;
        // The callback captures copies of the actor reference and the status instead of the task,
        // so it touches no task member and can run after the task is gone.
        engine::Ref<EnemyAIHoleCtrl> actor = m_actor;
        SharedStatus status = m_curTaskStatus;
        move->OnHoleMoveAI(m_TargetPos, distance, [actor, status] {
            if (actor) {
                // The meal is over: the search step starts again from zero and the target is
                // released, so the tree has to look for a new one.
                actor->FindCount = 0;
                actor->m_TargetEat = nullptr;
            }
            *status = TaskStatus::Success;
        });
    }
    TaskStatus OnUpdate() override {
        // Runs on every tick of the move, because a target near the edge could otherwise lead the
        // hole out of the arena.
        ClampToArena(Owner());
        return *m_curTaskStatus;
    }
    SharedStatus m_curTaskStatus = std::make_shared<TaskStatus>(TaskStatus::Running);
    Vec3 m_TargetPos{0.f};
};

// Chases the enemy set by FindLowerHole for at most five seconds. The status is only ever Running
// or Failure: timeout, a lost target and contact all end the chase with Failure, so a parent node
// cannot tell them apart.
class MoveToEatHole final : public HoleTask {
    void Begin() override {
        using OsrinFramework::Timer::TimerTaskManager;
        // The timer is keyed by the owner's name, so holes that chase at the same time need
        // different names.
        std::string name = Owner().Name() + "EatHole";
        // A timer still running under this name belongs to a chase that has not timed out, so a
        // second one is refused.
        if (TimerTaskManager::Instance()->IsRunning(name)) {
            *m_TaskStatus = TaskStatus::Failure;
            return;
        }
        SharedStatus status = m_TaskStatus;
        // The timer is created before the target is checked but started only when there is one;
        // without a target the status keeps its earlier value.
        m_LudraTimeTask = TimerTaskManager::CreateLudraTimeTask(
            name, [status] { *status = TaskStatus::Failure; }, 5.f, 1, false);
        if (Actor() && Actor()->m_TargetEnemy) {
            *m_TaskStatus = TaskStatus::Running;
            if (m_LudraTimeTask) m_LudraTimeTask->Start();
        }
    }
    TaskStatus OnUpdate() override {
        if (*m_TaskStatus != TaskStatus::Running) return *m_TaskStatus;
        auto* actor = Actor();
        if (!actor || !actor->m_TargetEnemy) {
            *m_TaskStatus = TaskStatus::Failure;
            return *m_TaskStatus;
        }
        if (auto* move = actor->HoleMoveCtrl()) move->OnFollowHole(actor->m_TargetEnemy->Object());
        // Contact stops the timer first, so its callback does not fire later and its name is free
        // for the next chase.
        if (glm::length(actor->m_TargetEnemy->Object().Position() - Owner().Position()) < 0.1f) {
            if (m_LudraTimeTask) m_LudraTimeTask->Stop();
            *m_TaskStatus = TaskStatus::Failure;
        }
        return *m_TaskStatus;
    }
    SharedStatus m_TaskStatus = std::make_shared<TaskStatus>(TaskStatus::Failure);
    std::shared_ptr<OsrinFramework::Timer::LudraTimeTask> m_LudraTimeTask;
};

// Works in two stages for a hole above level 6 while IsBuffSpawn is set: first it moves to the
// arena's centre, then it follows the local player's hole. The move callback switches stages
// through the shared flag ToEatOther.
class EatLarge final : public HoleTask {
    void Begin() override {
        *m_curTaskStatus = TaskStatus::Failure;
        if (!Actor() || Actor()->Level() <= 6 || !Battle::BattleRankData::IsBuffSpawn) return;
        spinHolder = Owner().Find("SizeScaler/SpinHolder");
        m_TargetPos = Vec3{0.f};
        // The target is the origin, so this is the hole's ground distance from the centre: 50 for
        // a hole at x 30, z 40.
        float distance = glm::length(m_TargetPos - Ground(Owner()));
        auto* move = Actor()->HoleMoveCtrl();
        if (!move) return;
        // The lambda holds the shared flag and not the task, so arriving after the task is
        // destroyed writes to memory that still exists.
        auto reached = ToEatOther;
        move->OnHoleMoveAI(m_TargetPos, distance, [reached] { *reached = true; });
        *m_curTaskStatus = TaskStatus::Running;
    }
    TaskStatus OnUpdate() override {
        if (*ToEatOther && Actor()) {
            // The player's object is looked up once and kept; while there is none, the lookup is
            // repeated on each tick.
            if (!otherHole) {
                auto* local = Global::LocalData();
                if (local && local->myPlayerCtrl) otherHole = local->myPlayerCtrl->ObjectRef();
            }
            if (otherHole) {
                if (auto* move = Actor()->HoleMoveCtrl()) move->OnFollowHole(*otherHole);
                if (glm::length(otherHole->Position() - Owner().Position()) < 0.1f) *m_curTaskStatus = TaskStatus::Failure;
            }
        }
        ClampToArena(Owner());
        return *m_curTaskStatus;
    }
    engine::Ref<engine::SceneObject> spinHolder;
    Vec3 m_TargetPos{0.f};
    Vec3 worldBoundary{Boundary, 0.f, Boundary};
    SharedStatus m_curTaskStatus = std::make_shared<TaskStatus>(TaskStatus::Failure);
    std::shared_ptr<bool> ToEatOther = std::make_shared<bool>(false);
    engine::Ref<engine::SceneObject> otherHole;
};

// Registers a task that needs no settings: the node's data is ignored and T must have a default
// constructor. Tasks with parameters register their own factory in RegisterTasks.
template <class T>
void Task(const char* name) {
    engine::BehaviorTrees::RegisterTask(name, [](const engine::Data&) { return std::make_unique<T>(); });
}

}  // namespace

// The strings are the keys by which tasks are looked up, so a renamed class must keep its string,
// odd spelling included, unless the tree data changes with it.
void RegisterTasks() {
    Task<IsShencun>("IsShencun");
    Task<FindCanEat>("FindCanEat");
    Task<FindObjToEat>("FindObjToEat");
    Task<FindLowerHole>("FindLowerHole");
    Task<FindHighHole>("FindHighHole");
    Task<ExcapeHighHole>("ExcapeHighHole");
    Task<ExandCheckRage>("ExandCheckRage");
    Task<MoveToEat>("MoveToEat");
    Task<MoveToEatHole>("MoveToEatHole");
    Task<EatLarge>("EatLarge");
    engine::BehaviorTrees::RegisterTask("CreateCheckRange", [](const engine::Data& node) {
        // A node without the key gets 1, the same as the member's default.
        float expand = node.Has("expand") ? node["expand"].AsFloat() : 1.f;
        return std::make_unique<CreateCheckRange>(expand);
    });
    engine::BehaviorTrees::RegisterTask("PauseFor", [](const engine::Data& node) {
        float seconds = node.Has("seconds") ? node["seconds"].AsFloat() : 0.2f;
        return std::make_unique<PauseFor>(seconds);
    });
}

}  // namespace Gulvar::AI
