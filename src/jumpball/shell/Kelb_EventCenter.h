#pragma once
// The family's event bus: a table from event number to one chain of listeners that share a
// signature. A broadcast reaches only the listeners of exactly its signature. Listeners are
// identified by owner and operation name; a listener whose owner has been destroyed is skipped
// and dropped, so a forgotten removal cannot call into a dead object.

#include "engine/core/Ref.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace pa::jumpball {

enum class EGameEvent : int {
    UIMAIN_TAB_NOSELECT = 0,
    UIMAIN_GETMONRY = 1,
    RUSH_PLAY_RIGTHTOLEFTCOMPLETE = 2,
    RUSH_CAMERA_FADEOUT = 3,
    RUSH_ADDSCORE = 4,
    RUSH_CHANGSKIN = 5,
    BRUD_CHANGSKIN = 6,
};
const char* EventName(EGameEvent e);

/// Who listens: an owner (by identity) and the name of its operation.
struct Kelb_ListenerId {
    const void* owner = nullptr;
    std::string operation;
    bool operator==(const Kelb_ListenerId&) const = default;
};

class Kelb_EventCenter {
public:
    template <class... A>
    static void AddListener(EGameEvent e, Kelb_ListenerId id,
                            std::type_identity_t<std::function<void(A...)>> call,
                            const engine::Referable* life = nullptr) {
        if (!OnListenerAdding(e, typeid(Signature<A...>), SignatureName<A...>())) return;
        Entry entry{std::move(id), std::any(std::move(call)), {}, life != nullptr};
        if (life) entry.life = life->Life();
        m_EventTable[e].entries.push_back(std::move(entry));
        m_EventTable[e].signature = typeid(Signature<A...>);
        m_EventTable[e].signatureName = SignatureName<A...>();
    }
    template <class... A>
    static void RemoveListener(EGameEvent e, const Kelb_ListenerId& id) {
        if (!OnListenerRemoving(e, typeid(Signature<A...>), SignatureName<A...>())) return;
        auto& entries = m_EventTable[e].entries;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->id == id) {
                entries.erase(std::next(it).base());
                break;
            }
        }
        OnListenerRemoved(e);
    }
    template <class... A>
    static void Broadcast(EGameEvent e, std::type_identity_t<A>... args) {
        OnBroadcasting(e);
        auto found = m_EventTable.find(e);
        if (found == m_EventTable.end()) return;
        if (found->second.entries.empty()) return;
        if (found->second.signature != typeid(Signature<A...>)) return;
        DropDead(found->second);
        auto snapshot = found->second.entries;
        for (auto& entry : snapshot) {
            if (entry.bound) {
                auto life = entry.life.lock();
                if (!life || !life->alive) continue;
            }
            std::any_cast<std::function<void(A...)>&>(entry.call)(args...);
        }
    }

    static void MarkAsPermanent(EGameEvent e);
    static void Cleanup();
    static void PrEGameEventEventTable();
    /// Listeners registered for an event (0 when it has no entry).
    static int ListenerCount(EGameEvent e);
    static bool HasEntry(EGameEvent e);

private:
    template <class... A>
    struct Signature {};
    template <class... A>
    static std::string SignatureName() {
        if constexpr (sizeof...(A) == 0) {
            return "Callback";
        } else {
            std::string name = "Callback<";
            bool first = true;
            ((name += (first ? "" : ","), name += TypeName<A>(), first = false), ...);
            return name + ">";
        }
    }
    template <class T>
    static const char* TypeName() {
        if constexpr (std::is_same_v<T, int>) return "Int32";
        else if constexpr (std::is_same_v<T, std::string>) return "String";
        else if constexpr (std::is_same_v<T, float>) return "Single";
        else if constexpr (std::is_same_v<T, bool>) return "Boolean";
        else return typeid(T).name();
    }

    struct Entry {
        Kelb_ListenerId id;
        std::any call;
        std::weak_ptr<engine::LifeToken> life;
        bool bound = false;
    };
    struct Chain {
        std::vector<Entry> entries;
        std::type_index signature = typeid(void);
        std::string signatureName;
    };
    /// Each event's listener chain.
    static inline std::map<EGameEvent, Chain> m_EventTable;
    /// Events that Cleanup keeps.
    static inline std::vector<EGameEvent> m_PermanentMessage;
    static void OnBroadcasting(EGameEvent) {}
    static void DropDead(Chain& chain);
    static bool OnListenerAdding(EGameEvent e, std::type_index signature, const std::string& name);
    static bool OnListenerRemoving(EGameEvent e, std::type_index signature, const std::string& name);
    static void OnListenerRemoved(EGameEvent e);
};

}  // namespace pa::jumpball
