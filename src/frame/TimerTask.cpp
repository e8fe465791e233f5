/*
 * Runs named timers from a per-frame poll and formats millisecond counts as text. Get registers a
 * task as running; PollingEvent gives each registered task one UpdateTime, which fires the
 * callback once the delay is reached and then restarts the task or reports it done. A done task
 * moves to the completed map, where a later request for the same name can reuse the object. The
 * two task kinds differ in how they keep time, not in how they fire.
 */
#include "frame/TimerTask.h"

#include "frame/Debuger.h"

#include "engine/core/Time.h"

#include <fmt/format.h>

#include <vector>

namespace OsrinFramework::Timer {

void AbstractTimeTask::UpdateTime(const std::function<void(AbstractTimeTask&)>& completeEvent) {
    if (!isRun()) return;
    if (isRepeatTask) {
        if (GetRunTime() < m_DelayTime) return;
        Stop();
        if (m_Callback) m_Callback();
        // The count restarts from 0 after the callback, so the callback's duration and any
        // overshoot are dropped: a 1000 ms task polled at 1016 ms waits a full 1000 ms again.
        Reset();
        Start();
        return;
    }
    if (m_RepeatCount <= 0) return;
    if (GetRunTime() < m_DelayTime) return;
    Stop();
    if (m_Callback) m_Callback();
    // Counted down after the callback, which therefore still sees this firing included: a count of
    // 2 reads 2, then 1, and completeEvent follows the second call.
    --m_RepeatCount;
    Reset();
    if (m_RepeatCount > 0) {
        Start();
        return;
    }
    completeEvent(*this);
}

void TimeTask::Start() {
    m_hasStopwatch = true;
    if (m_running) return;
    // A spent task stays stopped. An endless one has a count of -1 and passes only through
    // isRepeatTask.
    if (m_RepeatCount <= 0 && !isRepeatTask) return;
    m_running = true;
    m_startedAt = engine::Time::RealTime();
}

// Banks the time of this run, so Stop and a later Start act as pause and resume; Reset is what
// discards it.
void TimeTask::Stop() {
    if (!m_running) return;
    m_banked += engine::Time::RealTime() - m_startedAt;
    m_running = false;
}

void TimeTask::Reset() {
    m_running = false;
    m_banked = 0.0;
}

// Adds the run in progress to the banked time: 0.5 s banked plus 0.25 s running gives 750.
// Fractions of a millisecond are cut off.
int64_t TimeTask::GetRunTime() {
    double seconds = m_banked;
    if (m_running) seconds += engine::Time::RealTime() - m_startedAt;
    return static_cast<int64_t>(seconds * 1000.0);
}

// Not a plain query: each call on a running task adds the frame's time, so a second call in the
// same frame would count that frame twice.
bool LudraTimeTask::isRun() {
    if (!m_isRun) return false;
    m_curTime += engine::Time::DeltaTime();
    return true;
}

std::shared_ptr<TimeTask> TimerTaskManager::CreateTimeTask(const std::string& timeTaskName,
                                                           std::function<void()> callback,
                                                           float duration, int repeatCount,
                                                           bool autoStart) {
    return Instance()->GetTimeTask(timeTaskName, std::move(callback), duration, repeatCount,
                                   autoStart);
}

std::shared_ptr<LudraTimeTask> TimerTaskManager::CreateLudraTimeTask(
    const std::string& timeTaskName, std::function<void()> callback, float duration,
    int repeatCount, bool autoStart) {
    return Instance()->GetLudraTimeTask(timeTaskName, std::move(callback), duration, repeatCount,
                                        autoStart);
}

std::shared_ptr<TimeTask> TimerTaskManager::GetTimeTask(const std::string& name,
                                                        std::function<void()> callback,
                                                        float duration, int repeatCount,
                                                        bool autoStart) {
    return Get<TimeTask>(name, std::move(callback), duration, repeatCount, autoStart);
}

std::shared_ptr<LudraTimeTask> TimerTaskManager::GetLudraTimeTask(const std::string& name,
                                                                  std::function<void()> callback,
                                                                  float duration, int repeatCount,
                                                                  bool autoStart) {
    return Get<LudraTimeTask>(name, std::move(callback), duration, repeatCount, autoStart);
}

template <class Task>
std::shared_ptr<Task> TimerTaskManager::Get(const std::string& name, std::function<void()> callback,
                                            float duration, int repeatCount, bool autoStart) {
    // A name stays taken until its task completes, even while the task is stopped. It is still
    // taken inside the task's own last callback, because the move to the completed map comes after
    // that.
    if (m_ExcuteTimeTaskDic.contains(name)) {
        Log::DebugerExtension::LogError(*this, name + " 正在执行中！");
        return nullptr;
    }
    std::shared_ptr<Task> task;
    if (auto done = m_CompleteTimeTaskDic.find(name); done != m_CompleteTimeTaskDic.end()) {
        // A completed task of the other kind is replaced, so the caller polls what it asked for.
        task = std::dynamic_pointer_cast<Task>(done->second);
        // The task variable holds its own reference, so a reused object outlives this erase.
        m_CompleteTimeTaskDic.erase(done);
    }
    if (!task) task = std::make_shared<Task>();
    task->TimeTaskName = name;
    task->m_RepeatCount = repeatCount;
    task->m_Callback = std::move(callback);
    task->m_DelayTime = static_cast<int64_t>(duration * 1000.f);
    // Must be set before Start, which would otherwise refuse a TimeTask with a count of -1.
    if (repeatCount == -1) task->isRepeatTask = true;
    if (autoStart) task->Start();
    m_ExcuteTimeTaskDic[name] = task;
    return task;
}

void TimerTaskManager::PollingEvent() {
    // Callbacks may register tasks and completion erases them, so the loop walks a copy. A task
    // added during this poll is first polled on the next one.
    std::vector<std::shared_ptr<AbstractTimeTask>> snapshot;
    snapshot.reserve(m_ExcuteTimeTaskDic.size());
    for (auto& [name, task] : m_ExcuteTimeTaskDic)
        snapshot.push_back(task);
    for (auto& task : snapshot) {
        task->UpdateTime([this](AbstractTimeTask& done) {
            auto found = m_ExcuteTimeTaskDic.find(done.TimeTaskName);
            if (found == m_ExcuteTimeTaskDic.end()) return;
            // Stored before the erase, which invalidates the iterator.
            m_CompleteTimeTaskDic[done.TimeTaskName] = found->second;
            m_ExcuteTimeTaskDic.erase(found);
        });
    }
}

}  // namespace OsrinFramework::Timer

namespace OsrinFramework::Utility {

// 3725000 gives 1 h, 2 min and 5 s: 125000 ms remain after the hours and 5000 after the minutes.
// Counts from 0 to 2147483647 ms, about 24 days, pass the cast unchanged.
HoursMinutesSeconds TimeUtility::FormatLongToTimeStr(int64_t time) {
    const auto t = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(time)));
    HoursMinutesSeconds parts;
    parts.hours = t / 3600000;
    parts.minutes = (t % 3600000) / 60000;
    parts.seconds = (t % 3600000 % 60000) / 1000;
    return parts;
}

std::string TimeUtility::GetMS(int64_t time) {
    auto parts = FormatLongToTimeStr(time);
    return fmt::format("{:02}:{:02}", parts.minutes, parts.seconds);
}

// Hours do not wrap at a day: 90000000 gives "25:00:00".
std::string TimeUtility::GetHMS(int64_t time) {
    auto parts = FormatLongToTimeStr(time);
    return fmt::format("{:02}:{:02}:{:02}", parts.hours, parts.minutes, parts.seconds);
}

}  // namespace OsrinFramework::Utility
