/*
 * Makes the game kernel and the coroutine and timer task managers known to the engine as component
 * types.
 */
#include "frame/Register.h"

#include "frame/CoroutineTask.h"
#include "frame/TimerTask.h"
#include "frame/TovikGameKernel.h"

namespace pa::frame {

void Register() {
    engine::Components::Register<OsrinFramework::Base::TovikGameKernel>();
    engine::Components::Register<OsrinFramework::Base::CoroutineTaskManager>();
    engine::Components::Register<OsrinFramework::Timer::TimerTaskManager>();
}

}  // namespace pa::frame
