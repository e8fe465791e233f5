#include "holeui/core/Notify.h"

#include "engine/core/Log.h"

namespace Gulvar::Notify {

namespace {
// The multiton tables live for the whole run; nothing in the game removes a core.
template <class T>
std::unordered_map<std::string, std::unique_ptr<T>>& Instances() {
    static std::unordered_map<std::string, std::unique_ptr<T>> map;
    return map;
}
std::unordered_map<std::string, Facade*>& Facades() {
    static std::unordered_map<std::string, Facade*> map;
    return map;
}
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

void Notifier::SendNotification(const std::string& name, std::any body, const std::string& type) {
    MFacade().SendNotification(name, std::move(body), type);
}

Facade& Notifier::MFacade() const {
    if (m_key.empty()) throw std::runtime_error(MULTITON_MSG);
    return Facade::GetFacade(m_key);
}

void MacroCommand::Execute(const INotification& note) {
    while (!m_subcommands.empty()) {
        auto command = m_subcommands.front()();
        if (auto* notifier = dynamic_cast<Notifier*>(command.get())) notifier->InitializeNotifier(Key());
        command->Execute(note);
        m_subcommands.erase(m_subcommands.begin());
    }
}

// ---- View ----

View& View::GetView(const std::string& key) {
    auto& map = Instances<View>();
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(key, std::unique_ptr<View>(new View(key))).first;
    return *it->second;
}

void View::RemoveView(const std::string& key) { Instances<View>().erase(key); }

void View::RegisterObserver(const std::string& name, std::shared_ptr<Observer> observer) {
    m_observerMap[name].push_back(std::move(observer));
}

void View::NotifyObservers(const INotification& note) {
    auto it = m_observerMap.find(note.Name());
    if (it == m_observerMap.end()) return;
    // A copy, so that an observer may open or close windows while it runs.
    auto observers = it->second;
    for (const auto& observer : observers) observer->NotifyObserver(note);
}

void View::RemoveObserver(const std::string& name, const void* context) {
    auto it = m_observerMap.find(name);
    if (it == m_observerMap.end()) return;
    auto& list = it->second;
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
        if ((*entry)->CompareNotifyContext(context)) {
            list.erase(entry);
            break;
        }
    }
    if (list.empty()) m_observerMap.erase(it);
}

void View::RegisterMediator(const std::shared_ptr<Mediator>& mediator) {
    if (!mediator || m_mediatorMap.contains(mediator->MediatorName())) return;
    m_mediatorMap[mediator->MediatorName()] = mediator;
    mediator->InitializeNotifier(m_name);
    auto interests = mediator->ListNotificationInterests();
    if (!interests.empty()) {
        Mediator* raw = mediator.get();
        auto observer = std::make_shared<Observer>(
            [raw](const INotification& note) { raw->HandleNotification(note); }, raw);
        for (const auto& interest : interests) RegisterObserver(interest, observer);
    }
    mediator->OnRegister();
}

std::shared_ptr<Mediator> View::RetrieveMediator(const std::string& name) {
    auto it = m_mediatorMap.find(name);
    if (it == m_mediatorMap.end()) {
        engine::Log::Error(name + "  is null");
        return nullptr;
    }
    return it->second;
}

std::shared_ptr<Mediator> View::RemoveMediator(const std::string& name) {
    auto it = m_mediatorMap.find(name);
    if (it == m_mediatorMap.end()) return nullptr;
    auto mediator = it->second;
    for (const auto& interest : mediator->ListNotificationInterests())
        RemoveObserver(interest, mediator.get());
    mediator->OnRemove();
    return mediator;
}

// ---- Controller ----

Controller::Controller(std::string key) : m_name(std::move(key)), m_view(&View::GetView(m_name)) {}

Controller& Controller::GetController(const std::string& key) {
    auto& map = Instances<Controller>();
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(key, std::unique_ptr<Controller>(new Controller(key))).first;
    return *it->second;
}

void Controller::RemoveController(const std::string& key) { Instances<Controller>().erase(key); }

void Controller::ExecuteCommand(const INotification& note) {
    auto it = m_commandMap.find(note.Name());
    if (it == m_commandMap.end()) return;
    auto command = it->second();
    if (auto* notifier = dynamic_cast<Notifier*>(command.get())) notifier->InitializeNotifier(m_name);
    command->Execute(note);
}

void Controller::RegisterCommand(const std::string& name, CommandFactory factory) {
    if (!m_commandMap.contains(name)) {
        m_view->RegisterObserver(
            name, std::make_shared<Observer>(
                      [this](const INotification& note) { ExecuteCommand(note); }, this));
    }
    m_commandMap[name] = std::move(factory);
}

void Controller::RemoveCommand(const std::string& name) {
    if (!m_commandMap.contains(name)) return;
    m_view->RemoveObserver(name, this);
    m_commandMap.erase(name);
}

// ---- Model ----

Model& Model::GetModel(const std::string& key) {
    auto& map = Instances<Model>();
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(key, std::unique_ptr<Model>(new Model(key))).first;
    return *it->second;
}

void Model::RemoveModel(const std::string& key) { Instances<Model>().erase(key); }

void Model::RegisterProxy(const std::shared_ptr<Proxy>& proxy) {
    proxy->InitializeNotifier(m_name);
    m_proxyMap[proxy->ProxyName()] = proxy;
    proxy->OnRegister();
}

std::shared_ptr<Proxy> Model::RetrieveProxy(const std::string& name) {
    auto it = m_proxyMap.find(name);
    if (it == m_proxyMap.end()) {
        engine::Log::Error(name + "  is null");
        return nullptr;
    }
    return it->second;
}

std::shared_ptr<Proxy> Model::RemoveProxy(const std::string& name) {
    auto it = m_proxyMap.find(name);
    if (it == m_proxyMap.end()) return nullptr;
    auto proxy = it->second;
    proxy->OnRemove();
    m_proxyMap.erase(it);
    return proxy;
}

// ---- Facade ----

Facade::Facade(const std::string& key) : m_name(key) {
    bool taken = Facades().contains(key);
    if (!taken) Facades()[key] = this;
    m_model = &Model::GetModel(m_name);
    m_controller = &Controller::GetController(m_name);
    m_view = &View::GetView(m_name);
}

Facade& Facade::GetFacade(const std::string& key) { return *Facades().at(key); }

bool Facade::HasCore(const std::string& key) { return Facades().contains(key); }

void Facade::RemoveCore(const std::string& key) {
    if (!Facades().contains(key)) return;
    Model::RemoveModel(key);
    View::RemoveView(key);
    Controller::RemoveController(key);
    Facades().erase(key);
}

void Facade::SendNotification(const std::string& name, std::any body, const std::string& type) {
    Notification note(name, std::move(body), type);
    m_view->NotifyObservers(note);
}

}  // namespace Gulvar::Notify

namespace Gulvar::Notify {
Facade::~Facade() {
    auto it = Facades().find(m_name);
    if (it != Facades().end() && it->second == this) Facades().erase(it);
}
}  // namespace Gulvar::Notify
