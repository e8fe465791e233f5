#pragma once
// The base of every panel of the family: built by the panel manager from a template, shown and
// hidden, reused, and destroyed by the manager's sweep unless it is resident.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "jumpball/shell/Kelb_IInitialize.h"
#include "jumpball/shell/UINameEnum.h"

#include <any>
#include <functional>
#include <string_view>
#include <vector>

namespace pa::jumpball {

/// The component T on the object at `path` below `root`, or none.
template <class T>
T* FindIn(const engine::SceneObject& root, std::string_view path) {
    engine::SceneObject* object = root.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

using ShowCB = std::function<void()>;
using HideCB = std::function<void()>;
/// Loosely typed panel arguments; each panel documents its own layout.
using Kelb_Args = std::vector<std::any>;

class Kelb_UIBase : public engine::Component, public Kelb_IInitialize {
public:
    bool IsResident() const { return m_isResident; }
    void SetIsResident(bool resident) { m_isResident = resident; }
    void mGameObject(engine::Ref<engine::SceneObject> object) { m_gameObject = object; }
    bool IsShow() const { return m_isShow; }
    void SetThisUINameEnum(UINameEnum name) { m_thisUINameEnum = name; }
    UINameEnum ThisUINameEnum() const { return m_thisUINameEnum; }

    void OnCreate() override;
    void OnStart() override;

    virtual void Show(bool isResident);
    virtual void Show(bool isResident, ShowCB showCB);
    virtual void Show(bool isResident, ShowCB showCB, const Kelb_Args& args);
    virtual void Hide(HideCB hideCB, float deletyTime);
    virtual void Hide(HideCB hideCB, float deletyTime, const Kelb_Args& args);
    virtual void DestorySelf();
    virtual void HideSelf();
    virtual void PlayShowAnimation() {}
    virtual void PlayHideAnimation() {}
    virtual void RegistEvent() = 0;
    virtual void UnRegistEvent() = 0;

protected:
    /// The panel's object; the template root unless the manager has not built it.
    engine::SceneObject& PanelObject() const;

    bool m_isResident = false;
    engine::Ref<engine::SceneObject> m_gameObject;
    bool m_isShow = false;
    UINameEnum m_thisUINameEnum = UINameEnum::None;
    float m_deletyTime = 0.f;
    ShowCB m_showCB;
    HideCB m_hideCB;
};

/// An empty panel of the table: it registers nothing.
class Kelb_StartPanelUIBase final : public Kelb_UIBase {
public:
    static void Describe(engine::Fields<Kelb_StartPanelUIBase>& fields) {}
    void Initialize() override {}
    void UnInitialize() override {}
    void RegistEvent() override {}
    void UnRegistEvent() override {}
    void OnStart() override {}
    void OnFrame() override {}
};

/// Reads argument `index` as T, or `fallback` when it is missing or of another type.
template <class T>
T ArgAs(const Kelb_Args& args, size_t index, T fallback = {}) {
    if (index >= args.size()) return fallback;
    if (const T* value = std::any_cast<T>(&args[index])) return *value;
    return fallback;
}

}  // namespace pa::jumpball
