#pragma once
// The named-notification layer of the hole game. Game logic sends a name and one boxed value
// through the facade; an open window that registered a command for the name receives it, and
// the command hands the value to the window's mediator. Everything here is synchronous and
// runs on the main thread: a notification is handled completely before SendNotification
// returns.

#include "frame/ServiceContainer.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace Gulvar::Notify {

class INotification {
public:
    virtual ~INotification() = default;
    virtual const std::string& Name() const = 0;
    virtual const std::any& Body() const = 0;
    virtual void SetBody(std::any body) = 0;
    virtual const std::string& Type() const = 0;
    virtual void SetType(std::string type) = 0;
    virtual std::string ToString() const = 0;
};

class Notification : public INotification {
public:
    Notification(std::string name, std::any body = {}, std::string type = {});
    const std::string& Name() const override { return m_name; }
    const std::any& Body() const override { return m_body; }
    void SetBody(std::any body) override { m_body = std::move(body); }
    const std::string& Type() const override { return m_type; }
    void SetType(std::string type) override { m_type = std::move(type); }
    std::string ToString() const override;

private:
    std::string m_name;
    std::any m_body;
    std::string m_type;
};

/// Reads a body as the type a command expects; a body of another type is a sender error and
/// fails with std::bad_any_cast.
template <class T>
T BodyAs(const INotification& note) {
    return std::any_cast<T>(note.Body());
}

class Facade;

/// Base of commands, mediators and proxies: knows the key of the facade it belongs to.
class Notifier {
public:
    static constexpr const char* MULTITON_MSG = "Name for this Notifier not yet initialized!";
    virtual ~Notifier() = default;
    virtual void SendNotification(const std::string& name, std::any body = {},
                                  const std::string& type = {});
    virtual void InitializeNotifier(const std::string& key) { m_key = key; }
    const std::string& Key() const { return m_key; }
    /// The facade of this notifier's key; throws when the key was never set.
    Facade& MFacade() const;

private:
    std::string m_key;
};

using NotifyMethod = std::function<void(const INotification&)>;

class Observer {
public:
    Observer(NotifyMethod method, const void* context)
        : m_method(std::move(method)), m_context(context) {}
    void SetNotifyMethod(NotifyMethod method) { m_method = std::move(method); }
    void SetNotifyContext(const void* context) { m_context = context; }
    void NotifyObserver(const INotification& note) const { m_method(note); }
    bool CompareNotifyContext(const void* context) const { return m_context == context; }

private:
    NotifyMethod m_method;
    const void* m_context;
};

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(const INotification& note) = 0;
};

/// Base of every window command.
class SimpleCommand : public Notifier, public ICommand {};

using CommandFactory = std::function<std::unique_ptr<ICommand>()>;

template <class C>
CommandFactory MakeFactory() {
    return [] { return std::unique_ptr<ICommand>(std::make_unique<C>()); };
}

/// Runs its sub-commands in order, each once.
class MacroCommand : public Notifier, public ICommand {
public:
    MacroCommand() { InitializeMacroCommand(); }
    virtual void InitializeMacroCommand() {}
    void AddSubCommand(CommandFactory factory) { m_subcommands.push_back(std::move(factory)); }
    void Execute(const INotification& note) override;

private:
    std::vector<CommandFactory> m_subcommands;
};

class Mediator : public Notifier {
public:
    static constexpr const char* NAME = "Mediator";
    /// The name is the mediator's own class name, as commands retrieve it.
    explicit Mediator(std::string mediatorName, void* viewComponent = nullptr)
        : m_mediatorName(std::move(mediatorName)), m_viewComponent(viewComponent) {}
    const std::string& MediatorName() const { return m_mediatorName; }
    void* ViewComponent() const { return m_viewComponent; }
    void SetViewComponent(void* view) { m_viewComponent = view; }
    virtual std::vector<std::string> ListNotificationInterests() const { return {}; }
    virtual void HandleNotification(const INotification& note) {}
    virtual void OnRegister() {}
    virtual void OnRemove() {}

private:
    std::string m_mediatorName;
    void* m_viewComponent;
};

class Proxy : public Notifier {
public:
    static constexpr const char* NAME = "Proxy";
    explicit Proxy(std::string proxyName = NAME, std::any data = {})
        : m_proxyName(proxyName.empty() ? NAME : std::move(proxyName)), m_data(std::move(data)) {}
    const std::string& ProxyName() const { return m_proxyName; }
    const std::any& Data() const { return m_data; }
    void SetData(std::any data) { m_data = std::move(data); }
    virtual void OnRegister() {}
    virtual void OnRemove() {}

private:
    std::string m_proxyName;
    std::any m_data;
};

class View {
public:
    static View& GetView(const std::string& key);
    static void RemoveView(const std::string& key);

    void RegisterObserver(const std::string& name, std::shared_ptr<Observer> observer);
    void NotifyObservers(const INotification& note);
    void RemoveObserver(const std::string& name, const void* context);
    void RegisterMediator(const std::shared_ptr<Mediator>& mediator);
    /// Logs "<name>  is null" and returns none for an unknown name.
    std::shared_ptr<Mediator> RetrieveMediator(const std::string& name);
    /// Detaches the mediator's observers but keeps its entry, so it stays retrievable.
    std::shared_ptr<Mediator> RemoveMediator(const std::string& name);
    bool HasMediator(const std::string& name) const { return m_mediatorMap.contains(name); }

private:
    explicit View(std::string key) : m_name(std::move(key)) {}
    std::string m_name;
    std::unordered_map<std::string, std::shared_ptr<Mediator>> m_mediatorMap;
    std::unordered_map<std::string, std::vector<std::shared_ptr<Observer>>> m_observerMap;
};

class Controller {
public:
    static Controller& GetController(const std::string& key);
    static void RemoveController(const std::string& key);

    void ExecuteCommand(const INotification& note);
    void RegisterCommand(const std::string& name, CommandFactory factory);
    void RemoveCommand(const std::string& name);
    bool HasCommand(const std::string& name) const { return m_commandMap.contains(name); }

private:
    explicit Controller(std::string key);
    std::string m_name;
    View* m_view;
    std::unordered_map<std::string, CommandFactory> m_commandMap;
};

class Model {
public:
    static Model& GetModel(const std::string& key);
    static void RemoveModel(const std::string& key);

    void RegisterProxy(const std::shared_ptr<Proxy>& proxy);
    std::shared_ptr<Proxy> RetrieveProxy(const std::string& name);
    std::shared_ptr<Proxy> RemoveProxy(const std::string& name);
    bool HasProxy(const std::string& name) const { return m_proxyMap.contains(name); }

private:
    explicit Model(std::string key) : m_name(std::move(key)) {}
    std::string m_name;
    std::unordered_map<std::string, std::shared_ptr<Proxy>> m_proxyMap;
};

/// One facade per key over its view, controller and model. A second facade on a used key
/// registers nothing and shares the cores of that key.
class Facade {
public:
    explicit Facade(const std::string& key);
    /// A destroyed facade (the kernel went with the hub) frees its key for the next one.
    virtual ~Facade();
    Facade(const Facade&) = delete;
    Facade& operator=(const Facade&) = delete;

    static Facade& GetFacade(const std::string& key);  ///< Throws std::out_of_range.
    static bool HasCore(const std::string& key);
    static void RemoveCore(const std::string& key);

    void RegisterProxy(const std::shared_ptr<Proxy>& proxy) { m_model->RegisterProxy(proxy); }
    std::shared_ptr<Proxy> RetrieveProxy(const std::string& name) { return m_model->RetrieveProxy(name); }
    std::shared_ptr<Proxy> RemoveProxy(const std::string& name) { return m_model->RemoveProxy(name); }
    bool HasProxy(const std::string& name) const { return m_model->HasProxy(name); }
    void RegisterCommand(const std::string& name, CommandFactory factory) {
        m_controller->RegisterCommand(name, std::move(factory));
    }
    void RemoveCommand(const std::string& name) { m_controller->RemoveCommand(name); }
    bool HasCommand(const std::string& name) const { return m_controller->HasCommand(name); }
    void RegisterMediator(const std::shared_ptr<Mediator>& mediator) { m_view->RegisterMediator(mediator); }
    std::shared_ptr<Mediator> RetrieveMediator(const std::string& name) {
        return m_view->RetrieveMediator(name);
    }
    /// The mediator as its own class, or nullptr.
    template <class M>
    M* Retrieve(const std::string& name) {
        return dynamic_cast<M*>(RetrieveMediator(name).get());
    }
    std::shared_ptr<Mediator> RemoveMediator(const std::string& name) { return m_view->RemoveMediator(name); }
    bool HasMediator(const std::string& name) const { return m_view->HasMediator(name); }
    void NotifyObservers(const INotification& note) { m_view->NotifyObservers(note); }
    void SendNotification(const std::string& name, std::any body = {}, const std::string& type = {});
    const std::string& Key() const { return m_name; }

private:
    std::string m_name;
    Controller* m_controller = nullptr;
    Model* m_model = nullptr;
    View* m_view = nullptr;
};

/// The hole game's one facade, made by the service kernel with the key "AppFacade".
class AppFacade : public Facade, public OsrinFramework::Base::Service {
public:
    static constexpr const char* DefaultKey = "AppFacade";
    explicit AppFacade(const std::string& key = DefaultKey) : Facade(key) {}
};

}  // namespace Gulvar::Notify
