/*
 * Keeps the shown state of a panel in step with its object's active state. Creation runs
 * Initialize and start runs RegistEvent; Show and Hide then toggle the object, and DestorySelf
 * ends its life. The longer overloads all pass through the shortest one, and the callbacks are
 * stored here, not called.
 */
#include "jumpball/shell/Kelb_UIBase.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "jumpball/shell/Kelb_UIManager.h"

namespace pa::jumpball {

void Kelb_UIBase::OnCreate() { Initialize(); }

void Kelb_UIBase::OnStart() { RegistEvent(); }

engine::SceneObject& Kelb_UIBase::PanelObject() const {
    if (engine::SceneObject* object = m_gameObject.Get()) return *object;
    return Object();
}

void Kelb_UIBase::Show(bool isResident) {
    // Showing a shown panel changes nothing, not even its residency, though the overloads below
    // still replace the callback.
    if (m_isShow) return;
    m_isResident = isResident;
    PanelObject().SetActive(true);
    m_isShow = true;
}

void Kelb_UIBase::Show(bool isResident, ShowCB showCB) {
    Show(isResident);
    m_showCB = std::move(showCB);
}

void Kelb_UIBase::Show(bool isResident, ShowCB showCB, const Kelb_Args&) {
    Show(isResident);
    m_showCB = std::move(showCB);
}

void Kelb_UIBase::Hide(HideCB hideCB, float deletyTime) {
    if (!m_isShow) return;
    engine::SceneObject& object = PanelObject();
    if (object.IsDestroyPending() || !object.ActiveSelf()) {
        engine::Log::Info(Type().name + " is null or is activity false");
        return;
    }
    object.SetActive(false);
    m_hideCB = std::move(hideCB);
    m_isShow = false;
    // The delay is only recorded; the object is already inactive by now.
    m_deletyTime = deletyTime;
}

void Kelb_UIBase::Hide(HideCB hideCB, float deletyTime, const Kelb_Args&) {
    Hide(std::move(hideCB), deletyTime);
}

void Kelb_UIBase::DestorySelf() {
    // Events are unregistered first, while the panel is still intact, so that no handler is left
    // pointing at it.
    UnRegistEvent();
    engine::Destroy(PanelObject());
}

// Goes through the manager by name, so a panel whose name is still None is not hidden.
void Kelb_UIBase::HideSelf() { Kelb_UIManager::GetInstance().HideUI(m_thisUINameEnum, nullptr); }

}  // namespace pa::jumpball
