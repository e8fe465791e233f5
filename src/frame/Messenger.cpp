/*
 * Keeps a table from event name to listeners and delivers messages to them at once or on the next
 * Update. Adding, removing, sending and counting go through LiveEntry, which first drops listeners
 * whose owner is gone. A message travels as a record from a per-name pool and returns there once
 * delivered.
 */
#include "frame/Messenger.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

namespace OsrinFramework::Messenger {

// The flag is checked too, because the token may still be held elsewhere after it turns false.
bool Messenger::Listener::Alive() const {
    if (!owned) return true;
    auto life = owner.lock();
    return life && life->alive;
}

std::string Messenger::ShortName(const char* mangled) {
    return Singleton::ShortTypeName(mangled);
}

// Erases dead listeners but not the entry, so a non-null result may have an empty list. The
// pointer holds until the name leaves the table.
Messenger::Entry* Messenger::LiveEntry(const std::string& eventType) {
    auto found = m_eventListenTable.find(eventType);
    if (found == m_eventListenTable.end()) return nullptr;
    std::erase_if(found->second.listeners,
                  [](const Listener& listener) { return !listener.Alive(); });
    return &found->second;
}

Messenger::Entry& Messenger::EntryFor(const std::string& eventType, std::type_index signature,
                                      const std::string& signatureName) {
    Entry* entry = LiveEntry(eventType);
    if (!entry) entry = &m_eventListenTable[eventType];
    // An entry without listeners holds none, and takes any signature.
    if (entry->listeners.empty()) {
        entry->signature = signature;
        entry->signatureName = signatureName;
    } else if (entry->signature != signature) {
        // With CallbackOf<int> listeners under a name, adding a CallbackOf<float> ends here,
        // before anything is stored.
        throw ListenerException(fmt::format(
            "Attempting to add listener with inconsistent signature for event type {0}. Current "
            "listeners have type {1} and listener being added has type {2}",
            eventType, entry->signatureName, signatureName));
    }
    return *entry;
}

void Messenger::RemoveTyped(const std::string& eventType, ListenerId handler,
                            std::type_index signature) {
    Entry* entry = LiveEntry(eventType);
    // An unknown name is ignored, but one whose listeners all died with their owners still has an
    // entry and throws below.
    if (!entry) return;
    if (entry->listeners.empty()) {
        throw ListenerException(
            fmt::format("Attempting to remove listener with for event type \"{0}\" but current "
                        "listener is null.",
                        eventType));
    }
    if (entry->signature != signature) {
        throw ListenerException(fmt::format(
            "Attempting to remove listener with inconsistent signature for event type {0}. Current "
            "listeners have type {1} and listener being removed has type {2}",
            eventType, entry->signatureName, ShortName(signature.name())));
    }
    std::erase_if(entry->listeners,
                  [handler](const Listener& listener) { return listener.id == handler; });
    // Remove erases the entry, leaving the pointer dead, and discards async messages still queued
    // under the name.
    if (entry->listeners.empty()) Remove(eventType);
}

void Messenger::Remove(const std::string& message) {
    Messenger& bus = Instance();
    std::erase_if(bus.m_eventTypeAsyncList,
                  [&message](const auto& record) { return record->eventType == message; });
    bus.m_eventListenTable.erase(message);
}

void Messenger::MarkAsPermanent(const std::string& eventType) {
    // Duplicates do no harm, as Cleanup only looks for a match. Remove does not consult this list.
    Instance().permanentMessages.push_back(eventType);
}

void Messenger::Cleanup() {
    Messenger& bus = Instance();
    // Remove erases from the map walked here, so the names are copied first and removed after the
    // loop.
    std::vector<std::string> doomed;
    for (const auto& [name, entry] : bus.m_eventListenTable) {
        if (std::find(bus.permanentMessages.begin(), bus.permanentMessages.end(), name) ==
            bus.permanentMessages.end()) {
            doomed.push_back(name);
        }
    }
    for (const auto& name : doomed)
        Remove(name);
}

std::unique_ptr<AsyncMsgInfo> Messenger::TakeRecord(const std::string& eventType) {
    std::unique_ptr<AsyncMsgInfo> record;
    // Moving the record out leaves an empty slot, so a nested broadcast of the same name builds
    // its own.
    if (auto pooled = m_eventTypeList_Pool.find(eventType); pooled != m_eventTypeList_Pool.end())
        record = std::move(pooled->second);
    if (!record) {
        record = std::make_unique<AsyncMsgInfo>();
        record->eventType = eventType;
    }
    return record;
}

void Messenger::ReturnRecord(std::unique_ptr<AsyncMsgInfo> record) {
    // The listeners it carried may own captures; the pool must not keep them alive.
    record->SetParam(nullptr);
    std::unique_ptr<AsyncMsgInfo>& slot = m_eventTypeList_Pool[record->eventType];
    // If a nested broadcast has already filled the slot, this record is freed on return.
    if (!slot) slot = std::move(record);
}

void Messenger::Update() {
    Messenger& bus = Instance();
    std::move(bus.m_eventTypeAsyncList.begin(), bus.m_eventTypeAsyncList.end(),
              std::back_inserter(bus.m_eventForUpdate));
    bus.m_eventTypeAsyncList.clear();
    // Taken one at a time, so a listener that calls Update again finds the rest still due and
    // none delivered twice.
    while (!bus.m_eventForUpdate.empty()) {
        std::unique_ptr<AsyncMsgInfo> record = std::move(bus.m_eventForUpdate.front());
        bus.m_eventForUpdate.erase(bus.m_eventForUpdate.begin());
        // Remove clears only the async list, so a message already moved out of it is checked
        // against the table again here.
        if (bus.m_eventListenTable.contains(record->eventType)) record->Excute();
        bus.ReturnRecord(std::move(record));
    }
}

BroadcastException Messenger::CreateBroadcastSignatureException(const std::string& eventType) {
    return BroadcastException(
        fmt::format("Broadcasting message \"{0}\" but listeners have a different signature than "
                    "the broadcaster.",
                    eventType));
}

size_t Messenger::ListenerCount(const std::string& eventType) {
    Entry* entry = Instance().LiveEntry(eventType);
    return entry ? entry->listeners.size() : 0;
}

bool Messenger::HasEvent(const std::string& eventType) {
    // Drops no dead listeners, so this can be true while ListenerCount gives 0.
    return Instance().m_eventListenTable.contains(eventType);
}

}  // namespace OsrinFramework::Messenger
