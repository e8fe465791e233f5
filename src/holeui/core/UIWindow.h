#pragma once
// The base of every hole-game window: a component on the root of a window template, created
// hidden on first open, hidden and kept on close, reused on the next open.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Canvas;
}

namespace Gulvar::UI {

/// The five layers of the window root, drawn in this order.
enum class UIType { GameUI = 0, Fixed = 1, Normal = 2, TopBar = 3, PopUp = 4 };

enum class UIEvent {
    OnOpen, OnClose, OnHide, OnShow, OnInit, OnDestroy, OnRefresh, OnStartEnterAnim,
    OnCompleteEnterAnim, OnStartExitAnim, OnCompleteExitAnim,
};

class UIWindowBase;
using UIArgs = std::vector<std::any>;
using UICallBack = std::function<void(UIWindowBase*, const UIArgs&)>;
using UIAnimCallBack = std::function<void(UIWindowBase*, const UICallBack&, const UIArgs&)>;

class UIBase : public engine::Component {
public:
    static void Describe(engine::Fields<UIBase>& fields) {}

    int UIID() const { return m_UIID; }
    const std::string& UIName();
    void SetUIName(std::string name) { m_UIName = std::move(name); }
    std::string UIEventKey() { return UIName() + std::to_string(m_UIID); }
    void Init(int id);
    void DestroyUI() { OnUIDestroy(); }

    virtual void OnInit() {}
    virtual void OnUIDestroy() {}

protected:
    engine::Canvas* m_canvas = nullptr;
    int m_UIID = -1;
    std::string m_UIName;
};

class UIWindowBase : public UIBase {
public:
    int m_UIType = static_cast<int>(UIType::Normal);  ///< A UIType, set on the template.

    static void Describe(engine::Fields<UIWindowBase>& fields);

    UIType Layer() const { return static_cast<UIType>(m_UIType); }
    virtual void OnOpen() = 0;
    virtual void OnClose() = 0;
    virtual void OnHide() {}
    virtual void OnShow() {}
    virtual void OnRefresh() {}
    /// No window animates: both steps complete inside the open and close calls.
    virtual void EnterAnim(const UIAnimCallBack& done, const UICallBack& callback, const UIArgs& args) {
        done(this, callback, args);
    }
    virtual void OnCompleteEnterAnim() {}
    virtual void ExitAnim(const UIAnimCallBack& done, const UICallBack& callback, const UIArgs& args) {
        done(this, callback, args);
    }
    virtual void OnCompleteExitAnim() {}
    void Show() { Object().SetActive(true); }
    void Hide() { Object().SetActive(false); }
    void Refresh(const UIArgs& args);

protected:
    /// A widget component at a child path of the window, or nullptr with a logged error.
    template <class T>
    T* Find(std::string_view path) const {
        engine::SceneObject* child = Object().Find(path);
        if (!child) {
            LogMissing(path);
            return nullptr;
        }
        T* found = child->GetComponent<T>();
        if (!found) LogMissing(path);
        return found;
    }
    engine::SceneObject* FindObj(std::string_view path) const {
        engine::SceneObject* child = Object().Find(path);
        if (!child) LogMissing(path);
        return child;
    }

private:
    void LogMissing(std::string_view path) const;
};

}  // namespace Gulvar::UI
