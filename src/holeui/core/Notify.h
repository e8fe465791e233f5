/*
 * Declares the parts that carry a note from sender to receiver: interfaces, their standard
 * implementations, and a facade that forwards to a view, a controller and a model sharing its key.
 * The view maps names to observers. The controller adds itself there as an observer for each name
 * that has a command, while mediators add themselves for the names they list. Proxies are stored
 * by name in the model and take no part in delivery. Commands, mediators and proxies get their key
 * when they are registered or run, and can send only after that.
 */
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

// Observers receive a note by const reference, so they can read it but cannot call the setters;
// those are for the sender, before the note goes out.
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

// Owns its name, body and type. It lives on the sender's stack during delivery, so a receiver that
// needs a value later has to copy it.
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
    // Empty when the sender gave no value; ToString then shows "null".
    std::any m_body;
    std::string m_type;
};

/// Reads a body as the type a command expects; a body of another type is a sender error and
/// fails with std::bad_any_cast.
template <class T>
T BodyAs(const INotification& note) {
    // The cast converts nothing: a body holding the int 3 cannot be read as float, and a text
    // literal sent as it stands is a const char*, not a std::string. An empty body fails in the
    // same way.
    return std::any_cast<T>(note.Body());
}

// MFacade returns a reference to it, and the class itself can only be defined after the view,
// controller and model.
class Facade;

// Shared by Notifier, which looks its facade up by key for each send, and Facade, which sends
// through its own view.
class INotifier {
public:
    virtual ~INotifier() = default;
    // Default arguments come from the static type of the caller's pointer or reference, so the
    // overrides repeat the same ones; keep them equal.
    virtual void SendNotification(const std::string& notificationName, std::any body = {},
                                  const std::string& type = {}) = 0;
    virtual void InitializeNotifier(const std::string& key) = 0;
};

/// Base of commands, mediators and proxies: knows the key of the facade it belongs to.
class Notifier : public INotifier {
public:
    static constexpr const char* MULTITON_MSG = "Name for this Notifier not yet initialized!";
    // Goes through MFacade, so it throws when used before a key is set, for example in the
    // constructor of a command.
    void SendNotification(const std::string& notificationName, std::any body = {},
                          const std::string& type = {}) override;
    // Called by the view, the model, the controller and MacroCommand on the objects they take in,
    // before OnRegister or Execute runs.
    void InitializeNotifier(const std::string& key) override { m_key = key; }
    const std::string& Key() const { return m_key; }
    /// The facade of this notifier's key; throws when the key was never set.
    Facade& MFacade() const;

private:
    // Empty means not set yet, which is what MFacade tests.
    std::string m_key;
};

using NotifyMethod = std::function<void(const INotification&)>;

// Pairs a call with an identity: the view calls NotifyObserver to deliver and CompareNotifyContext
// to find the entry to remove.
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void SetNotifyMethod(NotifyMethod notifyMethod) = 0;
    virtual void SetNotifyContext(const void* notifyContext) = 0;
    virtual void NotifyObserver(const INotification& note) const = 0;
    virtual bool CompareNotifyContext(const void* object) const = 0;
};

/// A method to call with a notification, and the object that owns it (compared by identity).
class Observer : public IObserver {
public:
    Observer(NotifyMethod notifyMethod, const void* notifyContext)
        : m_notifyMethod(std::move(notifyMethod)), m_notifyContext(notifyContext) {}
    void SetNotifyMethod(NotifyMethod notifyMethod) override { m_notifyMethod = std::move(notifyMethod); }
    void SetNotifyContext(const void* notifyContext) override { m_notifyContext = notifyContext; }
    const void* NotifyContext() const { return m_notifyContext; }
    // An empty method would throw std::bad_function_call here, so give each observer a callable
    // one.
    void NotifyObserver(const INotification& note) const override { m_notifyMethod(note); }
    bool CompareNotifyContext(const void* object) const override { return m_notifyContext == object; }

private:
    NotifyMethod m_notifyMethod;
    // Not owned and never dereferenced here; it serves only as an address to compare.
    const void* m_notifyContext;
};

// Deliberately free of any key. The virtual destructor is needed because commands are deleted
// through this type.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(const INotification& note) = 0;
};

/// Base of every window command.
class SimpleCommand : public Notifier, public ICommand {};

using CommandFactory = std::function<std::unique_ptr<ICommand>()>;

// C needs a default constructor and must derive from ICommand. Each call of the factory makes a
// new object, so members of a command do not carry over to the next notification.
template <class C>
CommandFactory MakeFactory() {
    return [] { return std::unique_ptr<ICommand>(std::make_unique<C>()); };
}

/// Runs its sub-commands in order, each once.
class MacroCommand : public Notifier, public ICommand {
public:
    // A virtual call in a constructor does not reach a derived class, so the empty version below
    // is what runs here. A derived command adds its sub-commands in its own constructor body, once
    // this base is complete.
    MacroCommand() { InitializeMacroCommand(); }
    virtual void InitializeMacroCommand() {}
    void AddSubCommand(CommandFactory factory) { subcommands.push_back(std::move(factory)); }
    void Execute(const INotification& note) override;

private:
    // Factories still to run, first one next. Execute empties the list.
    std::vector<CommandFactory> subcommands;
};

// Stands between a window and the notes: commands find it by name, and the view can also deliver
// notes to it directly.
class IMediator {
public:
    virtual ~IMediator() = default;
    virtual const std::string& MediatorName() const = 0;
    // Untyped, so the caller has to know the window's real class before casting it back.
    virtual void* ViewComponent() const = 0;
    virtual void SetViewComponent(void* view) = 0;
    // Read at registration and again at removal; the answer must not change in between.
    virtual std::vector<std::string> ListNotificationInterests() const = 0;
    virtual void HandleNotification(const INotification& note) = 0;
    virtual void OnRegister() = 0;
    virtual void OnRemove() = 0;
};

// Lists no interests by default, so the view attaches no observer and HandleNotification is not
// called. Such a mediator is reached through Facade::Retrieve.
class Mediator : public Notifier, public IMediator {
public:
    static constexpr const char* NAME = "Mediator";
    /// The name is the mediator's own class name, as commands retrieve it.
    explicit Mediator(std::string mediatorName, void* viewComponent = nullptr)
        : m_mediatorName(std::move(mediatorName)), m_viewComponent(viewComponent) {}
    const std::string& MediatorName() const override { return m_mediatorName; }
    void* ViewComponent() const override { return m_viewComponent; }
    void SetViewComponent(void* view) override { m_viewComponent = view; }
    std::vector<std::string> ListNotificationInterests() const override { return {}; }
    void HandleNotification(const INotification& note) override {}
    void OnRegister() override {}
    void OnRemove() override {}

private:
    std::string m_mediatorName;
    // Not owned: nothing here deletes it, so whoever sets it also has to clear or replace it when
    // the window goes.
    void* m_viewComponent;
};

// A named holder of one boxed value, kept by the model.
class IProxy {
public:
    virtual ~IProxy() = default;
    virtual const std::string& ProxyName() const = 0;
    virtual const std::any& Data() const = 0;
    virtual void SetData(std::any data) = 0;
    virtual void OnRegister() = 0;
    virtual void OnRemove() = 0;
};

class Proxy : public Notifier, public IProxy {
public:
    static constexpr const char* NAME = "Proxy";
    // An empty name falls back to "Proxy". Two proxies left unnamed therefore share one entry in
    // the model, and the later one takes it.
    explicit Proxy(std::string proxyName = NAME, std::any data = {})
        : m_proxyName(proxyName.empty() ? NAME : std::move(proxyName)), m_data(std::move(data)) {}
    const std::string& ProxyName() const override { return m_proxyName; }
    // Returned by reference, so a later SetData changes what the caller sees.
    const std::any& Data() const override { return m_data; }
    void SetData(std::any data) override { m_data = std::move(data); }
    void OnRegister() override {}
    void OnRemove() override {}

private:
    std::string m_proxyName;
    std::any m_data;
};

// Delivery and mediator storage together, because registering a mediator also attaches its
// observer.
class IView {
public:
    virtual ~IView() = default;
    virtual void RegisterObserver(const std::string& notificationName, std::shared_ptr<IObserver> observer) = 0;
    virtual void RemoveObserver(const std::string& notificationName, const void* notifyContext) = 0;
    virtual void NotifyObservers(const INotification& note) = 0;
    virtual void RegisterMediator(const std::shared_ptr<Mediator>& mediator) = 0;
    virtual std::shared_ptr<Mediator> RetrieveMediator(const std::string& mediatorName) = 0;
    virtual std::shared_ptr<Mediator> RemoveMediator(const std::string& mediatorName) = 0;
    virtual bool HasMediator(const std::string& mediatorName) const = 0;
};

// Holds the observers and the mediators of one key. Delivery starts here, whether the target is a
// mediator or a command.
class View : public IView {
public:
    static View& GetView(const std::string& key);
    // Destroys the view; references from GetView and the pointers held by facades and controllers
    // of this key end with it.
    static void RemoveView(const std::string& key);

    virtual void InitializeView() {}
    void RegisterObserver(const std::string& notificationName, std::shared_ptr<IObserver> observer) override;
    void NotifyObservers(const INotification& note) override;
    void RemoveObserver(const std::string& notificationName, const void* notifyContext) override;
    void RegisterMediator(const std::shared_ptr<Mediator>& mediator) override;
    /// Logs "<name>  is null" and returns none for an unknown name.
    std::shared_ptr<Mediator> RetrieveMediator(const std::string& mediatorName) override;
    /// Detaches the mediator's observers but keeps its entry, so it stays retrievable.
    std::shared_ptr<Mediator> RemoveMediator(const std::string& mediatorName) override;
    // Stays true after RemoveMediator, which keeps the entry.
    bool HasMediator(const std::string& mediatorName) const override { return m_mediatorMap.contains(mediatorName); }

private:
    // Private, so that GetView is the way to get a view and a key cannot end up with two.
    explicit View(std::string key) : m_name(std::move(key)) { InitializeView(); }
    /// Every key's view, for the whole run.
    static std::unordered_map<std::string, std::unique_ptr<View>>& InstanceMap();
    // The key, passed on to the mediators as they register.
    std::string m_name;
    std::unordered_map<std::string, std::shared_ptr<Mediator>> m_mediatorMap;
    // The order within a list is the order of registration and of delivery. Lists that run empty
    // are removed.
    std::unordered_map<std::string, std::vector<std::shared_ptr<IObserver>>> m_observerMap;
};

class IController {
public:
    virtual ~IController() = default;
    virtual void RegisterCommand(const std::string& notificationName, CommandFactory factory) = 0;
    virtual void ExecuteCommand(const INotification& note) = 0;
    virtual void RemoveCommand(const std::string& notificationName) = 0;
    virtual bool HasCommand(const std::string& notificationName) const = 0;
};

// Turns notes into commands. Its observers in the view capture this object, so it has to stay
// alive as long as they are attached.
class Controller : public IController {
public:
    static Controller& GetController(const std::string& key);
    static void RemoveController(const std::string& key);

    /// Finds the view of this controller's key.
    virtual void InitializeController() { m_view = &View::GetView(m_name); }
    void ExecuteCommand(const INotification& note) override;
    // A second registration under a name swaps the factory and adds no further observer.
    void RegisterCommand(const std::string& notificationName, CommandFactory factory) override;
    void RemoveCommand(const std::string& notificationName) override;
    bool HasCommand(const std::string& notificationName) const override {
        return m_commandMap.contains(notificationName);
    }

private:
    // Runs InitializeController at once, so m_view is set before a command can be registered; the
    // view of the key is created on the way if need be.
    explicit Controller(std::string key) : m_name(std::move(key)) { InitializeController(); }
    static std::unordered_map<std::string, std::unique_ptr<Controller>>& InstanceMap();
    std::string m_name;
    // Not owned; the view's own table keeps it.
    View* m_view = nullptr;
    // Stores how to build a command, not the command, since a new one is made for each note.
    std::unordered_map<std::string, CommandFactory> m_commandMap;
};

class IModel {
public:
    virtual ~IModel() = default;
    virtual void RegisterProxy(const std::shared_ptr<Proxy>& proxy) = 0;
    virtual std::shared_ptr<Proxy> RetrieveProxy(const std::string& proxyName) = 0;
    virtual std::shared_ptr<Proxy> RemoveProxy(const std::string& proxyName) = 0;
    virtual bool HasProxy(const std::string& proxyName) const = 0;
};

// Proxies by name for one key. It knows nothing of the view, so storing a proxy sends no note.
class Model : public IModel {
public:
    static Model& GetModel(const std::string& key);
    static void RemoveModel(const std::string& key);

    virtual void InitializeModel() {}
    void RegisterProxy(const std::shared_ptr<Proxy>& proxy) override;
    // An unknown name is logged as an error and gives null; ask HasProxy first where absence is
    // normal.
    std::shared_ptr<Proxy> RetrieveProxy(const std::string& proxyName) override;
    // Drops the entry and returns the proxy, which lives on only while the caller or another owner
    // holds it.
    std::shared_ptr<Proxy> RemoveProxy(const std::string& proxyName) override;
    bool HasProxy(const std::string& proxyName) const override { return m_proxyMap.contains(proxyName); }

private:
    explicit Model(std::string key) : m_name(std::move(key)) { InitializeModel(); }
    static std::unordered_map<std::string, std::unique_ptr<Model>>& InstanceMap();
    std::string m_name;
    std::unordered_map<std::string, std::shared_ptr<Proxy>> m_proxyMap;
};

// The single surface over the three cores, so that callers need not know which of them does the
// work.
class IFacade {
public:
    virtual ~IFacade() = default;
    virtual void RegisterProxy(const std::shared_ptr<Proxy>& proxy) = 0;
    virtual std::shared_ptr<Proxy> RetrieveProxy(const std::string& proxyName) = 0;
    virtual std::shared_ptr<Proxy> RemoveProxy(const std::string& proxyName) = 0;
    virtual bool HasProxy(const std::string& proxyName) const = 0;
    virtual void RegisterCommand(const std::string& notificationName, CommandFactory factory) = 0;
    virtual void RemoveCommand(const std::string& notificationName) = 0;
    virtual bool HasCommand(const std::string& notificationName) const = 0;
    virtual void RegisterMediator(const std::shared_ptr<Mediator>& mediator) = 0;
    virtual std::shared_ptr<Mediator> RetrieveMediator(const std::string& mediatorName) = 0;
    virtual std::shared_ptr<Mediator> RemoveMediator(const std::string& mediatorName) = 0;
    virtual bool HasMediator(const std::string& mediatorName) const = 0;
    virtual void NotifyObservers(const INotification& note) = 0;
};

/// One facade per key over its view, controller and model. A second facade on a used key
/// registers nothing and shares the cores of that key.
class Facade : public IFacade, public INotifier {
public:
    explicit Facade(const std::string& key);
    /// A destroyed facade (the kernel went with the hub) frees its key for the next one.
    ~Facade() override;
    // Not copyable: the table stores the facade's address, and the destructor compares it with its
    // own to decide whether to free the key.
    Facade(const Facade&) = delete;
    Facade& operator=(const Facade&) = delete;

    static Facade& GetFacade(const std::string& key);  ///< Throws std::out_of_range.
    // Looks at the table of facades only; a key's view, controller and model can still exist when
    // this says false.
    static bool HasCore(const std::string& key);
    static void RemoveCore(const std::string& key);

    void RegisterProxy(const std::shared_ptr<Proxy>& proxy) override { m_model->RegisterProxy(proxy); }
    std::shared_ptr<Proxy> RetrieveProxy(const std::string& proxyName) override {
        return m_model->RetrieveProxy(proxyName);
    }
    std::shared_ptr<Proxy> RemoveProxy(const std::string& proxyName) override {
        return m_model->RemoveProxy(proxyName);
    }
    bool HasProxy(const std::string& proxyName) const override { return m_model->HasProxy(proxyName); }
    void RegisterCommand(const std::string& notificationName, CommandFactory factory) override {
        m_controller->RegisterCommand(notificationName, std::move(factory));
    }
    void RemoveCommand(const std::string& notificationName) override {
        m_controller->RemoveCommand(notificationName);
    }
    bool HasCommand(const std::string& notificationName) const override {
        return m_controller->HasCommand(notificationName);
    }
    void RegisterMediator(const std::shared_ptr<Mediator>& mediator) override { m_view->RegisterMediator(mediator); }
    std::shared_ptr<Mediator> RetrieveMediator(const std::string& mediatorName) override {
        return m_view->RetrieveMediator(mediatorName);
    }
    /// The mediator as its own class, or nullptr.
    template <class M>
    M* Retrieve(const std::string& mediatorName) {
        // The shared pointer returned here is a temporary, but the view keeps its own, so the
        // plain pointer stays valid. An unknown name is also logged; a mediator of another class
        // gives null without a message.
        return dynamic_cast<M*>(RetrieveMediator(mediatorName).get());
    }
    std::shared_ptr<Mediator> RemoveMediator(const std::string& mediatorName) override {
        return m_view->RemoveMediator(mediatorName);
    }
    bool HasMediator(const std::string& mediatorName) const override { return m_view->HasMediator(mediatorName); }
    // Delivers a note the caller has already built, whereas SendNotification builds one from its
    // parts.
    void NotifyObservers(const INotification& note) override { m_view->NotifyObservers(note); }
    void SendNotification(const std::string& notificationName, std::any body = {},
                          const std::string& type = {}) override;
    // Changes the name only. The cores are looked up by it in InitializeFacade, so it has to be
    // set before that.
    void InitializeNotifier(const std::string& key) override { m_name = key; }
    /// Takes the model, controller and view of this facade's key.
    virtual void InitializeFacade();
    // These three create a missing core, so their order does not matter to the result.
    virtual void InitializeController() { m_controller = &Controller::GetController(m_name); }
    virtual void InitializeModel() { m_model = &Model::GetModel(m_name); }
    virtual void InitializeView() { m_view = &View::GetView(m_name); }
    const std::string& Key() const { return m_name; }

private:
    /// The facade registered under each key (not owned: the service kernel owns the game's).
    static std::unordered_map<std::string, Facade*>& InstanceMap();
    std::string m_name;
    // These three pointers are not owned; the cores belong to the static tables of their classes
    // and outlive the facade unless RemoveCore is called.
    Controller* m_controller = nullptr;
    Model* m_model = nullptr;
    View* m_view = nullptr;
};

/// The hole game's one facade, made by the service kernel with the key "AppFacade".
class AppFacade : public Facade, public OsrinFramework::Base::Service {
public:
    // Passing this key to GetFacade finds the facade from code that holds no reference to it.
    static constexpr const char* DefaultKey = "AppFacade";
    explicit AppFacade(const std::string& key = DefaultKey) : Facade(key) {}
};

}  // namespace Gulvar::Notify
