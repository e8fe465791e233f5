#pragma once
// A static message bus: receivers register callbacks under a message name, and a send calls
// every callback of that name, newest first, with one list of arguments.

#include "engine/core/Ref.h"

#include <algorithm>
#include <any>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace WFramework {

/// Marks a class that receives messages.
class IMsgReceiver {
public:
    virtual ~IMsgReceiver() = default;
};
/// Marks a class that sends messages.
class IMsgSender {
public:
    virtual ~IMsgSender() = default;
};

using MsgParams = std::vector<std::any>;

/// A callable with an identity: two callbacks are equal when they are the same method of the
/// same object.
class MsgCallback {
public:
    MsgCallback() = default;
    template <class R>
    MsgCallback(R& target, void (R::*method)(const MsgParams&))
        : m_call([&target, method](const MsgParams& params) { (target.*method)(params); }),
          m_target(&target),
          m_type(typeid(method)) {
        std::memcpy(m_method, &method, std::min(sizeof method, sizeof m_method));
    }

    explicit operator bool() const { return static_cast<bool>(m_call); }
    void operator()(const MsgParams& params) const { m_call(params); }
    bool operator==(const MsgCallback& other) const {
        return m_target == other.m_target && m_type == other.m_type &&
               std::memcmp(m_method, other.m_method, sizeof m_method) == 0;
    }

private:
    std::function<void(const MsgParams&)> m_call;
    const void* m_target = nullptr;
    std::type_index m_type = typeid(void);
    unsigned char m_method[2 * sizeof(void*)] = {};
};

class MsgDispatcher {
public:
    /// One registration. A receiver that is a scene component reads as absent once destroyed.
    class LogicMsgHandler {
    public:
        LogicMsgHandler(IMsgReceiver* receiver, MsgCallback callback);
        IMsgReceiver* Receiver() const;
        const MsgCallback& Callback() const { return m_callback; }
        bool removed = false;

    private:
        IMsgReceiver* m_receiver;
        std::weak_ptr<engine::LifeToken> m_life;
        bool m_tracked = false;
        MsgCallback m_callback;
    };

    static void RegisterLogicMsg(IMsgReceiver* receiver, std::string_view msgName, MsgCallback callback);
    static void SendLogicMsg(IMsgSender* sender, std::string_view msgName, const MsgParams& paramsList);
    static void RemoveRegisterLogicMsg(IMsgReceiver* receiver, std::string_view msgName, const MsgCallback& callback);
    /// Handlers registered under a name (for tests and the developer scene).
    static int CountHandlers(std::string_view msgName);
    static void Clear() { mMsgHandlerDict.clear(); }

private:
    using HandlerList = std::vector<std::shared_ptr<LogicMsgHandler>>;
    static inline std::map<std::string, HandlerList, std::less<>> mMsgHandlerDict;
};

}  // namespace WFramework
