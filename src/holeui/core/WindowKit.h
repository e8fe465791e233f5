#pragma once
// Shared pieces of the hole windows: a mediator that finds its window again when the cached
// one was destroyed, a command that hands a notification's body to one mediator method, and
// button bindings that a window removes on close.

#include "holeui/core/Notify.h"
#include "holeui/core/UIManager.h"

#include "bridge/ExpressAdRect.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"

#include <functional>
#include <string>
#include <vector>

namespace Gulvar::UI {

/// The hole game's facade, or nullptr before the kernel exists.
Notify::AppFacade* AppFacadeOrNull();

template <class V>
class ViewMediator : public Notify::Mediator {
public:
    /// `view` is the mediator's own field that caches its window, named after the window;
    /// `path` is "<layer>/<template name>" under the "UIManager" root.
    ViewMediator(std::string name, V* window, engine::Ref<V>& view, std::string path)
        : Mediator(std::move(name), window), m_view(view), m_path(std::move(path)) {}

    /// The live window: the cached one, or the one now at the window's path.
    V* View() {
        if (!m_view) m_view = FindWindow<V>(m_path);
        return m_view.Get();
    }

private:
    engine::Ref<V>& m_view;
    std::string m_path;
};

/// Hands the body, read as `Body`, to `Method` of the mediator named `M::Name`. A missing
/// mediator or window is logged and the notification dropped.
template <class M, class Body, void (M::*Method)(Body)>
class ForwardCommand final : public Notify::SimpleCommand {
public:
    void Execute(const Notify::INotification& note) override {
        auto* facade = AppFacadeOrNull();
        M* mediator = facade ? facade->Retrieve<M>(M::Name) : nullptr;
        if (!mediator) {
            engine::Log::Warning(std::string("dropped \"") + note.Name() + "\": no " + M::Name);
            return;
        }
        (mediator->*Method)(Notify::BodyAs<std::decay_t<Body>>(note));
    }
};

/// Click listeners a window adds on open and removes on close.
class Bindings {
public:
    void Click(engine::Button* button, std::function<void()> action) {
        if (!button) return;
        engine::ListenerId id = button->onClick.Add(std::move(action));
        m_removers.push_back([ref = engine::Ref<engine::Button>(button), id] {
            if (ref) ref->onClick.Remove(id);
        });
    }
    template <class T>
    void Value(engine::Event<T>& event, const engine::Referable& owner, std::function<void(T)> action) {
        engine::ListenerId id = event.Add(std::move(action));
        m_removers.push_back([&event, life = std::weak_ptr<engine::LifeToken>(owner.Life()), id] {
            auto token = life.lock();
            if (token && token->alive) event.Remove(id);
        });
    }
    void Clear() {
        for (auto& remove : m_removers) remove();
        m_removers.clear();
    }

private:
    std::vector<std::function<void()>> m_removers;
};

/// Registers a mediator and its commands on open and removes them on close.
class Registration {
public:
    void Open(const std::shared_ptr<Notify::Mediator>& mediator,
              std::vector<std::pair<std::string, Notify::CommandFactory>> commands);
    void Close();

private:
    std::string m_mediatorName;
    std::vector<std::string> m_commands;
};

/// Works out where a window's express advert goes from its "AdPage" placeholder, into the
/// window's four percent fields; a window without the placeholder keeps its last values.
template <class W>
void MeasureAdPage(W& window) {
    auto* page = window.Object().Find("AdPage");
    auto* rect = page ? page->template GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const AndroidInvoke::ExpressAdRect ad = AndroidInvoke::ComputeExpressAdRect(*rect);
    window.percentTop = ad.percentTop;
    window.percentLeft = ad.percentLeft;
    window.percentWidth = ad.percentWidth;
    window.percentHeight = ad.percentHeight;
}

/// Shows or hides an object when it exists.
inline void SetShown(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace Gulvar::UI
