#pragma once
// Step tasks: a step-wise routine run by the kept host "CoroutineTaskManager", known by a number,
// that can be paused or stopped between steps and reports once how it ended. The resource and
// scene services load in the background through them; the hole game's traffic chains them.

#include "frame/Enumerator.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace OsrinFramework::Base {

class CoroutineTaskManager;

/// One run of a routine. Task objects are pooled; each run gets a fresh id.
class CoroutineTask {
public:
    /// Called once when the run ends: true when it was stopped, false when it ran out.
    using FinishedCallback = std::function<void(bool stopped)>;

    explicit CoroutineTask(CoroutineTaskManager& host) : m_cm(&host) {}

    void Init(Enumerator enumerator, FinishedCallback finishCallBack, bool startNow);
    void Start();
    void Stop();
    void Pause(bool pause) { m_pause = pause; }

    int id = 0;
    bool IsRunning() const { return m_running; }
    bool IsPaused() const { return m_pause; }
    bool IsStopped() const { return m_stopped; }

    /// The last id handed out, process-wide.
    static int LastId() { return m_index; }

private:
    friend class CoroutineTaskManager;
    engine::Routine Loop();

    static inline int m_index = 0;
    Enumerator m_enumerator;
    FinishedCallback m_finished;
    bool m_running = false;
    bool m_pause = false;
    bool m_stopped = false;
    CoroutineTaskManager* m_cm;
};

/// The kept host of every step task. The hub's clean-up destroys it; its routines end with it
/// without their finished calls, and the next task makes a new host.
class CoroutineTaskManager final : public engine::Component {
public:
    /// Starts a run and returns its id (1, 2, 3 ... across the process).
    static int CreateTask(Enumerator enumerator, CoroutineTask::FinishedCallback finishedCallBack,
                          bool startNow);
    static void StartCoroutine(int id);
    static void StopCoroutine(int id);
    static void PauseCoroutine(int id, bool pause);

    /// The host, or nullptr when none lives.
    static CoroutineTaskManager* Existing() { return instance.Get(); }

    void Recycle(CoroutineTask& task);
    size_t PoolSize() const { return m_taskCache.size(); }
    size_t TaskCount() const { return m_tasks.size(); }
    bool HasTask(int id) const { return m_tasks.contains(id); }

    /// Logs the sizes of the pool and of the task table as warnings.
    bool IsDebug = false;

    static void Describe(engine::Fields<CoroutineTaskManager>& fields);

private:
    static CoroutineTaskManager& Host();
    CoroutineTask* Find(int id) const;
    void WarnSizes(const std::string& prefix) const;

    static inline engine::Ref<CoroutineTaskManager> instance;
    std::map<int, CoroutineTask*> m_tasks;
    std::vector<CoroutineTask*> m_taskCache;
    std::vector<std::unique_ptr<CoroutineTask>> m_owned;
};

}  // namespace OsrinFramework::Base
