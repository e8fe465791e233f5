#pragma once
// The hole game's service container: one service object per interface type, kept in binding
// order, and the four interfaces through which the kernel drives its services.

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace OsrinFramework::Base {

/// Every object bound in the container derives from this, so bindings can be checked at run time.
class Service {
public:
    virtual ~Service() = default;
    /// The service's text form in binding errors; its class name unless a service says more.
    virtual std::string ToString() const;
};

/// Set up once when the kernel is created.
class IInitializeable {
public:
    virtual ~IInitializeable() = default;
    virtual void Initialize() = 0;
    virtual void UnInitialize() = 0;
};
/// Called once a frame by the kernel.
class IUpdateable {
public:
    virtual ~IUpdateable() = default;
    virtual void Update() = 0;
};
/// Called once a late frame by the kernel.
class ILateUpdateable {
public:
    virtual ~ILateUpdateable() = default;
    virtual void LateUpdate() = 0;
};
/// Called once a physics step by the kernel.
class IFixedUpdateable {
public:
    virtual ~IFixedUpdateable() = default;
    virtual void FixedUpdate() = 0;
};

/// A wrong binding: a service that is not of its key type, or a key bound twice.
class ServiceBindingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IServiceLocator {
public:
    virtual ~IServiceLocator() = default;
    /// The plain lookup; an unbound type throws std::out_of_range.
    virtual Service& GetService(std::type_index serviceType) const = 0;
};

class ServiceContainer final : public IServiceLocator {
public:
    /// Binds `service` under T. Throws ServiceBindingError when it is not a T or T is bound.
    template <class T>
    void BindService(std::shared_ptr<Service> service) {
        const bool isT = service && dynamic_cast<T*>(service.get()) != nullptr;
        Bind(typeid(T), std::move(service), isT);
    }

    /// The service bound under T, or nullptr (never an error).
    template <class T>
    T* GetService() const {
        auto found = m_serviceSearchMap.find(typeid(T));
        if (found == m_serviceSearchMap.end()) return nullptr;
        return dynamic_cast<T*>(found->second.get());
    }

    Service& GetService(std::type_index serviceType) const override;

    /// The services in binding order.
    std::vector<Service*> AllServices() const;

private:
    void Bind(std::type_index key, std::shared_ptr<Service> service, bool isKeyType);

    std::unordered_map<std::type_index, std::shared_ptr<Service>> m_serviceSearchMap;
    std::vector<std::type_index> m_bindingOrder;
};

}  // namespace OsrinFramework::Base
