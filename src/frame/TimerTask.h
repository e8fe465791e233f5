#pragma once
// Named timers of the hole game. A task fires its callback after a delay, a given number of
// times or forever, on real time (a stopwatch on the injected clock) or on game time (frame
// times summed while the task is polled). The manager belongs to the scene: a scene change ends
// every timer and frees every name.

#include "frame/Singleton.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace OsrinFramework::Timer {

class AbstractTimeTask {
public:
    virtual ~AbstractTimeTask() = default;

    std::string TimeTaskName;
    int64_t m_DelayTime = 0;  ///< Milliseconds.
    int m_RepeatCount = 0;    ///< Firings left; -1 forever.
    std::function<void()> m_Callback;
    bool isRepeatTask = false;

    virtual void Start() = 0;
    virtual void Reset() = 0;
    virtual void Stop() = 0;
    virtual bool isRun() = 0;
    /// Milliseconds counted since the last reset.
    virtual int64_t GetRunTime() = 0;

    /// One poll: fires when the delay has passed; `completeEvent` gets a task that is done.
    void UpdateTime(const std::function<void(AbstractTimeTask&)>& completeEvent);
    /// Milliseconds left; slightly negative between the deadline and the next poll.
    int64_t GetLeftTime() { return m_DelayTime - GetRunTime(); }
};

/// Counts real time.
class TimeTask final : public AbstractTimeTask {
public:
    void Start() override;
    void Reset() override;
    void Stop() override;
    bool isRun() override { return m_running; }
    int64_t GetRunTime() override;

private:
    bool m_hasStopwatch = false;
    bool m_running = false;
    double m_startedAt = 0.0;  ///< Real seconds when the stopwatch last started.
    double m_banked = 0.0;     ///< Seconds counted before the last stop.
};

/// Counts game time, and only while polled: each isRun adds this frame's time.
class LudraTimeTask final : public AbstractTimeTask {
public:
    void Start() override { m_isRun = true; }
    void Reset() override { m_curTime = 0.f; }
    void Stop() override { m_isRun = false; }
    bool isRun() override;
    int64_t GetRunTime() override { return static_cast<int64_t>(m_curTime * 1000.f); }

private:
    float m_curTime = 0.f;
    bool m_isRun = false;
};

class TimerTaskManager final : public Singleton::CMonoSingleton<TimerTaskManager> {
public:
    /// A real-time task under `timeTaskName`, or none when that name is still running.
    static std::shared_ptr<TimeTask> CreateTimeTask(const std::string& timeTaskName,
                                                    std::function<void()> callback, float duration,
                                                    int repeatCount, bool autoStart);
    /// The same on game time.
    static std::shared_ptr<LudraTimeTask> CreateLudraTimeTask(const std::string& timeTaskName,
                                                              std::function<void()> callback,
                                                              float duration, int repeatCount,
                                                              bool autoStart);

    std::shared_ptr<TimeTask> GetTimeTask(const std::string& name, std::function<void()> callback,
                                          float duration, int repeatCount, bool autoStart);
    std::shared_ptr<LudraTimeTask> GetLudraTimeTask(const std::string& name,
                                                    std::function<void()> callback, float duration,
                                                    int repeatCount, bool autoStart);

    bool IsRunning(const std::string& name) const { return m_ExcuteTimeTaskDic.contains(name); }
    bool IsCompleted(const std::string& name) const { return m_CompleteTimeTaskDic.contains(name); }

private:
    void OnFrame() override { PollingEvent(); }
    void PollingEvent();

    template <class Task>
    std::shared_ptr<Task> Get(const std::string& name, std::function<void()> callback,
                              float duration, int repeatCount, bool autoStart);

    std::map<std::string, std::shared_ptr<AbstractTimeTask>> m_ExcuteTimeTaskDic;
    std::map<std::string, std::shared_ptr<AbstractTimeTask>> m_CompleteTimeTaskDic;
};

}  // namespace OsrinFramework::Timer

namespace OsrinFramework::Utility {

struct HoursMinutesSeconds {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

class TimeUtility {
public:
    /// Splits the low 32 bits of `time`, a millisecond count, into hours, minutes and seconds.
    static HoursMinutesSeconds FormatLongToTimeStr(int64_t time);
    /// "mm:ss"; the hours are dropped.
    static std::string GetMS(int64_t time);
    /// "hh:mm:ss".
    static std::string GetHMS(int64_t time);
};

}  // namespace OsrinFramework::Utility
