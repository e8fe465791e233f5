/*
 * Keeps the one process-wide activity behind a mutex, and hands out shared copies so a reader's
 * activity stays alive even if another is installed meanwhile.
 */
#include "bridge/Activity.h"

#include <mutex>

namespace AndroidInvoke {

namespace {
std::mutex activityLock;
std::shared_ptr<Activity>& Installed() {
    static std::shared_ptr<Activity> activity;
    return activity;
}
}  // namespace

std::shared_ptr<Activity> CurrentActivity() {
    std::lock_guard lock(activityLock);
    return Installed();
}

void SetCurrentActivity(std::shared_ptr<Activity> activity) {
    std::lock_guard lock(activityLock);
    Installed() = std::move(activity);
}

}  // namespace AndroidInvoke
