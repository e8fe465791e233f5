/*
 * Builds panels on demand from templates, keeps one live panel for each name and passes show and
 * hide requests on to it. ShowUI goes through GetUIBase, which reuses the stored panel or creates
 * it under the kept root; HideUI only looks panels up. Stored references can go dead when an
 * object is destroyed, so lookups treat a dead entry as absent. DestroyAll sweeps out dead entries
 * and panels that are not resident.
 */
#include "jumpball/shell/Kelb_UIManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace pa::jumpball {

// These texts also serve as template file names in TemplatePath, so changing one changes the asset
// that is loaded. A value outside the enumerators gives "?".
const char* UINameText(UINameEnum name) {
    switch (name) {
        case UINameEnum::None: return "None";
        case UINameEnum::CameraMask: return "CameraMask";
        case UINameEnum::QorviLogo: return "QorviLogo";
        case UINameEnum::BackgroundPanel: return "BackgroundPanel";
        case UINameEnum::StartPanel: return "StartPanel";
        case UINameEnum::RollballStop: return "RollballStop";
        case UINameEnum::StopPanel: return "StopPanel";
        case UINameEnum::TipPanel: return "TipPanel";
        case UINameEnum::HelpPanel: return "HelpPanel";
        case UINameEnum::SettingPanel: return "SettingPanel";
        case UINameEnum::SignPanel: return "SignPanel";
        case UINameEnum::RankingsPanel: return "RankingsPanel";
        case UINameEnum::SkinPanel: return "SkinPanel";
        case UINameEnum::RollballScore: return "RollballScore";
        case UINameEnum::ClickToStartGamePanel: return "ClickToStartGamePanel";
        case UINameEnum::RushMainUI: return "RushMainUI";
        case UINameEnum::FuHuoPanel: return "FuHuoPanel";
        case UINameEnum::LoadingPanel: return "LoadingPanel";
        case UINameEnum::UnLockSkinPanel: return "UnLockSkinPanel";
        case UINameEnum::CommentsToUnlockPanel: return "CommentsToUnlockPanel";
        case UINameEnum::RushStopPanel: return "RushStopPanel";
    }
    return "?";
}

// The table is built once, on the first call, and StartPanel maps to
// "Kelb/Prefabs/UIPerfabs/StartPanel". A name not in the table, such as None, gets the static
// string below, which keeps the returned reference valid.
const std::string& Kelb_UIManager::TemplatePath(UINameEnum name) {
    static const std::map<UINameEnum, std::string> m_uiBasePath = [] {
        std::map<UINameEnum, std::string> table;
        // A new panel name has to be added here as well as in UINameText, or its template is not
        // found.
        const UINameEnum all[] = {
            UINameEnum::CameraMask,      UINameEnum::QorviLogo,
            UINameEnum::BackgroundPanel, UINameEnum::StartPanel,
            UINameEnum::RollballStop,    UINameEnum::StopPanel,
            UINameEnum::TipPanel,        UINameEnum::HelpPanel,
            UINameEnum::SettingPanel,    UINameEnum::SignPanel,
            UINameEnum::RankingsPanel,   UINameEnum::SkinPanel,
            UINameEnum::RollballScore,   UINameEnum::ClickToStartGamePanel,
            UINameEnum::RushMainUI,      UINameEnum::FuHuoPanel,
            UINameEnum::LoadingPanel,    UINameEnum::UnLockSkinPanel,
            UINameEnum::CommentsToUnlockPanel, UINameEnum::RushStopPanel,
        };
        for (UINameEnum n : all) {
            std::string file = UINameText(n);
            // This template's file name differs from its enumerator text.
            if (n == UINameEnum::QorviLogo) file = "QorviLogoPanel";
            table[n] = "Kelb/Prefabs/UIPerfabs/" + file;
        }
        return table;
    }();
    static const std::string none;
    auto found = m_uiBasePath.find(name);
    return found == m_uiBasePath.end() ? none : found->second;
}

// Empty because the root is loaded by Init, which GetUIBase calls when there is no root yet.
void Kelb_UIManager::Initialize() {}

void Kelb_UIManager::Init() {
    // Both are tested because m_init stays true after the root object is destroyed; the dead
    // reference then lets the root be built again.
    if (m_init && m_uiRoot) return;
    engine::SceneObject* root = engine::Assets::LoadTemplate(kRootTemplate);
    if (!root) {
        engine::Log::Error("Kelb_UIManager: no panel root template at " + std::string(kRootTemplate));
        return;
    }
    auto made = engine::Instantiate(*root);
    // The whole instance is kept across loads, even when panels are parented to its Camera child,
    // since that child lives and dies with it.
    engine::KeepAcrossLoads(*made);
    made->SetPosition({0.f, 0.f, 0.f});
    engine::SceneObject* camera = made->Find("Camera");
    m_uiRoot = camera ? engine::Ref<engine::SceneObject>(camera) : made;
    m_init = true;
}

// Null means either never built or destroyed since; callers need not tell the two apart.
Kelb_UIBase* Kelb_UIManager::Find(UINameEnum name) const {
    auto found = m_uiBaseDic.find(name);
    return found == m_uiBaseDic.end() ? nullptr : found->second.Get();
}

// Returns the live panel or builds one; null when the template is missing or carries no
// Kelb_UIBase component. The panel is not shown here, that is left to ShowUI.
Kelb_UIBase* Kelb_UIManager::GetUIBase(UINameEnum name) {
    if (Kelb_UIBase* live = Find(name)) return live;
    if (!m_uiRoot) Init();
    engine::SceneObject* prefab = engine::Assets::LoadTemplate(TemplatePath(name));
    if (!prefab) return nullptr;
    auto made = engine::Instantiate(*prefab, m_uiRoot);
    // Puts the panel at its parent's origin with unit scale, whatever the template holds.
    made->SetLocalPosition({0.f, 0.f, 0.f});
    made->SetLocalScale({1.f, 1.f, 1.f});
    auto* panel = made->GetComponent<Kelb_UIBase>();
    if (!panel) {
        engine::Log::Error(std::string(UINameText(name)) + "  未挂载继承UIBase的脚本，请挂载!!!");
        return nullptr;
    }
    // The panel learns its object and name before it is stored: Show and Hide act on that object,
    // and HideSelf needs the name to find its way back here.
    panel->mGameObject(made);
    panel->SetThisUINameEnum(name);
    // Assigning by key also overwrites a dead entry left by an earlier panel of this name.
    m_uiBaseDic[name] = panel;
    return panel;
}

Kelb_UIBase* Kelb_UIManager::ShowUI(UINameEnum name, bool isResident) {
    if (name == UINameEnum::None) return nullptr;
    Kelb_UIBase* panel = GetUIBase(name);
    // The panel is returned even if it was already shown, in which case the base Show ignores the
    // request.
    if (panel) panel->Show(isResident);
    return panel;
}

Kelb_UIBase* Kelb_UIManager::ShowUI(UINameEnum name, bool isResident, ShowCB showCB) {
    if (name == UINameEnum::None) return nullptr;
    Kelb_UIBase* panel = GetUIBase(name);
    if (panel) panel->Show(isResident, std::move(showCB));
    return panel;
}

Kelb_UIBase* Kelb_UIManager::ShowUI(UINameEnum name, bool isResident, ShowCB showCB,
                                    const Kelb_Args& args) {
    if (name == UINameEnum::None) return nullptr;
    Kelb_UIBase* panel = GetUIBase(name);
    if (panel) panel->Show(isResident, std::move(showCB), args);
    return panel;
}

// Uses Find, not GetUIBase, so hiding a panel that was never built only logs and does not create
// it.
void Kelb_UIManager::HideUI(UINameEnum name, HideCB hideCB) {
    if (name == UINameEnum::None) return;
    if (Kelb_UIBase* panel = Find(name)) {
        panel->Hide(std::move(hideCB), 0.f);
        return;
    }
    engine::Log::Info(std::string(UINameText(name)) + "  is not init path");
}

void Kelb_UIManager::HideUI(UINameEnum name, HideCB hideCB, const Kelb_Args& args) {
    if (name == UINameEnum::None) return;
    if (Kelb_UIBase* panel = Find(name)) {
        panel->Hide(std::move(hideCB), 0.f, args);
        return;
    }
    engine::Log::Info(std::string(UINameText(name)) + "  is not init path");
}

void Kelb_UIManager::HideAll() {
    for (auto& [name, panel] : m_uiBaseDic) {
        // Panels already hidden return at once from the base Hide. Entries stay in the table, so a
        // later ShowUI reuses the same objects.
        if (panel) panel->Hide(nullptr, 0.f);
    }
}

// Destroys shown and hidden panels alike unless they are resident. With a resident, a non-resident
// and a dead entry in the table, only the resident one is left afterwards.
void Kelb_UIManager::DestroyAll() {
    for (auto& [name, panel] : m_uiBaseDic) {
        Kelb_UIBase* live = panel.Get();
        if (!live) {
            m_destoryList.push_back(name);
            continue;
        }
        if (live->IsResident()) continue;
        live->DestorySelf();
        m_destoryList.push_back(name);
    }
    // Names are collected first and erased here, because erasing inside the loop above would
    // invalidate the iterator it stands on.
    for (UINameEnum name : m_destoryList) m_uiBaseDic.erase(name);
    // The list is a member, so it is emptied for the next sweep.
    m_destoryList.clear();
}

}  // namespace pa::jumpball
