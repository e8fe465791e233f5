/*
 * Implements the checked binding and the lookups behind the container's templates. Bind keeps a
 * map for lookup by type and a list for order, and both change together only after every check has
 * passed.
 */
#include "frame/ServiceContainer.h"

#include "engine/core/Component.h"

#include <fmt/format.h>

namespace OsrinFramework::Base {

namespace {
std::string TypeName(const std::type_info& type) {
    return engine::detail::Demangle(type.name());
}
}  // namespace

std::string Service::ToString() const {
    // The object is polymorphic, so typeid gives the derived class even though this runs in the
    // base.
    return TypeName(typeid(*this));
}

void ServiceContainer::Bind(std::type_index key, std::shared_ptr<Service> service, bool isKeyType) {
    const std::string serviceText = service ? service->ToString() : "null";
    const Service* raw = service.get();
    const std::string runtimeType = raw ? TypeName(typeid(*raw)) : "null";
    const std::string keyName = engine::detail::Demangle(key.name());
    // Checked before the duplicate test, so a null or mistyped service is reported as a TypeError
    // even when its key is already bound.
    if (!isKeyType) {
        throw ServiceBindingError(
            fmt::format("TypeError when binding {0} of Type {1} to TServiceInterface {2}",
                        serviceText, runtimeType, keyName));
    }
    if (m_serviceSearchMap.contains(key)) {
        throw ServiceBindingError(
            fmt::format("KeyDuplicatedError when binding {0} of Type {1} to TServiceInterface {2}",
                        serviceText, runtimeType, keyName));
    }
    m_serviceSearchMap.emplace(key, std::move(service));
    m_bindingOrder.push_back(key);
}

Service& ServiceContainer::GetService(std::type_index serviceType) const {
    return *m_serviceSearchMap.at(serviceType);
}

std::vector<Service*> ServiceContainer::AllServices() const {
    std::vector<Service*> services;
    services.reserve(m_bindingOrder.size());
    // The at() lookup relies on every listed key being in the map, which Bind ensures.
    for (const auto& key : m_bindingOrder)
        services.push_back(m_serviceSearchMap.at(key).get());
    return services;
}

}  // namespace OsrinFramework::Base
