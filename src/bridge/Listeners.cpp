/*
 * Brings platform answers to the main thread, dropping repeats and those whose requester has gone.
 * An adapter claims the answer with an atomic flag, then passes on a call holding copies of the
 * action, requester and payload, so the call needs nothing from the adapter when it runs.
 */
#include "bridge/Listeners.h"

#include "engine/core/Engine.h"

#include <atomic>
#include <thread>

namespace AndroidInvoke {

namespace {
std::atomic<std::thread::id>& MainThread() {
    // Until SetMainThread is called, the first thread to get here counts as the main one.
    static std::atomic<std::thread::id> id{std::this_thread::get_id()};
    return id;
}
}  // namespace

void SetMainThread() {
    MainThread() = std::this_thread::get_id();
}

bool IsMainThread() {
    return MainThread().load() == std::this_thread::get_id();
}

void RunOnMainThread(std::function<void()> call) {
    if (IsMainThread()) {
        call();
        return;
    }
    engine::PostToMainThread(std::move(call));
}

Requester::Requester(const engine::Referable* owner) {
    if (!owner) return;
    m_owner = owner->Life();
    m_owned = true;
}

bool Requester::Alive() const {
    // Tells a request made without an owner, which never expires, from one whose owner's token has
    // gone.
    if (!m_owned) return true;
    auto life = m_owner.lock();
    return life && life->alive;
}

ListenerAdapter::ListenerAdapter(std::shared_ptr<ICallAndroidListener> inner, StringAction action,
                                 Requester requester)
    : callback(std::move(action)), listener(std::move(inner)), m_requester(std::move(requester)) {}

void ListenerAdapter::CallBack(const std::string& parameter) {
    if (m_answered.exchange(true)) return;
    // The platform may answer on its own thread; game state belongs to the main one.
    RunOnMainThread([action = callback, requester = m_requester, parameter] {
        // Tested as the call runs, since the requester may be destroyed between the answer and the
        // next frame.
        if (action && requester.Alive()) action(parameter);
    });
}

LoginAdapter::LoginAdapter(std::shared_ptr<IUserCenterApiListener> inner, SuccessAction success,
                           FailureAction failure, Requester requester)
    : onSuccessCallback(std::move(success)),
      onFailedCallback(std::move(failure)),
      listener(std::move(inner)),
      m_requester(std::move(requester)) {}

bool LoginAdapter::TakeAnswer() {
    // exchange returns the old value, so only the first answer gets true, be it success or
    // failure, even if two threads answer at once.
    return !m_answered.exchange(true);
}

void LoginAdapter::onSuccess(int action, const std::string& json) {
    if (!TakeAnswer()) return;
    RunOnMainThread([call = onSuccessCallback, requester = m_requester, action, json] {
        if (call && requester.Alive()) call(action, json);
    });
}

void LoginAdapter::onFailed(int action, const std::string& json, int code) {
    if (!TakeAnswer()) return;
    RunOnMainThread([call = onFailedCallback, requester = m_requester, action, json, code] {
        if (call && requester.Alive()) call(action, json, code);
    });
}

}  // namespace AndroidInvoke
