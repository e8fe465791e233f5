/*
 * Registers the game's services with the shared kernel and looks them up by type. The lookups
 * return plain pointers, which callers test for null before use, since a service can be asked for
 * when no kernel exists.
 */
#include "hole/Global/Kernel.h"

#include "hole/Data/LocalDataMgr.h"

#include "frame/TovikGameKernel.h"
#include "holeui/core/Notify.h"

namespace Gulvar::Global {

using OsrinFramework::Base::ServiceContainer;
using OsrinFramework::Base::TovikGameKernel;

void CreateKernel() {
    // The binder is handed over before Create, so that it is in place when the kernel needs its
    // services.
    TovikGameKernel::SetServiceBinder([](ServiceContainer& container) {
        container.BindService<Notify::AppFacade>(std::make_shared<Notify::AppFacade>(Notify::AppFacade::DefaultKey));
        TovikGameKernel::BindFrameServices(container);
        container.BindService<Data::LocalDataMgr>(std::make_shared<Data::LocalDataMgr>());
        container.BindService<Data::ServerDataMgr>(std::make_shared<Data::ServerDataMgr>());
    });
    TovikGameKernel::Create();
}

bool KernelExists() { return TovikGameKernel::Exists(); }

Notify::AppFacade* Facade() { return TovikGameKernel::Get<Notify::AppFacade>(); }
Data::LocalDataMgr* LocalData() { return TovikGameKernel::Get<Data::LocalDataMgr>(); }
Data::ServerDataMgr* ServerData() { return TovikGameKernel::Get<Data::ServerDataMgr>(); }

void Send(const std::string& name, std::any body) {
    if (auto* facade = Facade()) facade->SendNotification(name, std::move(body));
}

}  // namespace Gulvar::Global
