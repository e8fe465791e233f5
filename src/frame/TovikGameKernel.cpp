/*
 * Builds the kernel component on demand, fills its container and forwards engine ticks to the
 * services. Create goes through Instance to DoCreate, which binds, builds the ordered lists and
 * then initialises. The tick methods walk those lists, so a kernel made by Instance alone ticks
 * nothing until DoCreate has run.
 */
#include "frame/TovikGameKernel.h"

#include "frame/ResourceMgr.h"
#include "frame/SceneMgr.h"

#include "engine/scene/Scene.h"

namespace OsrinFramework::Base {

namespace {
// Held outside the kernel, so an installed binder also serves kernels made later.
TovikGameKernel::ServiceBinder& InstalledBinder() {
    static TovikGameKernel::ServiceBinder binder;
    return binder;
}
}  // namespace

// Read only while a kernel binds its services, so install it before Create. An empty function
// brings back the default binding.
void TovikGameKernel::SetServiceBinder(ServiceBinder binder) {
    InstalledBinder() = std::move(binder);
}

void TovikGameKernel::BindFrameServices(ServiceContainer& container) {
    container.BindService<Res::IResourceMgr>(std::make_shared<Res::ResourceMgr>());
    container.BindService<Scene::ISceneMgr>(std::make_shared<Scene::SceneMgr>());
}

TovikGameKernel& TovikGameKernel::Instance() {
    if (!m_Instance) {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("TovikGameKernel");
        m_Instance = engine::Ref<TovikGameKernel>(&object->AddComponent<TovikGameKernel>());
        engine::KeepAcrossLoads(*object);
    }
    return *m_Instance;
}

void TovikGameKernel::Create() {
    Instance().DoCreate();
}

void TovikGameKernel::DoCreate() {
    // Everything is bound and listed before the first Initialize, so a service can already reach a
    // later one through Get, though that one is not initialised yet.
    CreateAllService();
    GetAllSimulationEvent();
    // Read the count each time: an initialisation may, in principle, change the list.
    for (size_t i = 0; i < m_orderedInitializeableList.size(); ++i) {
        m_orderedInitializeableList[i]->Initialize();
    }
}

void TovikGameKernel::CreateAllService() {
    if (const auto& binder = InstalledBinder()) {
        // An installed binder replaces the default binding entirely.
        binder(m_binder);
        return;
    }
    BindFrameServices(m_binder);
}

// A service joins each list whose interface it implements, and joins it once.
void TovikGameKernel::GetAllSimulationEvent() {
    SortServiceInOrder(m_orderedInitializeableList);
    SortServiceInOrder(m_orderedUpdateableList);
    SortServiceInOrder(m_orderedLateUpdateableList);
    SortServiceInOrder(m_orderedFixedUpdateableList);
}

void TovikGameKernel::OnFrame() {
    for (size_t i = 0; i < m_orderedUpdateableList.size(); ++i)
        m_orderedUpdateableList[i]->Update();
}

void TovikGameKernel::OnLateFrame() {
    for (size_t i = 0; i < m_orderedLateUpdateableList.size(); ++i) {
        m_orderedLateUpdateableList[i]->LateUpdate();
    }
}

void TovikGameKernel::OnPhysicsStep() {
    for (size_t i = 0; i < m_orderedFixedUpdateableList.size(); ++i) {
        m_orderedFixedUpdateableList[i]->FixedUpdate();
    }
}

}  // namespace OsrinFramework::Base
