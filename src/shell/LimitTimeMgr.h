#pragma once
// Named one-hour windows in the preferences store: a skin lent for a rewarded video, and the
// day's rest reminder. "LimitSkin_<name>" holds the window's end as date-time text ("" once a
// caller has ended it); "LimitTime_<name>" the seconds left as last computed.

#include "frame/WSingleton.h"

#include "engine/core/Time.h"

#include <string>

class LimitTimeMgr final : public WFramework::WSingleton<LimitTimeMgr> {
public:
    /// How long a window stays open, in seconds.
    static constexpr double WindowSeconds = 3600.0;

    /// Opens a window of one hour from now.
    void SetVideoSkinTime(const std::string& skinName);
    void SetVideoSkinTime(const std::string& skinName, float sec);
    /// Every caller passes "" to end a window once it has found it closed.
    void SetVideoSkinDeadline(const std::string& skinName, const std::string& time);
    /// The stored end; a missing, empty or unreadable text reads as a window that has ended.
    engine::DateTime GetVideoSkinDeadline(const std::string& skinName);
    /// Seconds left as last stored; 0 when nothing is stored.
    float GetVideoSkinTime(const std::string& skinName);
    /// True once the window has closed (and stores 0 seconds left). False when there is no
    /// window, or while it is open (then it stores the seconds left).
    bool CheckVideoSkin(const std::string& skinName);

    static std::string SkinKey(const std::string& name) { return "LimitSkin_" + name; }
    static std::string TimeKey(const std::string& name) { return "LimitTime_" + name; }
};
