/*
 * Keeps a list of handlers under each message name and calls them from the newest to the oldest.
 * The table is static, so all callers share it. SendLogicMsg walks a copy of the list, so a
 * removal during a send both erases the handler from the table and sets its flag, which stops the
 * copy from calling it.
 */
#include "puzzle/frame/MsgDispatcher.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace WFramework {

MsgDispatcher::LogicMsgHandler::LogicMsgHandler(IMsgReceiver* receiver, MsgCallback callback)
    : m_receiver(receiver), m_callback(std::move(callback)) {
    // The two classes are unrelated, so this looks for Referable as another base of the receiver's
    // real type. A receiver without it is untracked and must be removed before it is destroyed.
    if (auto* referable = dynamic_cast<engine::Referable*>(receiver)) {
        m_life = referable->Life();
        m_tracked = true;
    }
}

IMsgReceiver* MsgDispatcher::LogicMsgHandler::Receiver() const {
    if (m_tracked) {
        auto life = m_life.lock();
        if (!life || !life->alive) return nullptr;
    }
    return m_receiver;
}

void MsgDispatcher::RegisterLogicMsg(IMsgReceiver* receiver, std::string_view msgName, MsgCallback callback) {
    if (!callback || msgName.empty()) return;
    auto it = mMsgHandlerDict.find(msgName);
    if (it == mMsgHandlerDict.end()) it = mMsgHandlerDict.emplace(std::string(msgName), HandlerList{}).first;
    for (const auto& handler : it->second) {
        if (handler->Receiver() == receiver && handler->Callback() == callback) {
            engine::Log::Info(std::string(msgName) + "已经注册");
            return;
        }
    }
    it->second.push_back(std::make_shared<LogicMsgHandler>(receiver, std::move(callback)));
}

void MsgDispatcher::SendLogicMsg(IMsgSender* /*sender*/, std::string_view msgName, const MsgParams& paramsList) {
    if (msgName.empty()) return;
    auto it = mMsgHandlerDict.find(msgName);
    if (it == mMsgHandlerDict.end()) return;
    // A callback may register or remove handlers: walk a copy and skip the removed ones.
    HandlerList walk = it->second;
    // A handler registered during this send is not in the copy and is first called by the next
    // send.
    for (auto handler = walk.rbegin(); handler != walk.rend(); ++handler) {
        if ((*handler)->removed) continue;
        if (!(*handler)->Receiver()) {
            (*handler)->removed = true;
            continue;
        }
        (*handler)->Callback()(paramsList);
    }
    // Looked up again because a callback may have called Clear, which would leave the old iterator
    // dangling.
    it = mMsgHandlerDict.find(msgName);
    if (it != mMsgHandlerDict.end()) {
        std::erase_if(it->second, [](const auto& handler) { return handler->removed; });
    }
}

void MsgDispatcher::RemoveRegisterLogicMsg(IMsgReceiver* receiver, std::string_view msgName,
                                           const MsgCallback& callback) {
    if (msgName.empty() || !callback) return;
    auto it = mMsgHandlerDict.find(msgName);
    if (it == mMsgHandlerDict.end()) return;
    auto& list = it->second;
    for (auto handler = list.rbegin(); handler != list.rend(); ++handler) {
        if ((*handler)->Receiver() == receiver && (*handler)->Callback() == callback) {
            (*handler)->removed = true;
            // A reverse iterator's base lies one place after its element, so the next one's base
            // is the element itself.
            list.erase(std::next(handler).base());
            return;
        }
    }
}

// Handlers whose receiver is gone still count until a send sweeps them out.
int MsgDispatcher::CountHandlers(std::string_view msgName) {
    auto it = mMsgHandlerDict.find(msgName);
    return it == mMsgHandlerDict.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace WFramework
