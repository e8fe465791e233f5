#pragma once
// Game time, the injected real clock and calendar, and the seeded random source.
// A seed and a list of inputs decide a run: nothing here reads the machine's clock directly.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace engine {

/// Local calendar date and time.
struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;

    /// Seconds since 0001-01-01 00:00 in local time, for differences.
    double TotalSeconds() const;
    static DateTime FromTotalSeconds(double seconds);
    DateTime AddSeconds(double seconds) const;
    int DayOfYear() const;
    /// "yyyy-MM-dd HH:mm:ss", the one stored form of dates.
    std::string ToText() const;
    /// Reads ToText's form; nullopt for anything else.
    static std::optional<DateTime> Parse(std::string_view text);
    auto operator<=>(const DateTime&) const = default;
};

/// The real clock and calendar; the desktop uses the machine's, drive and tests a virtual one.
class Clock {
public:
    virtual ~Clock() = default;
    /// Monotonic seconds since the app started.
    virtual double RealSeconds() const = 0;
    virtual DateTime Now() const = 0;
};

/// A clock that only moves when told to.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(DateTime start = {2026, 6, 1, 9, 0, 0, 0}) : m_start(start) {}
    double RealSeconds() const override { return m_seconds; }
    DateTime Now() const override { return m_start.AddSeconds(m_seconds + m_calendarShift); }
    void Advance(double seconds) { m_seconds += seconds; }
    /// Moves the calendar alone, as `clock +SECONDS` does.
    void ShiftCalendar(double seconds) { m_calendarShift += seconds; }

private:
    DateTime m_start;
    double m_seconds = 0.0;
    double m_calendarShift = 0.0;
};

/// The machine's clock.
class SystemClock final : public Clock {
public:
    SystemClock();
    double RealSeconds() const override;
    DateTime Now() const override;
    /// Leaves `seconds` out of the real seconds from now on: the time the app spent out of
    /// sight, so that real-time countdowns stand still while it does.
    void Skip(double seconds);

private:
    std::chrono::steady_clock::time_point m_start;
};

/// Frame timing. One physics step is exactly 0.02 s of game time.
namespace Time {
constexpr float PhysicsStep = 0.02f;
/// Longest game time one frame may advance, so a stall does not become a leap.
constexpr float MaxFrameTime = 0.1f;

float DeltaTime();          ///< Game seconds of this frame (0 at time scale 0).
float UnscaledDeltaTime();  ///< Real seconds of this frame, capped.
double GameTime();          ///< Game seconds since start.
double RealTime();          ///< Real seconds since start (the injected clock).
float TimeScale();
void SetTimeScale(float scale);
uint64_t FrameCount();
/// During OnPhysicsStep and contact callbacks DeltaTime reads PhysicsStep.
bool InPhysicsStep();
DateTime Now();
Clock& GetClock();
}  // namespace Time

/// The seeded random source shared by the whole app.
namespace Random {
void Seed(uint64_t seed);
/// Float in [min, max].
float Range(float min, float max);
/// Int in [min, max) as games expect from an exclusive upper bound.
int Range(int min, int max);
float Value();  ///< [0, 1]
std::mt19937& Engine();
}  // namespace Random

}  // namespace engine
