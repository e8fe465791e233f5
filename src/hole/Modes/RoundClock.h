#pragma once
// The clock text of a round: whole seconds as "MM:SS".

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

}  // namespace Gulvar::Modes
