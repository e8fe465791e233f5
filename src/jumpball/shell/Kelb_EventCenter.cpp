/*
 * Holds the untemplated half of the event bus: the checks and bookkeeping that the header's
 * templates call around each add, remove and broadcast. The Adding and Removing checks run first
 * and their result decides whether the template goes on; OnListenerRemoved runs last and erases a
 * chain that has become empty. All of it works on one static table without locking, so calls must
 * not overlap across threads.
 */
#include "jumpball/shell/Kelb_EventCenter.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fmt/format.h>

namespace pa::jumpball {

const char* EventName(EGameEvent e) {
    switch (e) {
        case EGameEvent::UIMAIN_TAB_NOSELECT: return "UIMAIN_TAB_NOSELECT";
        case EGameEvent::UIMAIN_GETMONRY: return "UIMAIN_GETMONRY";
        case EGameEvent::RUSH_PLAY_RIGTHTOLEFTCOMPLETE: return "RUSH_PLAY_RIGTHTOLEFTCOMPLETE";
        case EGameEvent::RUSH_CAMERA_FADEOUT: return "RUSH_CAMERA_FADEOUT";
        case EGameEvent::RUSH_ADDSCORE: return "RUSH_ADDSCORE";
        case EGameEvent::RUSH_CHANGSKIN: return "RUSH_CHANGSKIN";
        case EGameEvent::BRUD_CHANGSKIN: return "BRUD_CHANGSKIN";
    }
    return "?";
}

// Keeps listeners registered without a life token, since nothing here can tell when their owner
// dies; such owners must remove themselves.
void Kelb_EventCenter::DropDead(Chain& chain) {
    std::erase_if(chain.entries, [](const Entry& entry) {
        if (!entry.bound) return false;
        auto life = entry.life.lock();
        return !life || !life->alive;
    });
}

bool Kelb_EventCenter::OnListenerAdding(EGameEvent e, std::type_index signature,
                                        const std::string& name) {
    auto& chain = m_EventTable[e];
    // Dead listeners go before the signature check, so a chain whose owners have all died accepts
    // a new signature. If an int listener's owner is gone, a string listener can take over the
    // event.
    DropDead(chain);
    if (!chain.entries.empty() && chain.signature != signature) {
        engine::Log::Warning(fmt::format(
            "Attemping to add listener with inconsistent signature for event type {}.Current "
            "listeners have type {} and listener being added has type {}",
            EventName(e), chain.signatureName, name));
        return false;
    }
    return true;
}

bool Kelb_EventCenter::OnListenerRemoving(EGameEvent e, std::type_index signature,
                                          const std::string& name) {
    auto found = m_EventTable.find(e);
    if (found == m_EventTable.end()) {
        engine::Log::Warning(fmt::format(
            "Attempting to remove listener for type \"{}\" but Messenger doesn't know about this "
            "event type.",
            EventName(e)));
        return false;
    }
    if (found->second.entries.empty()) {
        engine::Log::Warning(fmt::format(
            "Attempting to remove listener with for event type \"{}\"but current listener is null.",
            EventName(e)));
        // True although nothing can be removed: the caller then finds no match and goes on to
        // OnListenerRemoved, which erases the empty entry.
        return true;
    }
    if (found->second.signature != signature) {
        engine::Log::Warning(fmt::format(
            "Attemping to remove listener with inconsistent signature for event type {}.Current "
            "listeners have type {} and listener being removed has type {}",
            EventName(e), found->second.signatureName, name));
        return false;
    }
    return true;
}

void Kelb_EventCenter::OnListenerRemoved(EGameEvent e) {
    auto found = m_EventTable.find(e);
    if (found != m_EventTable.end() && found->second.entries.empty()) m_EventTable.erase(found);
}

// Marking an event twice does no harm, as the list is only searched. Nothing here takes a mark
// back.
void Kelb_EventCenter::MarkAsPermanent(EGameEvent e) { m_PermanentMessage.push_back(e); }

void Kelb_EventCenter::Cleanup() {
    // Keys are collected first because erasing an entry inside the loop would invalidate the
    // iterator it stands on.
    std::vector<EGameEvent> doomed;
    for (auto& [e, chain] : m_EventTable) {
        if (std::find(m_PermanentMessage.begin(), m_PermanentMessage.end(), e) == m_PermanentMessage.end())
            doomed.push_back(e);
    }
    for (EGameEvent e : doomed) m_EventTable.erase(e);
}

void Kelb_EventCenter::PrEGameEventEventTable() {
    for (auto& [e, chain] : m_EventTable) {
        engine::Log::Info(fmt::format("\t\t\t{}\t\t{} x{}", EventName(e), chain.signatureName,
                                      chain.entries.size()));
    }
    engine::Log::Info("\n");
}

// Counts after dropping dead listeners, but leaves an emptied chain in the table, so HasEntry can
// be true while this returns 0.
int Kelb_EventCenter::ListenerCount(EGameEvent e) {
    auto found = m_EventTable.find(e);
    if (found == m_EventTable.end()) return 0;
    DropDead(found->second);
    return static_cast<int>(found->second.entries.size());
}

bool Kelb_EventCenter::HasEntry(EGameEvent e) { return m_EventTable.contains(e); }

}  // namespace pa::jumpball
