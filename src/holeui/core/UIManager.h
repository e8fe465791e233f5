#pragma once
// The hole game's window manager: 23 windows built from templates on five layers of the
// "UIManager" root, opened and closed by name, kept hidden for reuse.

#include "holeui/core/UIWindow.h"

#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Camera;
}

namespace Gulvar::UI {

class UILayerManager;
class UIAnimManager;

class UIManager final : public engine::Component {
public:
    static void Describe(engine::Fields<UIManager>& fields) {}

    /// The manager of the live "UIManager" root (found again after the hub rebuilt it).
    static UIManager* Instance();
    void Init();

    static UIWindowBase* OpenUIWindow(const std::string& name, const UICallBack& callback = {},
                                      const UIArgs& args = {});
    template <class T>
    static T* OpenUIWindow() {
        return dynamic_cast<T*>(OpenUIWindow(T::WindowName));
    }
    static void CloseUIWindow(const std::string& name, bool isPlayAnim = true,
                              const UICallBack& callback = {}, const UIArgs& args = {});
    static void CloseUIWindow(UIWindowBase* window, bool isPlayAnim = true,
                              const UICallBack& callback = {}, const UIArgs& args = {});
    template <class T>
    static void CloseUIWindow() {
        CloseUIWindow(std::string(T::WindowName));
    }
    static void DestroyUI(UIWindowBase* window);

    static UIWindowBase* GetUI(const std::string& name);
    static UIWindowBase* GetHideUI(const std::string& name);
    template <class T>
    static T* GetUI() {
        return dynamic_cast<T*>(GetUI(T::WindowName));
    }
    static bool IsOpen(const std::string& name) { return GetUI(name) != nullptr; }
    static bool GetIsExits(UIWindowBase* window);
    static bool GetIsExitsHide(UIWindowBase* window);
    static int GetUIID(const std::string& name);

    static void ShowUI(const std::string& name);
    static void ShowUI(UIWindowBase* window);
    static void HideUI(const std::string& name);
    static void HideUI(UIWindowBase* window);
    static void HideOtherUI(const std::string& name);
    static void ShowOtherUI(const std::string& name);
    static void CloseAllUI(bool isPlayAnim = true);
    static void DestroyAllActiveUI();
    static void DestroyAllHideUI();
    static void DestroyAllUI();

    /// Forgets every window; for tests and for a rebuilt root.
    static void Reset();

private:
    void OnCreate() override;
    void OnRemoved() override;

    static UIWindowBase* CreateUIWindow(const std::string& name);
    static void CloseUIWindowCallBack(UIWindowBase* window, const UIArgs& args);
    static void AddUI(UIWindowBase* window);
    static void AddHideUI(UIWindowBase* window);
    static void RemoveUI(UIWindowBase* window);
    static void RemoveHideUI(UIWindowBase* window);
    static void Purge();

    using WindowList = std::vector<engine::Ref<UIWindowBase>>;
    static inline engine::Ref<UIManager> m_instance;
    static inline engine::Ref<engine::SceneObject> m_UIManagerGo;
    static inline engine::Ref<UILayerManager> m_UILayerManager;
    static inline engine::Ref<UIAnimManager> m_UIAnimManager;
    static inline engine::Ref<engine::Camera> m_UIcamera;  ///< The first camera under the root.
    static inline std::map<std::string, WindowList> m_UIs;
    static inline std::map<std::string, WindowList> m_hideUIs;
};

/// Puts windows under the layer parents "GameUI", "Fixed", "Normal", "TopBar", "PopUp".
class UILayerManager final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> m_GameUILayerParent;
    engine::Ref<engine::SceneObject> m_FixedLayerParent;
    engine::Ref<engine::SceneObject> m_NormalLayerParent;
    engine::Ref<engine::SceneObject> m_TopbarLayerParent;
    engine::Ref<engine::SceneObject> m_PopUpLayerParent;

    static void Describe(engine::Fields<UILayerManager>& fields);
    void SetLayer(UIWindowBase& window);

private:
    void OnCreate() override;
};

class UIAnimManager final : public engine::Component {
public:
    static void Describe(engine::Fields<UIAnimManager>& fields) {}
    void StartEnterAnim(UIWindowBase* window, const UICallBack& callback, const UIArgs& args);
    void EndEnterAnim(UIWindowBase* window, const UICallBack& callback, const UIArgs& args);
    void StartExitAnim(UIWindowBase* window, const UICallBack& callback, const UIArgs& args);
    void EndExitAnim(UIWindowBase* window, const UICallBack& callback, const UIArgs& args);
};

/// Life events of windows, for listeners of every window or of one window by object name.
class UISystemEvent {
public:
    static void RegisterAllUIEvent(UIEvent event, UICallBack callback);
    static void RemoveAllUIEvent(UIEvent event);
    static void RegisterEvent(const std::string& windowObjectName, UIEvent event, UICallBack callback);
    static void Dispatch(UIWindowBase* window, UIEvent event, const UIArgs& args = {});
    static void Clear();

private:
    static inline std::map<UIEvent, std::vector<UICallBack>> m_allUIEvents;
    static inline std::map<std::string, std::map<UIEvent, std::vector<UICallBack>>> m_singleUIEvents;
};

/// Window names to template paths, and template copies under a parent.
class UITools {
public:
    static void Init();
    static const std::string& PathOf(const std::string& name);  ///< Throws std::out_of_range.
    static engine::SceneObject* CreateGameObject(const std::string& name, engine::SceneObject& parent);
    static engine::SceneObject* CreateGameObject(const engine::SceneObject* prefab,
                                                 engine::SceneObject& parent);

private:
    static inline std::map<std::string, std::string> m_pathDic;
};

/// The live window of type T at "UIManager/<layer>/<template name>", for mediators whose cached
/// window was destroyed.
engine::SceneObject* FindWindowObject(const std::string& layerAndTemplate);
template <class T>
T* FindWindow(const std::string& layerAndTemplate) {
    engine::SceneObject* object = FindWindowObject(layerAndTemplate);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace Gulvar::UI
