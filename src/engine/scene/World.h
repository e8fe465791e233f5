#pragma once
// The world's bookkeeping: every live object, the lifecycle queues, routines, delayed calls,
// deferred destruction and scene changes. Internal to the engine; games use Scene.h.

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class World {
public:
    static World& Get();

    // Objects.
    SceneObject* NewObject(std::string name, SceneObject* parent, bool isTemplate);
    std::vector<SceneObject*> Objects(bool includeHidden, bool includeTemplates = false) const;
    std::vector<SceneObject*> Roots(bool includeTemplates = false) const;
    size_t ObjectCount() const { return m_objects.size(); }
    /// While true, adding components runs no hooks (loading and copying build first).
    bool building = false;

    // Lifecycle.
    void OnComponentAdded(Component& component);
    /// Runs OnCreate/OnActivate for components of a subtree that has just become shown.
    void ActivateTree(SceneObject& root);
    void DeactivateTree(SceneObject& root);
    void Activate(Component& component);
    void Deactivate(Component& component);
    /// Runs the hooks of a freshly built subtree: OnCreate then OnActivate, object by object.
    /// `opened`: made in a running scene, rather than with the scene itself.
    void RunCreateHooks(SceneObject& root, bool opened = true);
    void RunPendingStarts();

    // Frame hooks over every started, enabled component on a shown object.
    void ForEachActive(const std::function<void(Component&)>& call);
    void CallFrame();
    void CallLateFrame();
    void CallPhysicsStep();

    // Routines.
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component& owner);
    void ResumeRoutines(detail::WaitKind phase);
    size_t RoutineCount() const { return m_routines.size(); }
    const std::vector<Component*>& ComponentsOfExactType(std::type_index type) { return m_byType[type]; }

    // Delayed calls.
    void AddInvoke(Component& owner, std::string name, float delay, float interval, bool repeat,
                   std::function<void()> call);
    void CancelInvoke(const Component& owner, std::string_view name, bool all);
    bool IsInvoking(const Component& owner, std::string_view name) const;
    void RunInvokes();

    // Destruction.
    void QueueDestroy(SceneObject& object, float delay);
    void QueueDestroy(Component& component);
    void ProcessDestroys();
    void DestroyNow(SceneObject& object);

    // Scenes.
    void RequestLoad(std::string name, std::shared_ptr<SceneLoad> operation);
    /// Advances background loads and swaps a scene in at the frame's end.
    void ProcessSceneLoads();
    /// Whether this frame's ProcessSceneLoads will swap a scene in.
    bool SceneSwapDue() const;
    /// Loads a scene at once (start-up and tests).
    void LoadSceneNow(const std::string& name);
    const std::string& CurrentScene() const { return m_currentScene; }
    int AddSceneChangedListener(std::function<void(const std::string&, const std::string&)> call);
    void RemoveSceneChangedListener(int handle);
    void UnloadEverything();

private:
    void NotifySceneChanged(const std::string& previous);
    struct SceneChangedListener {
        int handle;
        std::function<void(const std::string&, const std::string&)> call;
    };
    std::vector<SceneChangedListener> m_sceneChangedListeners;
    int m_nextListenerHandle = 1;
    void Remove(SceneObject& object);
    /// Drops freed entries from the component lists, then frees their memory.
    void Sweep();
    std::vector<std::unique_ptr<SceneObject>> m_graveyard;
    template <class Skip, class Call>
    void CallHooks(std::vector<Component*>& list, Skip skip, Call call, const char* what);

    std::unordered_map<SceneObject*, std::unique_ptr<SceneObject>> m_objects;
    std::vector<SceneObject*> m_inOrder;  ///< Every live object in creation order.
    std::unordered_set<SceneObject*> m_removedObjects;  ///< Gone, still to be swept from m_inOrder.
    uint64_t m_nextId = 1;

    std::vector<Ref<Component>> m_pendingStart;
    std::vector<Component*> m_components;  ///< Creation order; null where removed.
    /// Components that may have OnFrame, OnLateFrame and OnPhysicsStep; a class leaves a list
    /// the first time its base's empty hook runs.
    std::vector<Component*> m_hookLists[3];
    std::unordered_map<std::type_index, std::vector<Component*>> m_byType;  ///< Same, by exact class.
    bool m_componentsDirty = false;
    std::unordered_set<Component*> m_removedComponents;  ///< Freed this frame, not yet swept.

    struct RunningRoutine {
        RoutineId id;
        Ref<Component> owner;
        Routine::Handle handle;
        std::shared_ptr<detail::RoutineRoot> root;
        bool stopped = false;
        /// The root's wait, copied when the routine last suspended: a routine only changes
        /// what it waits for while it runs, so the scan need not visit every root.
        detail::WaitKind wait = detail::WaitKind::None;
        double until = 0.0;
        uint64_t startFrame = 0;
        void NoteWait() {
            wait = root->wait;
            until = root->until;
            startFrame = root->startFrame;
        }
    };
    std::vector<RunningRoutine>::iterator FindRoutine(RoutineId id);
    void ForgetRoutine(RunningRoutine& routine);  ///< Frees its frame; the entry stays.
    void EraseRoutine(std::vector<RunningRoutine>::iterator it);
    std::vector<RunningRoutine> m_routines;  ///< In start order, hence sorted by id.
    bool m_anyStopped = false;
    RoutineId m_nextRoutine = 1;
    RoutineId m_running = 0;

    struct PendingInvoke {
        Ref<Component> owner;
        std::string name;
        double due;
        float interval;
        bool repeat;
        std::function<void()> call;
        uint64_t order;
        bool cancelled = false;
    };
    std::vector<PendingInvoke> m_invokes;
    uint64_t m_nextInvoke = 1;

    std::vector<Ref<SceneObject>> m_destroyQueue;
    std::vector<std::pair<double, Ref<SceneObject>>> m_delayedDestroys;
    std::vector<Ref<Component>> m_componentDestroyQueue;

    std::string m_currentScene;
    std::string m_pendingLoad;
    std::vector<std::shared_ptr<SceneLoad>> m_backgroundLoads;
    std::shared_ptr<SceneLoad> m_pendingOperation;

    friend class SceneObject;
};

}  // namespace engine
