#pragma once
// Opens and closes every screen of the family by name. Panels are built on first use from the
// templates of a fixed table, live under one root kept across scene loads, are hidden and
// reused, and are destroyed in one sweep (DestroyAll) unless resident.

#include "jumpball/shell/Kelb_Singleton.h"
#include "jumpball/shell/Kelb_UIBase.h"

#include <map>
#include <string>
#include <vector>

namespace pa::jumpball {

class Kelb_UIManager final : public Kelb_MonoSingleton<Kelb_UIManager> {
public:
    static constexpr const char* kRootTemplate = "Kelb/Prefabs/UIPerfabs/uiroot";

    void Initialize() override;
    void UnInitialize() override { m_uiBaseDic.clear(); }

    void Init();
    Kelb_UIBase* GetUIBase(UINameEnum name);
    Kelb_UIBase* ShowUI(UINameEnum name, bool isResident);
    Kelb_UIBase* ShowUI(UINameEnum name, bool isResident, ShowCB showCB);
    Kelb_UIBase* ShowUI(UINameEnum name, bool isResident, ShowCB showCB, const Kelb_Args& args);
    void HideUI(UINameEnum name, HideCB hideCB);
    void HideUI(UINameEnum name, HideCB hideCB, const Kelb_Args& args);
    void HideAll();
    void DestroyAll();

    /// The live panel without building it.
    Kelb_UIBase* Find(UINameEnum name) const;
    template <class T>
    T* FindAs(UINameEnum name) const {
        return dynamic_cast<T*>(Find(name));
    }
    static const std::string& TemplatePath(UINameEnum name);

private:
    std::map<UINameEnum, engine::Ref<Kelb_UIBase>> m_uiBaseDic;
    std::vector<UINameEnum> m_destoryList;
    engine::Ref<engine::SceneObject> m_uiRoot;
    bool m_init = false;
};

}  // namespace pa::jumpball
