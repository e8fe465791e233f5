/*
 * Splits whole seconds into clock fields by integer division and prints them padded to two digits;
 * the functions are static and keep no state.
 */
#include "shell/TimeTools.h"

#include <fmt/format.h>

#include <cmath>

float TimeTools::GetBetweenSec(const engine::DateTime& dayone, const engine::DateTime& daytwo) {
    // The absolute value makes the order of the two dates irrelevant, and narrowing to float comes
    // last.
    return static_cast<float>(std::abs(dayone.TotalSeconds() - daytwo.TotalSeconds()));
}

std::string TimeTools::FormatTime(int totalSeconds) {
    // 3725 seconds give 1 hour, then 125 / 60 = 2 minutes, then 5 seconds.
    const int hours = totalSeconds / 3600;
    const int minutes = (totalSeconds - hours * 3600) / 60;
    const int seconds = totalSeconds - hours * 3600 - minutes * 60;
    return fmt::format("{:02}小时{:02}分{:02}秒", hours, minutes, seconds);
}

std::string TimeTools::FormatTwoTime(int totalSeconds) {
    const int minutes = totalSeconds / 60;
    const int seconds = totalSeconds - minutes * 60;
    return fmt::format("{:02}分{:02}秒", minutes, seconds);
}

std::string TimeTools::FormatDayTime(int totalSeconds) {
    const int days = totalSeconds / 86400;
    // Takes the hours of the whole days off the total hours: 90061 seconds are 25 hours, less 24
    // for one day, leaving 1 hour and a rest of 61 seconds.
    const int hours = totalSeconds / 3600 - days * 24;
    const int rest = totalSeconds - days * 86400 - hours * 3600;
    return fmt::format("{:02}天{:02}小时{:02}分{:02}秒", days, hours, rest / 60, rest % 60);
}
