/*
 * Opens, closes, reuses and destroys UI windows built from named templates. A window sits in one
 * of two lists keyed by its UI name, open or hidden; opening takes a hidden one if it can and
 * builds one otherwise, while closing returns it to the hidden list, after an exit animation if
 * asked. Each step first goes out through the event dispatcher to registered listeners and then to
 * the window's own hook. Layer placement and animation are separate components beside the manager,
 * and opening and closing still work without them. The manager is found and set up on the first
 * request for its instance, so that call has to come before its state is used.
 */
#include "holeui/core/UIManager.h"

#include "frame/ResourceMgr.h"
#include "frame/TovikGameKernel.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <stdexcept>

namespace Gulvar::UI {

namespace Log = engine::Log;
using engine::Ref;
using engine::SceneObject;

// ---- UIBase / UIWindowBase ----

const std::string& UIBase::UIName() {
    // Falls back to the scene object's name when no name was set, and keeps the result. The
    // manager uses this name as the key of its window lists, so it must stay the same while a
    // window is listed.
    if (m_UIName.empty()) m_UIName = Object().Name();
    return m_UIName;
}

// The id and canvas are stored before OnInit so that an override can already use them.
void UIBase::Init(int id) {
    m_UIID = id;
    m_canvas = GetComponent<engine::Canvas>();
    OnInit();
}

void UIWindowBase::Describe(engine::Fields<UIWindowBase>& fields) {
    fields.Add("m_UIType", &UIWindowBase::m_UIType);
}

// Listeners hear of the refresh before the window's own OnRefresh runs, so they see it in its
// state from before the update.
void UIWindowBase::Refresh(const UIArgs& args) {
    UISystemEvent::Dispatch(this, UIEvent::OnRefresh, args);
    OnRefresh();
}

void UIWindowBase::LogMissing(std::string_view path) const {
    Log::Error(Object().Path() + ": window template lacks \"" + std::string(path) + "\"");
}

// ---- UITools ----

void UITools::Init() {
    // A filled table marks the work as done, which lets PathOf call this on every lookup.
    if (!m_pathDic.empty()) return;
    m_pathDic = {
        {"CoverNewView", "pelnu/UIPrefabs/CoverView/CoverView"},
        {"ListNewView", "pelnu/UIPrefabs/ListView/ListView"},
        {"SkinNewView", "pelnu/UIPrefabs/SkinView/SkinView"},
        {"HelpNewView", "pelnu/UIPrefabs/HelpView/HelpView"},
        {"SetNewView", "pelnu/UIPrefabs/SetView/SetView"},
        {"LoadingNewView", "pelnu/UIPrefabs/LoadingView/LoadingView"},
        {"StartGameView", "pelnu/UIPrefabs/StartGameView/StartGameView"},
        {"ClassicalPlayView", "pelnu/UIPrefabs/ClassicalPlayView/ClassicalPlayView"},
        {"ClassicalNewEndView", "pelnu/UIPrefabs/ClassicalEndView/ClassicalEndView"},
        {"OneSelfView", "pelnu/UIPrefabs/OneSelfView/OneSelfView"},
        {"UnLockView", "pelnu/UIPrefabs/SkinView/UnLockView"},
        {"PersonalNewView", "pelnu/UIPrefabs/PersonalView/PersonalView"},
        {"ResumeView", "pelnu/UIPrefabs/ResumeView/ResumeView"},
        {"ShowText", "pelnu/UIPrefabs/ShowText/ShowText"},
        {"BattleFailEndView", "pelnu/UIPrefabs/BattleFailEndView/BattleFailEndView"},
        {"BattlePlayView", "pelnu/UIPrefabs/BattlePlayView/BattlePlayView"},
        {"BattleWinEndView", "pelnu/UIPrefabs/BattleWinEndView/BattleWinEndView"},
        {"StopView", "pelnu/UIPrefabs/StopView/StopView"},
        {"ShowNewComment", "pelnu/UIPrefabs/ShowComment"},
        {"LimitTimeView", "pelnu/UIPrefabs/LimitTimeView/LimitTimeView"},
        {"VideoBuffView", "pelnu/UIPrefabs/VideoBuffView/VideoBuffView"},
        {"VideoRevive", "pelnu/UIPrefabs/VideoRevive"},
        {"FeedBackPanel", "pelnu/UIPrefabs/CoverView/FeedBackPanel"},
    };
}

// An unknown name makes at() throw std::out_of_range, so a new window needs an entry in the table
// first. The key need not equal the last part of the path: "ClassicalNewEndView" leads to a
// template called ClassicalEndView.
const std::string& UITools::PathOf(const std::string& name) {
    Init();
    return m_pathDic.at(name);
}

SceneObject* UITools::CreateGameObject(const std::string& name, SceneObject& parent) {
    const std::string& path = PathOf(name);
    const SceneObject* prefab = nullptr;
    // Templates come through the kernel's resource service; without a kernel (the window kit
    // on its own) straight from the asset store.
    if (auto* resources = OsrinFramework::Base::TovikGameKernel::Get<OsrinFramework::Res::IResourceMgr>()) {
        OsrinFramework::Res::Asset asset = resources->LoadResourceObjSync(
            path, typeid(SceneObject), OsrinFramework::Res::AssetInMemoryType::Normal);
        prefab = OsrinFramework::Res::AsTemplate(asset);
    } else {
        prefab = engine::Assets::LoadTemplate(path);
    }
    // Both loading routes end here, so a template that failed to load is reported with the window
    // name that was asked for.
    if (!prefab) throw std::runtime_error("CreateGameObject error dont find :" + name);
    return CreateGameObject(prefab, parent);
}

SceneObject* UITools::CreateGameObject(const SceneObject* prefab, SceneObject& parent) {
    if (!prefab) throw std::runtime_error("CreateGameObject error : l_prefab  is null");
    Ref<SceneObject> copy = engine::Instantiate(*prefab, Ref<SceneObject>(&parent));
    // Gives the copy the template's exact name. Dispatch finds per-window listeners by the
    // object's name, so a different name on the copy would cut it off from them.
    copy->SetName(prefab->Name());
    return copy.Get();
}

// ---- UISystemEvent ----

void UISystemEvent::RegisterAllUIEvent(UIEvent event, UICallBack callback) {
    m_allUIEvents[event].push_back(std::move(callback));
}

// Drops every callback registered for this event across all windows at once; there is no way to
// remove a single one here. Listeners registered for one named window stay in place. Erasing
// nothing is logged and otherwise harmless.
void UISystemEvent::RemoveAllUIEvent(UIEvent event) {
    if (!m_allUIEvents.erase(event))
        Log::Error("RemoveAllUIEvent don't exits: " + std::to_string(static_cast<int>(event)));
}

// The key is the name of the window's scene object, not its UI name. For a window made from
// "CoverNewView" that is whatever the template object itself is called.
void UISystemEvent::RegisterEvent(const std::string& windowObjectName, UIEvent event, UICallBack callback) {
    m_singleUIEvents[windowObjectName][event].push_back(std::move(callback));
}

// Runs the listeners for all windows first, then those registered for this window's object name,
// each group in the order of registration. With no listeners it does nothing.
void UISystemEvent::Dispatch(UIWindowBase* window, UIEvent event, const UIArgs& args) {
    if (!window) {
        Log::Error("Dispatch l_UI is null!");
        return;
    }
    // Each callback has its own try block, so one that throws a std::exception is logged and the
    // rest still run. The loop walks the stored vector itself, so a callback must not add or
    // remove listeners of the list being run.
    auto run = [&](const std::vector<UICallBack>& callbacks) {
        for (const auto& callback : callbacks) {
            try {
                callback(window, args);
            } catch (const std::exception& error) {
                Log::Error(std::string("UISystemEvent Dispatch error:") + error.what());
            }
        }
    };
    if (auto it = m_allUIEvents.find(event); it != m_allUIEvents.end()) run(it->second);
    if (auto single = m_singleUIEvents.find(window->Object().Name()); single != m_singleUIEvents.end()) {
        if (auto it = single->second.find(event); it != single->second.end()) run(it->second);
    }
}

void UISystemEvent::Clear() {
    m_allUIEvents.clear();
    m_singleUIEvents.clear();
}

// ---- UILayerManager ----

void UILayerManager::Describe(engine::Fields<UILayerManager>& fields) {
    fields.Add("m_GameUILayerParent", &UILayerManager::m_GameUILayerParent)
        .Add("m_FixedLayerParent", &UILayerManager::m_FixedLayerParent)
        .Add("m_NormalLayerParent", &UILayerManager::m_NormalLayerParent)
        .Add("m_TopbarLayerParent", &UILayerManager::m_TopbarLayerParent)
        .Add("m_PopUpLayerParent", &UILayerManager::m_PopUpLayerParent);
}

// Missing parents are only reported. SetLayer tests the parent again and leaves a window where it
// is when its layer has none.
void UILayerManager::OnCreate() {
    if (!m_GameUILayerParent) Log::Error("UILayerManager :GameUILayerParent is null!");
    if (!m_FixedLayerParent) Log::Error("UILayerManager :FixedLayerParent is null!");
    if (!m_NormalLayerParent) Log::Error("UILayerManager :NormalLayerParent is null!");
    if (!m_TopbarLayerParent) Log::Error("UILayerManager :TopbarLayerParent is null!");
    if (!m_PopUpLayerParent) Log::Error("UILayerManager :popUpLayerParent is null!");
}

void UILayerManager::SetLayer(UIWindowBase& window) {
    // The window's m_UIType is used directly as an index, so the order here must match its
    // numbering: 2, for example, picks m_NormalLayerParent. A value outside 0 to 4 keeps the
    // current parent, which for a new window is the manager's own object.
    Ref<SceneObject> parents[] = {m_GameUILayerParent, m_FixedLayerParent, m_NormalLayerParent,
                                  m_TopbarLayerParent, m_PopUpLayerParent};
    SceneObject& object = window.Object();
    int layer = window.m_UIType;
    if (layer >= 0 && layer <= 4 && parents[layer]) object.SetParent(parents[layer], false);
    object.SetLocalScale(engine::Vec3{1.f});
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect) rect->sizeDelta = {0.f, 0.f};
    // GameUI windows keep the anchors, position and sibling order they have; only their parent,
    // scale and size delta are set.
    if (window.Layer() == UIType::GameUI) return;
    if (rect) {
        // Anchors at 0 and 1 with no offset and no extra size stretch the window over its whole
        // parent.
        rect->anchorMin = {0.f, 0.f};
        rect->anchorMax = {1.f, 1.f};
        rect->sizeDelta = {0.f, 0.f};
        rect->anchoredPosition = {0.f, 0.f};
    }
    // Moves the window behind its siblings in order. As opening calls SetLayer again, a reused
    // window also ends up last in its layer.
    object.SetAsLastSibling();
}

// ---- UIAnimManager ----

void UIAnimManager::StartEnterAnim(UIWindowBase* window, const UICallBack& callback, const UIArgs& args) {
    UISystemEvent::Dispatch(window, UIEvent::OnStartEnterAnim, args);
    // The window decides how its animation runs and has to call the function passed here when it
    // is done, handing back the callback and arguments. The lambda holds a plain pointer to this
    // component, which must therefore outlive the animation.
    window->EnterAnim([this](UIWindowBase* w, const UICallBack& c, const UIArgs& a) { EndEnterAnim(w, c, a); },
                      callback, args);
}

// Order at the end of an enter animation: listeners, the window's hook, then the caller's
// callback. If the hook throws, the callback is skipped and the error is logged.
void UIAnimManager::EndEnterAnim(UIWindowBase* window, const UICallBack& callback, const UIArgs& args) {
    try {
        UISystemEvent::Dispatch(window, UIEvent::OnCompleteEnterAnim, args);
        window->OnCompleteEnterAnim();
        if (callback) callback(window, args);
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
}

void UIAnimManager::StartExitAnim(UIWindowBase* window, const UICallBack& callback, const UIArgs& args) {
    UISystemEvent::Dispatch(window, UIEvent::OnStartExitAnim, args);
    window->ExitAnim([this](UIWindowBase* w, const UICallBack& c, const UIArgs& a) { EndExitAnim(w, c, a); },
                     callback, args);
}

// For windows closed through the manager, the callback received here is the completion built in
// CloseUIWindow, which is what runs OnClose and puts the window in the hidden list.
void UIAnimManager::EndExitAnim(UIWindowBase* window, const UICallBack& callback, const UIArgs& args) {
    try {
        UISystemEvent::Dispatch(window, UIEvent::OnCompleteExitAnim, args);
        window->OnCompleteExitAnim();
        if (callback) callback(window, args);
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
}

// ---- UIManager ----

void UIManager::OnCreate() {
    // A second window root (the home scene loaded again) steps aside for the live one.
    if (m_instance && m_instance.Get() != this) {
        engine::Destroy(Object());
        return;
    }
}

void UIManager::OnRemoved() {
    // Only the live manager clears the shared state. A second root that was turned away in
    // OnCreate also passes through here and must leave the live one's lists alone.
    if (m_instance.Get() == this) Reset();
}

// Searches the scene only while no live manager is held, and runs Init once on the one it finds.
// Without a manager in the scene it logs and returns null, and the next call searches again, so
// callers must handle null.
UIManager* UIManager::Instance() {
    if (!m_instance) {
        auto* found = engine::FindObjectOfType<UIManager>(true);
        if (!found) {
            Log::Error("UIManager: no \"UIManager\" root in the scene");
            return nullptr;
        }
        m_instance = found;
        found->Init();
    }
    return m_instance.Get();
}

void UIManager::Init() {
    m_UIs.clear();
    m_hideUIs.clear();
    m_UIManagerGo = ObjectRef();
    // Either of these may come back null; the code that uses them checks and goes on without
    // layers or animations.
    m_UILayerManager = GetComponent<UILayerManager>();
    m_UIAnimManager = GetComponent<UIAnimManager>();
    m_UIcamera = GetComponentInChildren<engine::Camera>(true);
    // The whole root survives scene loads, and its windows with it. That is why loading the home
    // scene again produces a second root, which OnCreate destroys.
    engine::KeepAcrossLoads(*Object().Root());
}

void UIManager::Reset() {
    m_instance = nullptr;
    m_UIManagerGo = nullptr;
    m_UILayerManager = nullptr;
    m_UIAnimManager = nullptr;
    m_UIcamera = nullptr;
    m_UIs.clear();
    m_hideUIs.clear();
}

void UIManager::Purge() {
    // Windows destroyed behind the manager's back (their own destroy, the hub's clean-up) must
    // never be reused.
    for (auto* lists : {&m_UIs, &m_hideUIs}) {
        for (auto& [name, list] : *lists) {
            // An object marked for destruction can still be reachable through its reference, so
            // both states are tested. Lists that become empty stay in the map, which is why the
            // getters check for empty as well as for missing.
            std::erase_if(list, [](const Ref<UIWindowBase>& w) {
                return !w || w->Object().IsDestroyPending();
            });
        }
    }
}

// Builds a window and leaves it in the hidden list, so that OpenUIWindow can treat new and reused
// windows alike. Throws if there is no manager, no template or no window component on it.
UIWindowBase* UIManager::CreateUIWindow(const std::string& name) {
    UIManager* manager = Instance();
    if (!manager) throw std::runtime_error("UIManager: no window root for " + name);
    SceneObject* object = UITools::CreateGameObject(name, manager->Object());
    auto* window = object->GetComponent<UIWindowBase>();
    if (!window) throw std::runtime_error("UIManager: template of " + name + " has no window component");
    // The name has to be set before anything below, since AddHideUI files the window under it.
    window->SetUIName(name);
    // OnInit listeners run before Init, so at this point the window has not yet been given its id
    // or its canvas.
    UISystemEvent::Dispatch(window, UIEvent::OnInit);
    window->Init(GetUIID(name));
    AddHideUI(window);
    if (m_UILayerManager) m_UILayerManager->SetLayer(*window);
    return window;
}

UIWindowBase* UIManager::OpenUIWindow(const std::string& name, const UICallBack& callback, const UIArgs& args) {
    // Must come before the lookup, because GetHideUI does not purge and could otherwise hand back
    // a window that is being destroyed.
    Purge();
    UIWindowBase* window = GetHideUI(name);
    if (!window) window = CreateUIWindow(name);
    // Moves the window from the hidden to the open list. Both steps come before OnOpen, so
    // listeners and the hook can already find it as an open window.
    RemoveHideUI(window);
    AddUI(window);
    UISystemEvent::Dispatch(window, UIEvent::OnOpen, args);
    window->OnOpen();
    if (m_UILayerManager) m_UILayerManager->SetLayer(*window);
    if (m_UIAnimManager) {
        m_UIAnimManager->StartEnterAnim(window, callback, args);
    } else if (callback) {
        callback(window, args);
    }
    return window;
}

void UIManager::CloseUIWindow(const std::string& name, bool isPlayAnim, const UICallBack& callback,
                              const UIArgs& args) {
    Purge();
    // With several open windows of this name, the one opened last is closed.
    UIWindowBase* window = GetUI(name);
    if (!window) {
        Log::Error("CloseUIWindow Error UI ->" + name + "<-  not Exist!");
        return;
    }
    CloseUIWindow(window, isPlayAnim, callback, args);
}

void UIManager::CloseUIWindow(UIWindowBase* window, bool isPlayAnim, const UICallBack& callback,
                              const UIArgs& args) {
    // The window leaves the open list at once, before any exit animation, and joins the hidden
    // list only when closing completes. In between it is in neither list, so GetUI cannot find it
    // and OpenUIWindow will not reuse it. Throws if the window is null or not open.
    RemoveUI(window);
    if (!isPlayAnim || !m_UIAnimManager) {
        CloseUIWindowCallBack(window, args);
        return;
    }
    // The callback is captured by value because the animation may end after this call has
    // returned. It runs before OnClose, while the window has not yet been hidden.
    UICallBack completion = [callback](UIWindowBase* w, const UIArgs& a) {
        if (callback) callback(w, a);
        CloseUIWindowCallBack(w, a);
    };
    m_UIAnimManager->StartExitAnim(window, completion, args);
}

void UIManager::CloseUIWindowCallBack(UIWindowBase* window, const UIArgs& args) {
    UISystemEvent::Dispatch(window, UIEvent::OnClose, args);
    try {
        window->OnClose();
    } catch (const std::exception& error) {
        Log::Error(window->UIName() + " OnClose Exception: " + error.what());
    }
    // Reached even if OnClose threw a std::exception, so the window is still hidden and kept for
    // reuse.
    AddHideUI(window);
}

void UIManager::DestroyUI(UIWindowBase* window) {
    if (!window) return;
    Log::Info("UIManager DestroyUI " + window->Object().Name());
    auto drop = [window](std::map<std::string, WindowList>& lists) {
        auto it = lists.find(window->UIName());
        if (it == lists.end()) return false;
        auto& list = it->second;
        auto found = std::find(list.begin(), list.end(), Ref<UIWindowBase>(window));
        if (found == list.end()) return false;
        list.erase(found);
        return true;
    };
    // Takes the window out of whichever list holds it before listeners are told, so they cannot
    // look it up any more. A window in neither list, such as one in its exit animation, is still
    // destroyed.
    if (!drop(m_hideUIs)) drop(m_UIs);
    UISystemEvent::Dispatch(window, UIEvent::OnDestroy);
    try {
        window->DestroyUI();
    } catch (const std::exception& error) {
        Log::Error(std::string("OnDestroy :") + error.what());
    }
    engine::Destroy(window->Object());
}

UIWindowBase* UIManager::GetUI(const std::string& name) {
    Purge();
    auto it = m_UIs.find(name);
    if (it == m_UIs.end() || it->second.empty()) return nullptr;
    return it->second.back().Get();
}

// Returns the window hidden last under this name, or null. Only a lookup: the window stays in the
// list until RemoveHideUI is called.
UIWindowBase* UIManager::GetHideUI(const std::string& name) {
    auto it = m_hideUIs.find(name);
    if (it == m_hideUIs.end() || it->second.empty()) return nullptr;
    return it->second.back().Get();
}

// Checks for this very window, not merely for one with the same name. The pointer must not be
// null.
bool UIManager::GetIsExits(UIWindowBase* window) {
    auto it = m_UIs.find(window->UIName());
    return it != m_UIs.end() &&
           std::find(it->second.begin(), it->second.end(), Ref<UIWindowBase>(window)) != it->second.end();
}

bool UIManager::GetIsExitsHide(UIWindowBase* window) {
    auto it = m_hideUIs.find(window->UIName());
    return it != m_hideUIs.end() &&
           std::find(it->second.begin(), it->second.end(), Ref<UIWindowBase>(window)) != it->second.end();
}

// Picks an id that no open window of this name has, starting from their count. With ids 0 and 1
// open it gives 2; with ids 1 and 2 open it starts at 2, meets that id, moves to 3 and finds it
// free. Hidden windows are not looked at.
int UIManager::GetUIID(const std::string& name) {
    auto it = m_UIs.find(name);
    if (it == m_UIs.end()) return 0;
    const auto& list = it->second;
    int candidate = static_cast<int>(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] && list[i]->UIID() == candidate) {
            ++candidate;
            // The loop's ++i wraps this back to 0. The rescan is needed because a window already
            // passed may hold the raised number.
            i = static_cast<size_t>(-1);  // scan again from the first window
        }
    }
    return candidate;
}

void UIManager::AddUI(UIWindowBase* window) {
    m_UIs[window->UIName()].push_back(window);
    window->Show();
}

void UIManager::AddHideUI(UIWindowBase* window) {
    m_hideUIs[window->UIName()].push_back(window);
    window->Hide();
}

void UIManager::RemoveUI(UIWindowBase* window) {
    if (!window) throw std::runtime_error("UIManager: RemoveUI error l_UI is null: !");
    auto it = m_UIs.find(window->UIName());
    if (it == m_UIs.end())
        throw std::runtime_error("UIManager: RemoveUI error dont find UI name: ->" + window->Object().Name() +
                                 "<-  " + window->UIName());
    auto found = std::find(it->second.begin(), it->second.end(), Ref<UIWindowBase>(window));
    if (found == it->second.end())
        throw std::runtime_error("UIManager: RemoveUI error dont find UI: ->" + window->Object().Name() +
                                 "<-  " + window->UIName());
    it->second.erase(found);
}

void UIManager::RemoveHideUI(UIWindowBase* window) {
    if (!window) throw std::runtime_error("UIManager: RemoveUI error l_UI is null: !");
    auto it = m_hideUIs.find(window->UIName());
    // This lambda throws every time, so the iterators checked with it are not used when they equal
    // end().
    auto fail = [&] {
        throw std::runtime_error("UIManager: RemoveUI error dont find: " + window->Object().Name() + "  " +
                                 window->UIName());
    };
    if (it == m_hideUIs.end()) fail();
    auto found = std::find(it->second.begin(), it->second.end(), Ref<UIWindowBase>(window));
    if (found == it->second.end()) fail();
    it->second.erase(found);
}

void UIManager::ShowUI(const std::string& name) { ShowUI(GetUI(name)); }

void UIManager::ShowUI(UIWindowBase* window) {
    if (!window) return;
    UISystemEvent::Dispatch(window, UIEvent::OnShow);
    window->Show();
    try {
        window->OnShow();
    } catch (const std::exception& error) {
        Log::Error(window->UIName() + " OnShow Exception: " + error.what());
    }
}

void UIManager::HideUI(const std::string& name) { HideUI(GetUI(name)); }

// Makes an open window invisible without closing it: it stays in m_UIs, GetUI still finds it and
// OnClose is not called. The hidden list is a different thing, holding closed windows for reuse.
void UIManager::HideUI(UIWindowBase* window) {
    if (!window) return;
    UISystemEvent::Dispatch(window, UIEvent::OnHide);
    window->Hide();
    try {
        window->OnHide();
    } catch (const std::exception& error) {
        Log::Error(window->UIName() + " OnHide Exception: " + error.what());
    }
}

void UIManager::HideOtherUI(const std::string& name) {
    for (auto& [other, list] : m_UIs) {
        if (other == name) continue;
        // Walks a copy of the list, since a listener or OnHide may open or close windows of that
        // name and change the original during the loop.
        for (auto& window : WindowList(list)) HideUI(window.Get());
    }
}

// Shows every open window under another name, including those hidden one by one earlier; no record
// is kept of which were visible before.
void UIManager::ShowOtherUI(const std::string& name) {
    for (auto& [other, list] : m_UIs) {
        if (other == name) continue;
        for (auto& window : WindowList(list)) ShowUI(window.Get());
    }
}

void UIManager::CloseAllUI(bool isPlayAnim) {
    Purge();
    // Closing erases from m_UIs, so the loop runs over a copy.
    auto open = m_UIs;
    for (auto& [name, list] : open) {
        for (auto& window : list) {
            if (window) CloseUIWindow(window.Get(), isPlayAnim);
        }
    }
}

void UIManager::DestroyAllActiveUI() {
    auto open = m_UIs;
    // The list is emptied first, so listeners called below no longer find these windows as open.
    // The copied references are tested in the loop because a handler may have destroyed a later
    // window already.
    m_UIs.clear();
    for (auto& [name, list] : open) {
        for (auto& window : list) {
            if (!window) continue;
            UISystemEvent::Dispatch(window.Get(), UIEvent::OnDestroy);
            window->DestroyUI();
            engine::Destroy(window->Object());
        }
    }
}

void UIManager::DestroyAllHideUI() {
    auto hidden = m_hideUIs;
    m_hideUIs.clear();
    for (auto& [name, list] : hidden) {
        for (auto& window : list) {
            if (!window) continue;
            UISystemEvent::Dispatch(window.Get(), UIEvent::OnDestroy);
            window->DestroyUI();
            engine::Destroy(window->Object());
        }
    }
}

void UIManager::DestroyAllUI() {
    // Windows playing their exit animation are in neither list, so neither call reaches them.
    DestroyAllActiveUI();
    DestroyAllHideUI();
}

// ---- helpers ----

SceneObject* FindWindowObject(const std::string& layerAndTemplate) {
    UIManager* manager = UIManager::Instance();
    if (!manager) return nullptr;
    return manager->Object().Find(layerAndTemplate);
}

}  // namespace Gulvar::UI
