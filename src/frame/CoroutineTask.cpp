/*
 * Runs step-wise routines as engine coroutines on one kept host object. Creating a task takes an
 * object from the pool or makes one, enters it in the table under a new id and may start its loop.
 * The loop steps the enumerator, waits as each step asks, reports the end and returns the object
 * to the pool. Stop and pause only set flags, which the loop reads between waits.
 */
#include "frame/CoroutineTask.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

namespace OsrinFramework::Base {

namespace {
engine::detail::WaitAwaiter AwaiterFor(const YieldInstruction& instruction) {
    switch (instruction.kind) {
        case YieldInstruction::Kind::Seconds:
            return engine::Seconds(instruction.seconds);
        case YieldInstruction::Kind::RealSeconds:
            return engine::RealSeconds(instruction.seconds);
        case YieldInstruction::Kind::EndOfFrame:
            return engine::EndOfFrame();
        case YieldInstruction::Kind::Until:
            // An Until without a condition has nothing to test, so it waits one frame.
            return instruction.condition ? engine::Until(instruction.condition)
                                         : engine::NextFrame();
        case YieldInstruction::Kind::Frame:
            break;
    }
    return engine::NextFrame();
}
}  // namespace

void CoroutineTask::Init(Enumerator enumerator, FinishedCallback finishCallBack, bool startNow) {
    m_enumerator = std::move(enumerator);
    m_finished = std::move(finishCallBack);
    id = ++m_index;
    // A pooled task still carries the flags of its last run; a leftover m_stopped would make Start
    // return at once.
    m_running = false;
    m_pause = false;
    m_stopped = false;
    if (startNow) Start();
}

void CoroutineTask::Start() {
    // A second Start during a run would put two loops on the same enumerator.
    if (m_stopped || m_running) return;
    m_running = true;
    m_cm->StartRoutine(Loop());
}

void CoroutineTask::Stop() {
    if (m_stopped) return;
    // The loop sees this only when its current wait ends, so the finished call comes later and not
    // from inside Stop.
    m_running = false;
    m_stopped = true;
}

engine::Routine CoroutineTask::Loop() {
    // No step runs inside Start, so the caller of CreateTask has the id before the routine does
    // any work.
    co_await engine::NextFrame();
    while (m_running) {
        if (m_pause) {
            // A paused task checks again each frame without advancing the enumerator. A wait
            // already under way is not held up by the pause.
            co_await engine::NextFrame();
            continue;
        }
        if (!m_enumerator.MoveNext()) {
            m_running = false;
            break;
        }
        co_await AwaiterFor(m_enumerator.Current());
    }
    // The callback and the enumerator leave the task before the call, so a pooled task keeps
    // nothing they captured alive.
    FinishedCallback finished = std::move(m_finished);
    m_finished = nullptr;
    m_enumerator = Enumerator();
    if (finished) finished(m_stopped);
    // Recycling comes last: from here on the pool may give this object to another run, while
    // during the callback it could not.
    m_cm->Recycle(*this);
}

// Only task creation comes through here. The calls that take an id read the instance directly, so
// an unknown id never brings a host into being.
CoroutineTaskManager& CoroutineTaskManager::Host() {
    if (!instance) {
        engine::Ref<engine::SceneObject> object =
            engine::SceneObject::Create("CoroutineTaskManager");
        instance = engine::Ref<CoroutineTaskManager>(&object->AddComponent<CoroutineTaskManager>());
        engine::KeepAcrossLoads(*object);
    }
    return *instance;
}

int CoroutineTaskManager::CreateTask(Enumerator enumerator,
                                     CoroutineTask::FinishedCallback finishedCallBack,
                                     bool startNow) {
    CoroutineTaskManager& host = Host();
    CoroutineTask* task = nullptr;
    if (!host.m_taskCache.empty()) {
        task = host.m_taskCache.back();
        host.m_taskCache.pop_back();
    } else {
        // m_owned holds the objects for the host's lifetime; the table and the pool keep plain
        // pointers, which stay valid as the vector grows because each task is its own allocation.
        host.m_owned.push_back(std::make_unique<CoroutineTask>(host));
        task = host.m_owned.back().get();
    }
    // The id is handed out before the run starts, so a routine that ends at once is still known.
    task->Init(std::move(enumerator), std::move(finishedCallBack), false);
    host.m_tasks[task->id] = task;
    if (startNow) task->Start();
    if (host.IsDebug) host.WarnSizes("StartTask ");
    return task->id;
}

CoroutineTask* CoroutineTaskManager::Find(int id) const {
    auto found = m_tasks.find(id);
    return found == m_tasks.end() ? nullptr : found->second;
}

void CoroutineTaskManager::StartCoroutine(int id) {
    CoroutineTaskManager* host = instance.Get();
    CoroutineTask* task = host ? host->Find(id) : nullptr;
    if (!task) {
        engine::Log::Error("Can't find task to start");
        return;
    }
    task->Start();
    if (host->IsDebug) host->WarnSizes("StartTask ");
}

void CoroutineTaskManager::StopCoroutine(int id) {
    CoroutineTaskManager* host = instance.Get();
    CoroutineTask* task = host ? host->Find(id) : nullptr;
    if (!task) {
        engine::Log::Error("Can't find task to stop");
        return;
    }
    task->Stop();
}

void CoroutineTaskManager::PauseCoroutine(int id, bool pause) {
    CoroutineTaskManager* host = instance.Get();
    CoroutineTask* task = host ? host->Find(id) : nullptr;
    if (!task) {
        engine::Log::Error(
            fmt::format("Can't find task {0} to pause {1}", id, pause ? "True" : "False"));
        return;
    }
    if (host->IsDebug) {
        engine::Log::Warning(fmt::format("PauseCoroutine {0} {1}", id, pause ? "True" : "False"));
    }
    task->Pause(pause);
}

void CoroutineTaskManager::Recycle(CoroutineTask& task) {
    // Once erased, the old id finds nothing: after run 7 ends, stopping 7 logs an error even if
    // the object now serves run 8.
    m_tasks.erase(task.id);
    m_taskCache.push_back(&task);
    if (IsDebug) WarnSizes("");
}

void CoroutineTaskManager::WarnSizes(const std::string& prefix) const {
    engine::Log::Warning(fmt::format("{}{} {}", prefix, m_taskCache.size(), m_tasks.size()));
}

void CoroutineTaskManager::Describe(engine::Fields<CoroutineTaskManager>& fields) {
    fields.Add("IsDebug", &CoroutineTaskManager::IsDebug);
}

}  // namespace OsrinFramework::Base
