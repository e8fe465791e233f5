/*
 * Converts calendar dates to and from seconds counted from 0001-01-01, reads the system's clocks,
 * and answers time and random queries from one shared TimeState. DateTime arithmetic goes through
 * the seconds count, so carrying over months and leap years happens in one place. The Time
 * functions mostly read values that are set elsewhere, and a SystemClock is put in place when
 * GetClock finds none.
 */
#include "engine/core/Time.h"

#include "engine/core/TimeState.h"

#include <cmath>
#include <ctime>
#include <cstdio>

namespace engine {

namespace {
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
// The month must be 1 to 12, as it indexes the table directly.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}
/// Days from 0001-01-01 to the given date.
long long DaysFromCivil(int year, int month, int day) {
    // Counts the full years before this one, with their leap days, then the full months. For
    // 2000-03-01, y is 1999: 729635 + 499 - 19 + 4 = 730119, plus 31 + 29 days gives 730179.
    long long y = year - 1;
    long long days = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    return days + day - 1;
}
}  // namespace

double DateTime::TotalSeconds() const {
    double days = static_cast<double>(DaysFromCivil(year, month, day));
    return days * 86400.0 + hour * 3600.0 + minute * 60.0 + second + millisecond / 1000.0;
}

DateTime DateTime::FromTotalSeconds(double seconds) {
    DateTime out;
    // Rounds to the nearest millisecond, since a fraction such as .123 may be held slightly too
    // low and would otherwise lose one.
    long long totalMs = static_cast<long long>(std::floor(seconds * 1000.0 + 0.5));
    long long days = totalMs / 86400000LL;
    long long msOfDay = totalMs % 86400000LL;
    // Walk years from a 400-year cycle, then months.
    long long cycles = days / 146097;
    // 400 years hold 146097 days, so fewer than 400 years are left to walk. Day 730179 is 4 cycles
    // and 145791 days: the walk from 1601 reaches 2000 with 60 left, and January and February use
    // those up, giving March 1.
    days %= 146097;
    int year = static_cast<int>(cycles * 400) + 1;
    while (true) {
        int length = IsLeap(year) ? 366 : 365;
        if (days < length) break;
        days -= length;
        ++year;
    }
    int month = 1;
    while (days >= DaysInMonth(year, month)) {
        days -= DaysInMonth(year, month);
        ++month;
    }
    out.year = year;
    out.month = month;
    out.day = static_cast<int>(days) + 1;
    out.hour = static_cast<int>(msOfDay / 3600000);
    out.minute = static_cast<int>((msOfDay / 60000) % 60);
    out.second = static_cast<int>((msOfDay / 1000) % 60);
    out.millisecond = static_cast<int>(msOfDay % 1000);
    return out;
}

DateTime DateTime::AddSeconds(double seconds) const { return FromTotalSeconds(TotalSeconds() + seconds); }

int DateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

// Writes the form that Parse reads; milliseconds are dropped.
std::string DateTime::ToText() const {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    DateTime out;
    std::string copy(text);
    char tail = 0;
    // The last %c catches anything after the seconds: sscanf then returns 7 instead of 6 and the
    // text is refused. The copy supplies the terminating zero that a string_view need not have.
    int read = std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &out.year, &out.month,
                           &out.day, &out.hour, &out.minute, &out.second, &tail);
    if (read != 6) return std::nullopt;
    // The month is tested first because DaysInMonth indexes its table with it. A date such as
    // 2023-02-29 fails on the day.
    if (out.month < 1 || out.month > 12 || out.day < 1 ||
        out.day > DaysInMonth(out.year, out.month) || out.hour > 23 || out.minute > 59 ||
        out.second > 59 || out.year < 1)
        return std::nullopt;
    return out;
}

SystemClock::SystemClock() : m_start(std::chrono::steady_clock::now()) {}

double SystemClock::RealSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

void SystemClock::Skip(double seconds) {
    // Moving the start forward takes the time out of RealSeconds: after Skip(5) it reads 5 s less.
    // Now() is not affected.
    m_start += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

DateTime SystemClock::Now() const {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    DateTime out;
    // std::tm counts years from 1900 and months from 0.
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = local.tm_sec;
    out.millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return out;
}

TimeState& TimeState::Get() {
    static TimeState state;
    return state;
}

namespace Time {
float DeltaTime() {
    auto& s = TimeState::Get();
    // A step is always 0.02 s of game time; a slower time scale makes steps rarer, not shorter.
    return s.inPhysics ? PhysicsStep : s.deltaTime;
}
float UnscaledDeltaTime() { return TimeState::Get().unscaledDeltaTime; }
double GameTime() { return TimeState::Get().gameTime; }
// Reads 0 until a clock is set; unlike GetClock, it does not create one.
double RealTime() { return TimeState::Get().clock ? TimeState::Get().clock->RealSeconds() : 0.0; }
float TimeScale() { return TimeState::Get().timeScale; }
void SetTimeScale(float scale) { TimeState::Get().timeScale = scale < 0.f ? 0.f : scale; }
uint64_t FrameCount() { return TimeState::Get().frameCount; }
bool InPhysicsStep() { return TimeState::Get().inPhysics; }
DateTime Now() { return GetClock().Now(); }
Clock& GetClock() {
    auto& s = TimeState::Get();
    if (!s.clock) s.clock = std::make_shared<SystemClock>();
    return *s.clock;
}
}  // namespace Time

namespace Random {
std::mt19937& Engine() { return TimeState::Get().random; }
// The generator uses 32 bits of the seed, so seeds that differ only above those give the same
// sequence.
void Seed(uint64_t seed) { Engine().seed(static_cast<std::mt19937::result_type>(seed)); }
float Value() { return std::uniform_real_distribution<float>(0.f, 1.f)(Engine()); }
float Range(float min, float max) {
    if (max < min) std::swap(min, max);
    return min + (max - min) * Value();
}
// The upper bound is left out: Range(0, 3) gives 0, 1 or 2. An empty or reversed range returns min
// and draws no number, so the sequence does not advance.
int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}
}  // namespace Random

namespace detail {
// Seconds() adds its wait to this value: started at 10.0, a wait of 0.5 is due at 10.5.
double GameTimeNow() { return Time::GameTime(); }
double RealTimeNow() { return Time::RealTime(); }
}  // namespace detail

}  // namespace engine
