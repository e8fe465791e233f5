/*
 * Checks the singleton pointer before using it, so a null instance means a start without a log
 * line.
 */
#include "shell/SingletonExample.h"

#include "engine/core/Log.h"

namespace WFramework::Example {

void SingletonExample::DebugMgr::ToLog() {
    engine::Log::Info("singleton");
}

void SingletonExample::OnStart() {
    if (DebugMgr* manager = DebugMgr::Instance()) manager->ToLog();
}

}  // namespace WFramework::Example
