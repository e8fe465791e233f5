#pragma once
// The service kernel as the hole game sees it: the lookups of its five services. Every use
// looks the service up again, so a kernel rebuilt after the hub is picked up at once.

#include <any>
#include <string>

namespace Gulvar::Notify {
class AppFacade;
}
namespace Gulvar::Data {
class LocalDataMgr;
class ServerDataMgr;
}

namespace Gulvar::Global {

/// Creates the kernel with the hole game's services (the first call of a run).
void CreateKernel();
bool KernelExists();

Notify::AppFacade* Facade();
Data::LocalDataMgr* LocalData();
Data::ServerDataMgr* ServerData();

/// Sends a notification through the facade; dropped when there is no kernel.
void Send(const std::string& name, std::any body = {});

}  // namespace Gulvar::Global
