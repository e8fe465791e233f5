#pragma once
// A message bus keyed by name. Listeners of one name share one signature; a broadcast runs them
// in the order added. A listener added with an owner is dropped once the owner is destroyed, so
// a controller that is gone never hears a later broadcast.

#include "frame/Singleton.h"

#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace OsrinFramework::Messenger {

using Callback = std::function<void()>;
template <class... Args>
using CallbackOf = std::function<void(Args...)>;

/// Identifies one added listener, for RemoveListener.
using ListenerId = uint64_t;

class ListenerException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class BroadcastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A message kept for later delivery.
struct AsyncMsgInfoBase {
    virtual ~AsyncMsgInfoBase() = default;
    std::string eventType;
    std::string strLog;
    virtual void Excute() {}
};
struct AsyncMsgInfo final : AsyncMsgInfoBase {
    std::function<void()> cb;
    void SetParam(std::function<void()> call) { cb = std::move(call); }
    void Excute() override {
        strLog = "";
        if (cb) cb();
    }
};

class Messenger final : public Singleton::CSingleton<Messenger> {
public:
    static ListenerId AddListener(const std::string& eventType, Callback handler,
                                  const engine::Referable* owner = nullptr) {
        return Instance().Add<>(eventType, std::move(handler), owner);
    }
    template <class... Args>
    static ListenerId AddListener(const std::string& eventType, CallbackOf<Args...> handler,
                                  const engine::Referable* owner = nullptr) {
        return Instance().Add<Args...>(eventType, std::move(handler), owner);
    }
    static void RemoveListener(const std::string& eventType, ListenerId handler) {
        Instance().RemoveTyped(eventType, handler, typeid(Callback));
    }
    template <class... Args>
    static void RemoveListener(const std::string& eventType, ListenerId handler) {
        Instance().RemoveTyped(eventType, handler, typeid(CallbackOf<Args...>));
    }
    static void Broadcast(const std::string& eventType) { Instance().Send<>(eventType, false); }
    template <class... Args>
    static void Broadcast(const std::string& eventType, Args... args) {
        Instance().Send<Args...>(eventType, false, args...);
    }
    static void BroadcastAsync(const std::string& eventType) { Instance().Send<>(eventType, true); }
    template <class... Args>
    static void BroadcastAsync(const std::string& eventType, Args... args) {
        Instance().Send<Args...>(eventType, true, args...);
    }
    static void Remove(const std::string& message);
    static void MarkAsPermanent(const std::string& eventType);
    static void Cleanup();
    /// Delivers the messages queued by BroadcastAsync whose names still have listeners.
    static void Update();
    static BroadcastException CreateBroadcastSignatureException(const std::string& eventType);

    /// Listeners under a name (dead owners' listeners dropped first).
    static size_t ListenerCount(const std::string& eventType);
    static bool HasEvent(const std::string& eventType);

private:
    friend class Singleton::CSingleton<Messenger>;
    Messenger() = default;

    struct Listener {
        ListenerId id;
        std::shared_ptr<void> handler;  ///< A CallbackOf<Args...> of the entry's signature.
        std::weak_ptr<engine::LifeToken> owner;
        bool owned;
        bool Alive() const;
    };
    struct Entry {
        std::type_index signature = typeid(void);
        std::string signatureName;
        std::vector<Listener> listeners;
    };

    template <class... Args>
    ListenerId Add(const std::string& eventType, CallbackOf<Args...> handler,
                   const engine::Referable* owner) {
        Entry& entry = EntryFor(eventType, typeid(CallbackOf<Args...>), SignatureName<Args...>());
        Listener listener{++m_nextId, std::make_shared<CallbackOf<Args...>>(std::move(handler)),
                          owner ? std::weak_ptr<engine::LifeToken>(owner->Life())
                                : std::weak_ptr<engine::LifeToken>(),
                          owner != nullptr};
        entry.listeners.push_back(std::move(listener));
        return m_nextId;
    }

    template <class... Args>
    void Send(const std::string& eventType, bool later, Args... args) {
        std::vector<std::shared_ptr<CallbackOf<Args...>>> handlers;
        if (!LiveHandlers(eventType, typeid(CallbackOf<Args...>), handlers)) return;
        std::unique_ptr<AsyncMsgInfo> record = TakeRecord(eventType);
        record->SetParam([handlers, args...] {
            for (auto& handler : handlers)
                (*handler)(args...);
        });
        if (later) {
            m_eventTypeAsyncList.push_back(std::move(record));
            return;
        }
        record->Excute();
        ReturnRecord(std::move(record));
    }

    /// The pooled record of a name, or a new one when it is out (a broadcast inside a listener
    /// of the same name, or a message still queued).
    std::unique_ptr<AsyncMsgInfo> TakeRecord(const std::string& eventType);
    void ReturnRecord(std::unique_ptr<AsyncMsgInfo> record);

    template <class H>
    bool LiveHandlers(const std::string& eventType, std::type_index signature,
                      std::vector<std::shared_ptr<H>>& out) {
        Entry* entry = LiveEntry(eventType);
        if (!entry || entry->listeners.empty() || entry->signature != signature) return false;
        for (auto& listener : entry->listeners)
            out.push_back(std::static_pointer_cast<H>(listener.handler));
        return true;
    }

    template <class... Args>
    static std::string SignatureName() {
        std::string name = "Callback";
        if constexpr (sizeof...(Args) > 0) {
            name += "<";
            ((name += ShortName(typeid(Args).name()) + ","), ...);
            name.back() = '>';
        }
        return name;
    }
    static std::string ShortName(const char* mangled);

    Entry& EntryFor(const std::string& eventType, std::type_index signature,
                    const std::string& signatureName);
    Entry* LiveEntry(const std::string& eventType);
    void RemoveTyped(const std::string& eventType, ListenerId handler, std::type_index signature);

    std::map<std::string, Entry> m_eventListenTable;
    std::vector<std::string> permanentMessages;
    /// One reusable record per name, so a name broadcast every frame allocates none.
    std::map<std::string, std::unique_ptr<AsyncMsgInfo>> m_eventTypeList_Pool;
    /// Messages sent by BroadcastAsync, waiting for the next Update.
    std::vector<std::unique_ptr<AsyncMsgInfo>> m_eventTypeAsyncList;
    /// The messages the running Update delivers; later sends wait for the next one.
    std::vector<std::unique_ptr<AsyncMsgInfo>> m_eventForUpdate;
    ListenerId m_nextId = 0;
};

}  // namespace OsrinFramework::Messenger
