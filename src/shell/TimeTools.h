#pragma once
// Date differences and the Chinese clock texts of countdowns.

#include "engine/core/Time.h"

#include <string>

class TimeTools {
public:
    /// The absolute difference in seconds.
    static float GetBetweenSec(const engine::DateTime& dayone, const engine::DateTime& daytwo);
    /// "01小时02分05秒".
    static std::string FormatTime(int totalSeconds);
    /// "62分05秒": minutes are not limited to the hour.
    static std::string FormatTwoTime(int totalSeconds);
    /// "01天01小时01分01秒".
    static std::string FormatDayTime(int totalSeconds);
};
