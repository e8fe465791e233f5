#pragma once
// The clock of a round: its "MM:SS" text, and waits that keep a countdown to its length.

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <string>

namespace Gulvar::Modes {

inline std::string ClockText(int seconds) {
    if (seconds < 0) seconds = 0;
    int minutesTens = seconds / 600;
    int minutesUnits = seconds / 60 - minutesTens * 10;
    int secondsTens = (seconds % 60) / 10;
    int secondsUnits = seconds % 10;
    return std::to_string(minutesTens) + std::to_string(minutesUnits) + ":" + std::to_string(secondsTens) +
           std::to_string(secondsUnits);
}

/// Seconds by which a clock may fall short of a deadline and still count as there: frame
/// times summed to a whole second round to a hair below it.
inline constexpr double clockSlack = 1e-6;

/// Waits until the game clock reaches `deadline`. A countdown that waits for deadlines counted
/// from its start lasts its length; one that waits a second at a time is a frame late each step.
inline auto UntilGameTime(double deadline) {
    return engine::Until([deadline] { return engine::Time::GameTime() + clockSlack >= deadline; });
}

/// The same on the real clock, which runs on while the game is paused.
inline auto UntilRealTime(double deadline) {
    return engine::Until([deadline] { return engine::Time::RealTime() + clockSlack >= deadline; });
}

}  // namespace Gulvar::Modes
