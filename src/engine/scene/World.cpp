/*
 * Owns the live objects and drives what happens to them: create and frame hooks, routines, delayed
 * calls, destruction and scene swaps. m_objects holds the ownership, while lists of raw pointers
 * keep creation order for searches and hooks. Hooks can change these lists during a walk, so
 * entries are often marked or nulled first and taken out at the end of a pass, for components and
 * objects in Sweep. A component goes from OnCreate and OnActivate through OnStart to the frame
 * hooks, and ends with OnDeactivate and OnRemoved. A scene load clears the old scene through the
 * same destroy queue before it builds the new one.
 */
#include "engine/scene/World.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Modules.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneLoader.h"

#include <algorithm>

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

// Makes a bare object and links it below its parent; no hooks run here. The parent's layer is
// copied once, at this moment.
SceneObject* World::NewObject(std::string name, SceneObject* parent, bool isTemplate) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject());
    SceneObject* raw = object.get();
    raw->m_name = std::move(name);
    raw->m_id = m_nextId++;
    raw->m_isTemplate = isTemplate;
    m_inOrder.push_back(raw);
    m_objects[raw] = std::move(object);
    if (parent) {
        raw->m_parent = parent;
        parent->m_children.push_back(raw);
        raw->m_layer = parent->m_layer;
    }
    return raw;
}

// An object waiting for its destruction counts as hidden. Dead entries stay in m_inOrder until
// Sweep and are passed over.
std::vector<SceneObject*> World::Objects(bool includeHidden, bool includeTemplates) const {
    std::vector<SceneObject*> found;
    found.reserve(m_inOrder.size());
    for (SceneObject* object : m_inOrder) {
        if (!object || !object->IsAlive()) continue;
        if (object->m_destroyPending && !includeHidden) continue;
        if (object->m_isTemplate && !includeTemplates) continue;
        if (!includeHidden && !object->ActiveInHierarchy()) continue;
        found.push_back(object);
    }
    return found;
}

// Hidden roots and those queued for destruction are included, so a caller that minds has to test
// for them, as LoadSceneNow does.
std::vector<SceneObject*> World::Roots(bool includeTemplates) const {
    std::vector<SceneObject*> roots;
    for (SceneObject* object : m_inOrder) {
        if (!object || !object->IsAlive() || object->m_parent) continue;
        if (object->m_isTemplate && !includeTemplates) continue;
        roots.push_back(object);
    }
    return roots;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void World::OnComponentAdded(Component& component) {
    m_components.push_back(&component);
    m_byType[component.Type().type].push_back(&component);
    // A new component enters each hook list whatever its class; CallHooks later drops it from
    // those it has no hook for.
    for (auto& list : m_hookLists) list.push_back(&component);
    // While a tree is being built its fields may be unread, so the hooks wait for RunCreateHooks.
    // Templates get none.
    if (building || component.Object().IsTemplate()) return;
    if (!component.Object().ActiveInHierarchy()) return;
    Activate(component);
}

// Brings a component in step with its object: OnCreate once, then OnActivate if it is switched on
// and shown. The flags are set before their hooks, so a hook that leads back here does not run
// twice.
void World::Activate(Component& component) {
    if (component.m_removed) return;
    SceneObject* where = &component.Object();
    if (!component.m_created) {
        component.m_created = true;
        Guarded(where, "OnCreate", [&] { component.OnCreate(); });
        if (!component.IsAlive() || component.m_removed) return;
        m_pendingStart.emplace_back(&component);
    }
    // Tested after OnCreate, which may switch the component off or hide its object. A switched-off
    // component still gets OnCreate and its place in the start queue.
    if (component.m_enabled && !component.m_activated && where->ActiveInHierarchy()) {
        component.m_activated = true;
        Guarded(where, "OnActivate", [&] { component.OnActivate(); });
    }
}

void World::Deactivate(Component& component) {
    if (!component.m_activated) return;
    component.m_activated = false;
    Guarded(&component.Object(), "OnDeactivate", [&] { component.OnDeactivate(); });
}

// Handles the object's own components first, then goes down into children that are themselves
// switched on. A handle reads as none once a hook has destroyed its target, and that entry is
// skipped.
void World::ActivateTree(SceneObject& root) {
    if (root.IsTemplate() || !root.ActiveInHierarchy()) return;
    // Copy the lists: hooks may add components or children.
    std::vector<Ref<Component>> components;
    for (auto& component : root.m_components) components.emplace_back(component.get());
    for (auto& component : components) {
        if (Component* live = component.Get()) Activate(*live);
    }
    std::vector<Ref<SceneObject>> children(root.m_children.begin(), root.m_children.end());
    for (auto& child : children) {
        if (SceneObject* live = child.Get(); live && live->m_activeSelf) ActivateTree(*live);
    }
}

// Does not ask whether the root is shown, since it also runs for objects being destroyed. Routines
// end here; delayed calls are left alone.
void World::DeactivateTree(SceneObject& root) {
    std::vector<Ref<Component>> components;
    for (auto& component : root.m_components) components.emplace_back(component.get());
    for (auto& component : components) {
        if (Component* live = component.Get()) {
            Deactivate(*live);
            StopRoutines(*live);
        }
    }
    std::vector<Ref<SceneObject>> children(root.m_children.begin(), root.m_children.end());
    for (auto& child : children) {
        if (SceneObject* live = child.Get(); live && live->m_activeSelf) DeactivateTree(*live);
    }
}

void World::RunCreateHooks(SceneObject& root, bool opened) {
    if (opened && !root.IsTemplate()) root.MarkShown();
    ActivateTree(root);
}

void World::RunPendingStarts() {
    // Starts may create objects with starts of their own; run until none is left.
    for (int pass = 0; pass < 16 && !m_pendingStart.empty(); ++pass) {
        // Taken out first, because OnStart may create components that queue up in m_pendingStart.
        auto pending = std::move(m_pendingStart);
        m_pendingStart.clear();
        for (auto& ref : pending) {
            Component* component = ref.Get();
            if (!component || component->m_started || component->m_removed) continue;
            if (!component->Object().ActiveInHierarchy() || !component->m_enabled) {
                m_pendingStart.push_back(ref);
                continue;
            }
            component->m_started = true;
            Guarded(&component->Object(), "OnStart", [&] { component->OnStart(); });
        }
        // What is left waits for its object to be shown or switched on.
        bool anyReady = std::any_of(m_pendingStart.begin(), m_pendingStart.end(), [](auto& r) {
            Component* c = r.Get();
            return c && !c->m_started && c->Object().ActiveInHierarchy() && c->m_enabled;
        });
        // Without this, waiting components would be taken out and put back for all 16 passes. If
        // the passes run out, the rest stays queued for the next call.
        if (!anyReady) break;
    }
}

// Walks the list by index up to the size it had at the start: a hook may append components, which
// can move the storage, and the newcomers wait for the next round. A component gets no call before
// its OnStart, nor while it is switched off or hidden.
template <class Skip, class Call>
void World::CallHooks(std::vector<Component*>& list, Skip skip, Call call, const char* what) {
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component) continue;
        if (skip(component->Type())) {
            // The class has no such hook: it leaves this list for good.
            list[i] = nullptr;
            // The entry was nulled and not erased, so that the indexes of this walk stay right;
            // Sweep closes the gap.
            m_componentsDirty = true;
            continue;
        }
        if (!component->m_started || !component->m_enabled || component->m_removed) continue;
        if (!component->Object().ActiveInHierarchy()) continue;
        Guarded(&component->Object(), what, [&] { call(*component); });
    }
}

void World::ForEachActive(const std::function<void(Component&)>& call) {
    CallHooks(m_components, [](const ComponentType&) { return false; }, call, "callback");
}
void World::CallFrame() {
    // List 0 belongs to OnFrame, 1 to OnLateFrame and 2 to OnPhysicsStep. A class dropped from one
    // stays in the others.
    CallHooks(m_hookLists[0], [](const ComponentType& t) { return t.noFrame; }, [](Component& c) { c.OnFrame(); },
              "OnFrame");
}
void World::CallLateFrame() {
    CallHooks(m_hookLists[1], [](const ComponentType& t) { return t.noLateFrame; },
              [](Component& c) { c.OnLateFrame(); }, "OnLateFrame");
}
void World::CallPhysicsStep() {
    CallHooks(m_hookLists[2], [](const ComponentType& t) { return t.noPhysicsStep; },
              [](Component& c) { c.OnPhysicsStep(); }, "OnPhysicsStep");
}

// ---------------------------------------------------------------------------------------------
// Routines

RoutineId World::StartRoutine(Component& owner, Routine routine) {
    // 0 stands for no routine, here and in m_running.
    if (!routine.Valid()) return 0;
    if (!owner.Object().ActiveInHierarchy()) {
        Log::Warning(owner.Object().Path() + ": a routine cannot start on a hidden object");
        return 0;
    }
    Routine::Handle handle = routine.Release();
    RunningRoutine entry{m_nextRoutine++, Ref<Component>(&owner), handle, handle.promise().root};
    entry.root->leaf = handle;
    RoutineId id = entry.id;
    // Listed before its first step, so that the routine can be found and stopped from inside its
    // own body.
    m_routines.push_back(entry);
    ++owner.m_routineCount;

    // A routine may start another from its body, so the outer id is kept and put back after the
    // step.
    RoutineId outer = m_running;
    m_running = id;
    auto root = entry.root;
    Guarded(&owner.Object(), "routine", [&] { root->leaf.resume(); });
    m_running = outer;

    // Looked up again, because the body may have started or stopped routines and so moved the
    // list.
    auto it = FindRoutine(id);
    if (it == m_routines.end()) return id;
    // A routine stopped during its own step was just marked; its entry can go now that the step is
    // over.
    if (root->finished || it->stopped) {
        if (root->error) {
            try {
                std::rethrow_exception(root->error);
            } catch (const std::exception& error) {
                LogHookError(owner.IsAlive() ? &owner.Object() : nullptr, "routine", error.what());
            } catch (...) {
                LogHookError(owner.IsAlive() ? &owner.Object() : nullptr, "routine", "an unknown exception");
            }
        }
        EraseRoutine(it);
        return root->finished ? 0 : id;
    }
    it->NoteWait();
    return id;
}

// Gives end() for an unknown or ended id. The binary search relies on the order, so add at the
// back and remove in ways that keep the order of the rest.
std::vector<World::RunningRoutine>::iterator World::FindRoutine(RoutineId id) {
    // Ids grow with each start and the list keeps start order, so it is sorted by id.
    auto it = std::lower_bound(m_routines.begin(), m_routines.end(), id,
                               [](const RunningRoutine& r, RoutineId wanted) { return r.id < wanted; });
    return it != m_routines.end() && it->id == id ? it : m_routines.end();
}

// Destroys the coroutine's frame and lowers the owner's count, by which StopRoutines can leave
// early. The caller takes the entry out of the list, and the routine must not be running.
void World::ForgetRoutine(RunningRoutine& routine) {
    routine.handle.destroy();
    if (Component* owner = routine.owner.Get(); owner && owner->m_routineCount > 0) --owner->m_routineCount;
}

void World::EraseRoutine(std::vector<RunningRoutine>::iterator it) {
    ForgetRoutine(*it);
    m_routines.erase(it);
}

void World::StopRoutine(RoutineId id) {
    auto it = FindRoutine(id);
    if (it == m_routines.end()) return;
    // The running routine is still executing in its frame, so it is marked here and removed once
    // its step is over.
    if (it->id == m_running) {
        it->stopped = true;
        m_anyStopped = true;
    } else {
        EraseRoutine(it);
    }
}

void World::StopRoutines(const Component& owner) {
    // Most components never start a routine; hiding or destroying them costs nothing here.
    if (owner.m_routineCount == 0) return;
    for (auto it = m_routines.begin(); it != m_routines.end();) {
        if (it->owner.Raw() == &owner && !it->stopped) {
            if (it->id == m_running) {
                it->stopped = true;
                m_anyStopped = true;
                ++it;
            } else {
                ForgetRoutine(*it);
                it = m_routines.erase(it);
            }
        } else {
            ++it;
        }
    }
}

// Collects the ids due in this phase, then resumes them one by one, looking each up again since an
// earlier one may have stopped it. A routine started on the way is not among them. Marked entries
// are taken out at the end.
void World::ResumeRoutines(detail::WaitKind phase) {
    using detail::WaitKind;
    // Hiding and destroying stop an object's routines at once, so the scan reads only the wait
    // each entry noted when it last suspended, and looks at owners just for the routines due.
    std::vector<RoutineId> due;
    const uint64_t frame = Time::FrameCount();
    const double gameTime = phase == WaitKind::Frame ? Time::GameTime() : 0.0;
    const double realTime = phase == WaitKind::Frame ? Time::RealTime() : 0.0;
    for (const RunningRoutine& entry : m_routines) {
        if (entry.stopped) continue;
        bool ready = false;
        switch (entry.wait) {
            case WaitKind::None:
            case WaitKind::Frame:
            // An entry with startFrame 10 is due from frame 11 on, so it does not run twice in one
            // frame.
            case WaitKind::Until: ready = phase == WaitKind::Frame && frame > entry.startFrame; break;
            case WaitKind::GameTime: ready = phase == WaitKind::Frame && gameTime >= entry.until; break;
            case WaitKind::RealTime: ready = phase == WaitKind::Frame && realTime >= entry.until; break;
            case WaitKind::EndOfFrame: ready = phase == WaitKind::EndOfFrame; break;
            case WaitKind::PhysicsStep: ready = phase == WaitKind::PhysicsStep; break;
        }
        if (ready) due.push_back(entry.id);
    }
    for (size_t i = 0; i < due.size(); ++i) {
        const RoutineId id = due[i];
        auto it = FindRoutine(id);
        if (it == m_routines.end() || it->stopped) continue;
        Component* owner = it->owner.Get();
        // With its owner gone or hidden, the routine is ended, not paused.
        if (!owner || owner->m_removed || !owner->Object().ActiveInHierarchy()) {
            it->stopped = true;
            m_anyStopped = true;
            continue;
        }
        auto root = it->root;
        // The condition is asked once a frame. If it does not hold, or there is none, the entry
        // keeps its wait and comes up again next frame.
        if (root->wait == detail::WaitKind::Until) {
            bool holds = false;
            Guarded(&owner->Object(), "routine condition", [&] { holds = root->condition && root->condition(); });
            if (!holds) continue;
        }
        root->wait = detail::WaitKind::None;
        m_running = id;
        Guarded(&owner->Object(), "routine", [&] { root->leaf.resume(); });
        m_running = 0;
        if (root->finished && root->error) {
            try {
                std::rethrow_exception(root->error);
            } catch (const std::exception& error) {
                LogHookError(owner->IsAlive() ? &owner->Object() : nullptr, "routine", error.what());
            } catch (...) {
                LogHookError(owner->IsAlive() ? &owner->Object() : nullptr, "routine", "an unknown exception");
            }
            root->error = nullptr;
        }
        it = FindRoutine(id);
        if (it == m_routines.end()) continue;
        if (root->finished) {
            it->stopped = true;
            m_anyStopped = true;
        } else {
            it->NoteWait();
        }
    }
    // StopRoutine and StopRoutines set this flag too, so there may be entries to clear even if no
    // routine finished in this round.
    if (!m_anyStopped) return;
    m_anyStopped = false;
    // Out of the list before their frames go: a frame's destructors may start or stop routines.
    auto kept = std::stable_partition(m_routines.begin(), m_routines.end(),
                                      [](const RunningRoutine& entry) { return !entry.stopped; });
    std::vector<RunningRoutine> ended(std::make_move_iterator(kept), std::make_move_iterator(m_routines.end()));
    m_routines.erase(kept, m_routines.end());
    for (RunningRoutine& entry : ended) ForgetRoutine(entry);
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

void World::AddInvoke(Component& owner, std::string name, float delay, float interval, bool repeat,
                      std::function<void()> call) {
    // A negative delay counts as 0. The running number settles the order of calls due at the same
    // time.
    m_invokes.push_back({Ref<Component>(&owner), std::move(name), Time::GameTime() + std::max(0.f, delay),
                         interval, repeat, std::move(call), m_nextInvoke++});
}

void World::CancelInvoke(const Component& owner, std::string_view name, bool all) {
    // Marks without erasing, since a delayed call may cancel others while RunInvokes works on the
    // list. RunInvokes erases the marked ones at its end.
    for (auto& invoke : m_invokes) {
        if (invoke.owner.Raw() == &owner && (all || invoke.name == name)) invoke.cancelled = true;
    }
}

bool World::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(), [&](const PendingInvoke& invoke) {
        return !invoke.cancelled && invoke.owner.Get() == &owner && (name.empty() || invoke.name == name);
    });
}

// Runs the calls due now, earliest first and in order of request for equal times. Calls added on
// the way wait for the next round.
void World::RunInvokes() {
    double now = Time::GameTime();
    std::vector<size_t> due;
    for (size_t i = 0; i < m_invokes.size(); ++i) {
        if (!m_invokes[i].cancelled && m_invokes[i].due <= now) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        if (m_invokes[a].due != m_invokes[b].due) return m_invokes[a].due < m_invokes[b].due;
        return m_invokes[a].order < m_invokes[b].order;
    });
    std::vector<uint64_t> orders;
    for (size_t index : due) orders.push_back(m_invokes[index].order);
    for (uint64_t order : orders) {
        auto it = std::find_if(m_invokes.begin(), m_invokes.end(), [order](auto& i) { return i.order == order; });
        if (it == m_invokes.end() || it->cancelled) continue;
        // Hiding the owner does not hold back a delayed call; being destroyed or removed does.
        Component* owner = it->owner.Get();
        if (!owner || owner->m_removed) {
            it->cancelled = true;
            continue;
        }
        // Copied, because the call may add delayed calls and so move the entry it came from.
        auto call = it->call;
        // Settled before the call, so that the call can cancel its own repetition. The next time
        // counts from the due time, not from now: due 1.0 with interval 0.5, run at 2.2, gives
        // 1.5, so it catches up by one call a round. A repeat with interval 0 runs once.
        if (it->repeat && it->interval > 0.f) {
            it->due += it->interval;
        } else {
            it->cancelled = true;
        }
        Guarded(&owner->Object(), "delayed call " + it->name, [&] { call(); });
    }
    std::erase_if(m_invokes, [](const PendingInvoke& invoke) { return invoke.cancelled || !invoke.owner; });
}

// ---------------------------------------------------------------------------------------------
// Destruction

void World::QueueDestroy(SceneObject& object, float delay) {
    // Not marked as pending until the delay is over, so the object can still be found and may be
    // destroyed earlier.
    if (delay > 0.f) {
        m_delayedDestroys.emplace_back(Time::GameTime() + delay, Ref<SceneObject>(&object));
        return;
    }
    if (object.m_destroyPending) return;
    object.m_destroyPending = true;
    m_destroyQueue.emplace_back(&object);
}

void World::QueueDestroy(Component& component) { m_componentDestroyQueue.emplace_back(&component); }

// Moves delayed requests that have fallen due to the queue, then empties both queues, components
// before objects in each pass. What is left after 8 passes waits for the next call.
void World::ProcessDestroys() {
    double now = Time::GameTime();
    for (auto& [due, object] : m_delayedDestroys) {
        // With delay 0 this adds to m_destroyQueue, not to the list being walked.
        if (due <= now && object) QueueDestroy(*object, 0.f);
    }
    std::erase_if(m_delayedDestroys, [now](auto& entry) { return entry.first <= now || !entry.second; });

    // Destroying may run hooks that destroy more; loop until settled.
    for (int pass = 0; pass < 8 && (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()); ++pass) {
        auto components = std::move(m_componentDestroyQueue);
        m_componentDestroyQueue.clear();
        for (auto& ref : components) {
            Component* component = ref.Get();
            if (!component || component->m_removed) continue;
            SceneObject& owner = component->Object();
            Deactivate(*component);
            StopRoutines(*component);
            CancelInvoke(*component, {}, true);
            // OnRemoved pairs with OnCreate: a component that did not get the one is not told of
            // its removal.
            if (component->m_created) {
                Guarded(&owner, "OnRemoved", [&] { component->OnRemoved(); });
            }
            component->m_removed = true;
            auto it = std::find_if(owner.m_components.begin(), owner.m_components.end(),
                                   [component](auto& c) { return c.get() == component; });
            if (it != owner.m_components.end()) {
                // The erase below frees the component, so raw pointers to it must leave the lists
                // first. Nulls keep the other entries in their places.
                std::replace(m_components.begin(), m_components.end(), component, static_cast<Component*>(nullptr));
                for (auto& list : m_hookLists) std::replace(list.begin(), list.end(), component, static_cast<Component*>(nullptr));
                auto& sameType = m_byType[component->Type().type];
                std::replace(sameType.begin(), sameType.end(), component, static_cast<Component*>(nullptr));
                m_componentsDirty = true;
                owner.m_components.erase(it);
            }
        }
        auto objects = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& ref : objects) {
            if (SceneObject* object = ref.Get()) DestroyNow(*object);
        }
    }
    Sweep();
}

// Takes a whole subtree down at once: OnDeactivate and OnRemoved run while its objects are still
// linked, then it leaves its parent, then the objects are removed.
void World::DestroyNow(SceneObject& object) {
    object.m_destroyPending = true;
    // Hooks first, children before parents' removal so that they still see their parents.
    if (object.ActiveInHierarchy() || true) DeactivateTree(object);
    // Parents come first: A with children B and D, and C below B, gives A, B, C, D. OnRemoved runs
    // in this order, Remove in the reverse.
    std::vector<SceneObject*> order;
    std::function<void(SceneObject&)> collect = [&](SceneObject& at) {
        order.push_back(&at);
        for (SceneObject* child : at.m_children) collect(*child);
    };
    collect(object);
    for (SceneObject* at : order) {
        for (auto& component : at->m_components) {
            if (component->m_removed) continue;
            StopRoutines(*component);
            CancelInvoke(*component, {}, true);
            if (component->m_created) {
                Guarded(at, "OnRemoved", [&] { component->OnRemoved(); });
            }
            component->m_removed = true;
        }
    }
    if (object.m_parent) {
        auto& siblings = object.m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.m_parent = nullptr;
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) Remove(**it);
}

// Marks the object and its components dead and moves the object to the graveyard. The lists still
// hold their addresses; Sweep finds these through the two sets filled here.
void World::Remove(SceneObject& object) {
    if (!object.m_components.empty()) {
        for (auto& component : object.m_components) m_removedComponents.insert(component.get());
        m_componentsDirty = true;
    }
    m_removedObjects.insert(&object);
    // Handles read as none at once; the memory is kept until the lists are swept, so that no
    // new component can take a freed address while the lists still name it.
    for (auto& component : object.m_components) component->MarkDead();
    object.MarkDead();
    auto node = m_objects.extract(&object);
    if (!node.empty()) m_graveyard.push_back(std::move(node.mapped()));
}

// Takes dead entries out of the lists and frees the graveyard last, when the lists no longer name
// its objects. It shifts entries while CallHooks counts on a fixed size, so it must not run inside
// such a walk.
void World::Sweep() {
    if (!m_removedObjects.empty()) {
        std::erase_if(m_inOrder, [this](SceneObject* o) { return m_removedObjects.contains(o); });
        m_removedObjects.clear();
    }
    if (m_componentsDirty) {
        if (!m_removedComponents.empty()) {
            auto gone = [this](Component* c) { return c && m_removedComponents.contains(c); };
            std::replace_if(m_components.begin(), m_components.end(), gone, nullptr);
            for (auto& [type, list] : m_byType) std::replace_if(list.begin(), list.end(), gone, nullptr);
            for (auto& list : m_hookLists) std::replace_if(list.begin(), list.end(), gone, nullptr);
            m_removedComponents.clear();
        }
        std::erase(m_components, nullptr);
        for (auto& [type, list] : m_byType) std::erase(list, nullptr);
        for (auto& list : m_hookLists) std::erase(list, nullptr);
        m_componentsDirty = false;
    }
    m_graveyard.clear();
}

// ---------------------------------------------------------------------------------------------
// Scenes

void World::RequestLoad(std::string name, std::shared_ptr<SceneLoad> operation) {
    if (!SceneRegistry::Find(name)) {
        Log::Error("no scene named \"" + name + "\"");
        return;
    }
    if (operation) {
        operation->m_scene = SceneRegistry::Find(name)->name;
        // Counted down by ProcessSceneLoads: three calls bring the progress to 0.3, 0.6 and 0.9.
        operation->m_framesLeft = 3;
        m_backgroundLoads.push_back(std::move(operation));
        return;
    }
    // The first request holds until the swap; later ones before it are dropped.
    if (m_pendingLoad.empty()) m_pendingLoad = name;
}

// Tells ahead whether the next ProcessSceneLoads will swap scenes. That call counts down before it
// tests for 0, so a load with 1 frame left already counts.
bool World::SceneSwapDue() const {
    if (!m_pendingLoad.empty()) return true;
    return std::any_of(m_backgroundLoads.begin(), m_backgroundLoads.end(), [](const auto& load) {
        return load->m_framesLeft <= 1 && load->m_allowActivation;
    });
}

void World::ProcessSceneLoads() {
    for (auto& load : m_backgroundLoads) {
        if (load->m_framesLeft > 0) {
            --load->m_framesLeft;
            load->m_progress = std::min(0.9f, load->m_progress + 0.3f);
        }
    }
    std::shared_ptr<SceneLoad> ready;
    for (auto& load : m_backgroundLoads) {
        if (load->m_framesLeft == 0 && load->m_allowActivation) {
            ready = load;
            break;
        }
    }
    std::string target = m_pendingLoad;
    if (ready && target.empty()) target = ready->m_scene;
    if (target.empty()) return;
    // Cleared before the load, so that a request made by a hook during the swap is kept for the
    // next call.
    m_pendingLoad.clear();
    LoadSceneNow(target);
    if (ready) {
        // Out of the list and marked done before the callbacks, so they see IsDone as true and may
        // begin another background load.
        std::erase(m_backgroundLoads, ready);
        ready->m_progress = 1.f;
        ready->m_done = true;
        for (auto& call : ready->m_onDone) Guarded(nullptr, "scene load callback", call);
    }
}

void World::LoadSceneNow(const std::string& name) {
    const SceneRegistry::Entry* entry = SceneRegistry::Find(name);
    if (!entry) {
        Log::Error("no scene named \"" + name + "\"");
        return;
    }
    // Unload every root that is not kept, running OnDeactivate and OnRemoved now. Those hooks
    // may make objects of their own: they belong to the old scene and go with it.
    // Delayed destroys of kept objects stay due; those of unloaded ones fall away with them.
    constexpr int MaxUnloadPasses = 4;
    // A root made by a hook in one pass is caught by the next, up to four passes.
    for (int pass = 0; pass < MaxUnloadPasses; ++pass) {
        bool any = false;
        for (SceneObject* root : Roots()) {
            if (root->m_kept || root->m_destroyPending) continue;
            QueueDestroy(*root, 0.f);
            any = true;
        }
        if (!any) break;
        ProcessDestroys();
    }
    modules::MotionSceneUnload();
    std::string previous = m_currentScene;
    // Set before the build, so that hooks of the new scene already read the new name.
    m_currentScene = entry->name;
    BuildSceneFromFile(*entry);
    NotifySceneChanged(previous);
}

int World::AddSceneChangedListener(std::function<void(const std::string&, const std::string&)> call) {
    int handle = m_nextListenerHandle++;
    m_sceneChangedListeners.push_back({handle, std::move(call)});
    return handle;
}

void World::RemoveSceneChangedListener(int handle) {
    for (auto& listener : m_sceneChangedListeners) {
        // Emptied and not erased, because NotifySceneChanged may be calling listeners right now;
        // it drops the empty ones when it is done.
        if (listener.handle == handle) listener.call = nullptr;
    }
}

void World::NotifySceneChanged(const std::string& previous) {
    // Calls made during the loop may add or remove listeners: walk a copy of the handles.
    std::vector<int> handles;
    for (const auto& listener : m_sceneChangedListeners) handles.push_back(listener.handle);
    for (int handle : handles) {
        auto found = std::find_if(m_sceneChangedListeners.begin(), m_sceneChangedListeners.end(),
                                  [handle](const SceneChangedListener& l) { return l.handle == handle; });
        // An earlier listener may have removed this one. A listener added during the loop has no
        // handle in the copy and waits for the next change.
        if (found == m_sceneChangedListeners.end() || !found->call) continue;
        // A copy, since a listener that removes itself clears the stored function while it is
        // running.
        auto call = found->call;
        Guarded(nullptr, "scene changed listener", [&] { call(previous, m_currentScene); });
    }
    std::erase_if(m_sceneChangedListeners, [](const SceneChangedListener& l) { return !l.call; });
}

// Unlike a scene load, this takes kept objects and templates too. Objects go first, with their
// hooks; routines, delayed calls, starts and loads that remain are then dropped without running.
void World::UnloadEverything() {
    for (SceneObject* root : Roots(true)) QueueDestroy(*root, 0.f);
    m_delayedDestroys.clear();
    ProcessDestroys();
    Sweep();
    // Clearing the list alone would not free the coroutine frames, so they are destroyed first.
    for (auto& routine : m_routines) ForgetRoutine(routine);
    m_routines.clear();
    m_anyStopped = false;
    m_invokes.clear();
    m_pendingStart.clear();
    m_backgroundLoads.clear();
    m_pendingLoad.clear();
    m_currentScene.clear();
}

// For "OnStart" and the message "bad table" the log gets the object's path, then "OnStart: bad
// table"; the second argument is that last part without the path.
void LogHookError(const SceneObject* where, std::string_view what, const char* message) {
    std::string place = where ? where->Path() : std::string("(no object)");
    // Counted by the fault alone: a broken table that every prop reads is one error, not one a prop.
    const std::string fault = std::string(what) + ": " + message;
    Log::Error(place + ": " + fault, fault);
}


namespace detail {
const std::vector<Component*>& ComponentsOfExactType(std::type_index type) {
    return World::Get().ComponentsOfExactType(type);
}
// Templates do not count even when hidden objects are included. Whether the component itself is
// switched on is not asked here; FindObjectOfType tests that for its own result.
bool Findable(const Component& component, bool includeHidden) {
    const SceneObject& object = component.Object();
    if (object.IsTemplate() || !component.IsAlive()) return false;
    return includeHidden || object.ActiveInHierarchy();
}
}  // namespace detail

}  // namespace engine
