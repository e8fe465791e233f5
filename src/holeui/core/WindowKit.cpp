/*
 * Ties a window's mediator and commands to the hole game's facade between open and close. Without
 * a facade, both steps return at once.
 */
#include "holeui/core/WindowKit.h"

#include "frame/TovikGameKernel.h"

namespace Gulvar::UI {

Notify::AppFacade* AppFacadeOrNull() { return OsrinFramework::Base::TovikGameKernel::Get<Notify::AppFacade>(); }

void Registration::Open(const std::shared_ptr<Notify::Mediator>& mediator,
                        std::vector<std::pair<std::string, Notify::CommandFactory>> commands) {
    auto* facade = AppFacadeOrNull();
    if (!facade) return;
    if (mediator) {
        m_mediatorName = mediator->MediatorName();
        facade->RegisterMediator(mediator);
    }
    m_commands.clear();
    for (auto& [name, factory] : commands) {
        // The factory is moved into the facade but the name is copied, because Close needs it to
        // remove the command again.
        facade->RegisterCommand(name, std::move(factory));
        m_commands.push_back(name);
    }
}

void Registration::Close() {
    auto* facade = AppFacadeOrNull();
    if (!facade) return;
    if (!m_mediatorName.empty()) facade->RemoveMediator(m_mediatorName);
    for (const auto& name : m_commands) facade->RemoveCommand(name);
    m_commands.clear();
}

}  // namespace Gulvar::UI
