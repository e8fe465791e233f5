/*
 * Delivers named notifications to their observers and keeps the tables behind that: one view,
 * controller, model and facade for each key. Facade::SendNotification wraps the values in a note
 * and hands it to the view, which calls the observers of that name; an observer leads either to a
 * mediator or to the controller, which builds and runs a command. Cores are created on first
 * request, and facades and controllers hold plain pointers to them, so a core has to outlive its
 * users.
 */
#include "holeui/core/Notify.h"

#include "engine/core/Log.h"

namespace Gulvar::Notify {

namespace {
// The type must match exactly: a body holding a const char* is not taken for a std::string and
// comes out as its type name.
std::string BodyText(const std::any& body) {
    if (!body.has_value()) return "null";
    if (auto* text = std::any_cast<std::string>(&body)) return *text;
    if (auto* number = std::any_cast<int>(&body)) return std::to_string(*number);
    if (auto* number = std::any_cast<float>(&body)) return std::to_string(*number);
    return body.type().name();
}
}  // namespace

Notification::Notification(std::string name, std::any body, std::string type)
    : m_name(std::move(name)), m_body(std::move(body)), m_type(std::move(type)) {}

std::string Notification::ToString() const {
    return "Notification Name: " + m_name + "\nBody:" + BodyText(m_body) +
           "\nType:" + (m_type.empty() ? std::string("null") : m_type);
}

void Notifier::SendNotification(const std::string& notificationName, std::any body, const std::string& type) {
    MFacade().SendNotification(notificationName, std::move(body), type);
}

// A key that was set but has no registered facade fails in GetFacade with std::out_of_range
// instead.
Facade& Notifier::MFacade() const {
    if (m_key.empty()) throw std::runtime_error(MULTITON_MSG);
    return Facade::GetFacade(m_key);
}

// Uses up its list: each factory is dropped after its command has run, so a second Execute on the
// same object does nothing. The controller builds a fresh command for each notification, which
// refills it. The key is handed on before Execute so that a sub-command can send notifications
// itself.
void MacroCommand::Execute(const INotification& note) {
    while (!subcommands.empty()) {
        auto command = subcommands.front()();
        if (auto* notifier = dynamic_cast<Notifier*>(command.get())) notifier->InitializeNotifier(Key());
        command->Execute(note);
        subcommands.erase(subcommands.begin());
    }
}

// ---- View ----

// The multiton tables live for the whole run; nothing in the game removes a core.
std::unordered_map<std::string, std::unique_ptr<View>>& View::InstanceMap() {
    static std::unordered_map<std::string, std::unique_ptr<View>> map;
    return map;
}

// Creates the view on first request. The map owns it through a pointer, so the reference survives
// later growth of the map.
View& View::GetView(const std::string& key) {
    auto& map = InstanceMap();
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(key, std::unique_ptr<View>(new View(key))).first;
    return *it->second;
}

void View::RemoveView(const std::string& key) { InstanceMap().erase(key); }

// Duplicates are not filtered: an observer added twice under a name is called twice. Observers run
// in the order they were added.
void View::RegisterObserver(const std::string& notificationName, std::shared_ptr<IObserver> observer) {
    m_observerMap[notificationName].push_back(std::move(observer));
}

// An observer removed during the round is still called for this note, and one added has to wait
// for the next. A command removed meanwhile does not run, as ExecuteCommand looks its name up
// again.
void View::NotifyObservers(const INotification& note) {
    auto it = m_observerMap.find(note.Name());
    if (it == m_observerMap.end()) return;
    // A copy, so that an observer may open or close windows while it runs.
    auto observers = it->second;
    for (const auto& observer : observers) observer->NotifyObserver(note);
}

// Takes out the first observer with this context only, then leaves the loop, because erasing
// invalidates the iterator. A name with no observers left loses its entry.
void View::RemoveObserver(const std::string& notificationName, const void* notifyContext) {
    auto it = m_observerMap.find(notificationName);
    if (it == m_observerMap.end()) return;
    auto& list = it->second;
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
        if ((*entry)->CompareNotifyContext(notifyContext)) {
            list.erase(entry);
            break;
        }
    }
    if (list.empty()) m_observerMap.erase(it);
}

// The first mediator of a name stays; null and repeated names are ignored. The key is set before
// OnRegister so that the mediator can already send from there.
void View::RegisterMediator(const std::shared_ptr<Mediator>& mediator) {
    if (!mediator || m_mediatorMap.contains(mediator->MediatorName())) return;
    m_mediatorMap[mediator->MediatorName()] = mediator;
    mediator->InitializeNotifier(m_name);
    auto interests = mediator->ListNotificationInterests();
    if (!interests.empty()) {
        // The observer holds a plain pointer, which stays good because the mediator map keeps its
        // shared pointer. It is also the context that RemoveMediator searches by.
        Mediator* raw = mediator.get();
        auto observer = std::make_shared<Observer>(
            [raw](const INotification& note) { raw->HandleNotification(note); }, raw);
        for (const auto& interest : interests) RegisterObserver(interest, observer);
    }
    mediator->OnRegister();
}

std::shared_ptr<Mediator> View::RetrieveMediator(const std::string& mediatorName) {
    auto it = m_mediatorMap.find(mediatorName);
    if (it == m_mediatorMap.end()) {
        engine::Log::Error(mediatorName + "  is null");
        return nullptr;
    }
    return it->second;
}

// Asks for the interests again, so the mediator has to return the same names as at registration,
// or some observers stay attached.
std::shared_ptr<Mediator> View::RemoveMediator(const std::string& mediatorName) {
    auto it = m_mediatorMap.find(mediatorName);
    if (it == m_mediatorMap.end()) return nullptr;
    auto mediator = it->second;
    for (const auto& interest : mediator->ListNotificationInterests())
        RemoveObserver(interest, mediator.get());
    mediator->OnRemove();
    return mediator;
}

// ---- Controller ----

std::unordered_map<std::string, std::unique_ptr<Controller>>& Controller::InstanceMap() {
    static std::unordered_map<std::string, std::unique_ptr<Controller>> map;
    return map;
}

Controller& Controller::GetController(const std::string& key) {
    auto& map = InstanceMap();
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(key, std::unique_ptr<Controller>(new Controller(key))).first;
    return *it->second;
}

void Controller::RemoveController(const std::string& key) { InstanceMap().erase(key); }

// The command lives only for this call; whatever must last belongs in a mediator or proxy.
// ICommand knows nothing of keys, hence the cast to Notifier.
void Controller::ExecuteCommand(const INotification& note) {
    auto it = m_commandMap.find(note.Name());
    if (it == m_commandMap.end()) return;
    auto command = it->second();
    if (auto* notifier = dynamic_cast<Notifier*>(command.get())) notifier->InitializeNotifier(m_name);
    command->Execute(note);
}

// One observer serves a name however often its command is set: registering A and then B leaves one
// observer, and it runs B alone.
void Controller::RegisterCommand(const std::string& notificationName, CommandFactory factory) {
    if (!m_commandMap.contains(notificationName)) {
        m_view->RegisterObserver(
            notificationName, std::make_shared<Observer>(
                      [this](const INotification& note) { ExecuteCommand(note); }, this));
    }
    m_commandMap[notificationName] = std::move(factory);
}

void Controller::RemoveCommand(const std::string& notificationName) {
    if (!m_commandMap.contains(notificationName)) return;
    m_view->RemoveObserver(notificationName, this);
    m_commandMap.erase(notificationName);
}

// ---- Model ----

std::unordered_map<std::string, std::unique_ptr<Model>>& Model::InstanceMap() {
    static std::unordered_map<std::string, std::unique_ptr<Model>> map;
    return map;
}

Model& Model::GetModel(const std::string& key) {
    auto& map = InstanceMap();
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(key, std::unique_ptr<Model>(new Model(key))).first;
    return *it->second;
}

void Model::RemoveModel(const std::string& key) { InstanceMap().erase(key); }

// Takes a non-null proxy. Unlike a mediator, a new proxy replaces an earlier one of the same name.
void Model::RegisterProxy(const std::shared_ptr<Proxy>& proxy) {
    proxy->InitializeNotifier(m_name);
    m_proxyMap[proxy->ProxyName()] = proxy;
    proxy->OnRegister();
}

std::shared_ptr<Proxy> Model::RetrieveProxy(const std::string& proxyName) {
    auto it = m_proxyMap.find(proxyName);
    if (it == m_proxyMap.end()) {
        engine::Log::Error(proxyName + "  is null");
        return nullptr;
    }
    return it->second;
}

// The entry is erased after OnRemove, so the proxy can still be found by name while it says
// goodbye.
std::shared_ptr<Proxy> Model::RemoveProxy(const std::string& proxyName) {
    auto it = m_proxyMap.find(proxyName);
    if (it == m_proxyMap.end()) return nullptr;
    auto proxy = it->second;
    proxy->OnRemove();
    m_proxyMap.erase(it);
    return proxy;
}

// ---- Facade ----

std::unordered_map<std::string, Facade*>& Facade::InstanceMap() {
    static std::unordered_map<std::string, Facade*> map;
    return map;
}

// The key is stored first, because the three initialisers look their cores up by it. Called from a
// constructor, they run in Facade's own versions, not in overrides of a derived class.
Facade::Facade(const std::string& key) {
    const bool taken = InstanceMap().contains(key);
    InitializeNotifier(key);
    if (!taken) InstanceMap()[key] = this;
    InitializeFacade();
}

void Facade::InitializeFacade() {
    InitializeModel();
    InitializeController();
    InitializeView();
}

Facade& Facade::GetFacade(const std::string& key) { return *InstanceMap().at(key); }

bool Facade::HasCore(const std::string& key) { return InstanceMap().contains(key); }

// The view goes before the controller, since its observers hold the controller's address. Facade
// objects on this key keep pointers to the removed cores and must not be used afterwards.
void Facade::RemoveCore(const std::string& key) {
    if (!InstanceMap().contains(key)) return;
    Model::RemoveModel(key);
    View::RemoveView(key);
    Controller::RemoveController(key);
    InstanceMap().erase(key);
}

void Facade::SendNotification(const std::string& notificationName, std::any body, const std::string& type) {
    Notification note(notificationName, std::move(body), type);
    m_view->NotifyObservers(note);
}

}  // namespace Gulvar::Notify

namespace Gulvar::Notify {
// Only the registered facade clears the entry; a second one on the same key leaves it alone.
// Model, view and controller stay in their tables, so the next facade on the key finds them with
// their registrations.
Facade::~Facade() {
    auto it = InstanceMap().find(m_name);
    if (it != InstanceMap().end() && it->second == this) InstanceMap().erase(it);
}
}  // namespace Gulvar::Notify
