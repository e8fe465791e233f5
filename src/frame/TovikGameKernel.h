#pragma once
// The hole game's composition root: one kept scene object "TovikGameKernel" whose component owns
// the service container, initialises the bound services once and ticks them every frame, late
// frame and physics step in binding order. Game code reaches a service only through Get<T>().

#include "frame/ServiceContainer.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace OsrinFramework::Base {

class TovikGameKernel final : public engine::Component {
public:
    /// Binds a game's services, in order, into a new kernel's container.
    using ServiceBinder = std::function<void(ServiceContainer&)>;

    /// The service bound under T in the live kernel; nullptr without a kernel or for an unbound
    /// type. Ask again each time: the hub destroys the kernel and a later one binds new services.
    template <class T>
    static T* Get() {
        TovikGameKernel* kernel = m_Instance.Get();
        return kernel ? kernel->m_binder.GetService<T>() : nullptr;
    }

    /// Gets the kernel (made when none lives) and binds, sorts and initialises its services.
    /// A second Create on a live kernel throws the duplicate-binding error and changes nothing.
    static void Create();
    /// The live kernel, made on a new kept object "TovikGameKernel" when there is none.
    static TovikGameKernel& Instance();
    /// Whether a kernel lives.
    static bool Exists() { return static_cast<bool>(m_Instance); }

    /// The hole game's boot installs what the kernel binds. Without one the kernel binds the
    /// resource and scene services alone.
    static void SetServiceBinder(ServiceBinder binder);
    /// Binds the frame's own services: the resource service under IResourceMgr and the scene
    /// service under ISceneMgr. Binders call it between their own bindings.
    static void BindFrameServices(ServiceContainer& container);

    void DoCreate();
    void CreateAllService();
    void GetAllSimulationEvent();

    const ServiceContainer& Binder() const { return m_binder; }
    const std::vector<IInitializeable*>& InitializeList() const {
        return m_orderedInitializeableList;
    }
    const std::vector<IUpdateable*>& UpdateList() const { return m_orderedUpdateableList; }
    const std::vector<ILateUpdateable*>& LateUpdateList() const {
        return m_orderedLateUpdateableList;
    }
    const std::vector<IFixedUpdateable*>& FixedUpdateList() const {
        return m_orderedFixedUpdateableList;
    }

private:
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;

    template <class T>
    void SortServiceInOrder(std::vector<T*>& list) {
        list.clear();
        for (Service* service : m_binder.AllServices()) {
            T* typed = dynamic_cast<T*>(service);
            if (!typed) continue;
            if (std::find(list.begin(), list.end(), typed) == list.end()) list.push_back(typed);
        }
    }

    static inline engine::Ref<TovikGameKernel> m_Instance;
    ServiceContainer m_binder;
    std::vector<IInitializeable*> m_orderedInitializeableList;
    std::vector<IUpdateable*> m_orderedUpdateableList;
    std::vector<ILateUpdateable*> m_orderedLateUpdateableList;
    std::vector<IFixedUpdateable*> m_orderedFixedUpdateableList;
};

}  // namespace OsrinFramework::Base
