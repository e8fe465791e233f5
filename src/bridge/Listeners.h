#pragma once
// What the bridge hands the platform for an answer: plain listener objects holding the caller's
// actions, wrapped in adapters that implement the platform's listener interfaces. An adapter
// delivers its answer once, on the main thread, and never to a requester that has gone.

#include "bridge/Activity.h"

#include "engine/core/Ref.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace AndroidInvoke {

using StringAction = std::function<void(const std::string&)>;
using SuccessAction = std::function<void(int action, const std::string& json)>;
using FailureAction = std::function<void(int action, const std::string& json, int code)>;

class ICallAndroidListener {
public:
    virtual ~ICallAndroidListener() = default;
    virtual void CallBack(const std::string& parameter) = 0;
};

class IUserCenterApiListener {
public:
    virtual ~IUserCenterApiListener() = default;
    virtual void onSuccess(int action, const std::string& json) = 0;
    virtual void onFailed(int action, const std::string& json, int code) = 0;
};

class OpenAdListener final : public ICallAndroidListener {
public:
    explicit OpenAdListener(StringAction action) : callback(std::move(action)) {}
    void CallBack(const std::string& parameter) override {
        if (callback) callback(parameter);
    }
    StringAction callback;
};

class InvokeAndroidListener final : public ICallAndroidListener {
public:
    explicit InvokeAndroidListener(StringAction action) : callback(std::move(action)) {}
    void CallBack(const std::string& parameter) override {
        if (callback) callback(parameter);
    }
    StringAction callback;
};

class UserCenterApiListener final : public IUserCenterApiListener {
public:
    UserCenterApiListener(SuccessAction success, FailureAction failure)
        : onSuccessCallback(std::move(success)), onFailedCallback(std::move(failure)) {}
    void onSuccess(int action, const std::string& json) override {
        if (onSuccessCallback) onSuccessCallback(action, json);
    }
    void onFailed(int action, const std::string& json, int code) override {
        if (onFailedCallback) onFailedCallback(action, json, code);
    }
    SuccessAction onSuccessCallback;
    FailureAction onFailedCallback;
};

/// Who asked: an answer for a requester that has been destroyed is dropped.
class Requester {
public:
    Requester() = default;
    explicit Requester(const engine::Referable* owner);
    bool Alive() const;

private:
    std::weak_ptr<engine::LifeToken> m_owner;
    bool m_owned = false;
};

/// Runs `call` now when on the main thread, otherwise in the main thread's next frame.
void RunOnMainThread(std::function<void()> call);
/// Marks the calling thread as the main one (the bridge's start-up does this).
void SetMainThread();
bool IsMainThread();

/// The rewarded-video answer's adapter.
class ListenerAdapter final : public Java::RewardListener {
public:
    ListenerAdapter(std::shared_ptr<ICallAndroidListener> inner, StringAction action,
                    Requester requester = {});
    /// Delivers the first answer to `callback`; later ones are ignored.
    void CallBack(const std::string& parameter) override;
    bool Answered() const { return m_answered; }

    StringAction callback;
    std::shared_ptr<ICallAndroidListener> listener;

private:
    Requester m_requester;
    std::atomic<bool> m_answered = false;
};

/// The user-centre answer's adapter.
class LoginAdapter final : public Java::UserCenterApiListener {
public:
    LoginAdapter(std::shared_ptr<IUserCenterApiListener> inner, SuccessAction success,
                 FailureAction failure, Requester requester = {});
    void onSuccess(int action, const std::string& json) override;
    void onFailed(int action, const std::string& json, int code) override;
    bool Answered() const { return m_answered; }

    SuccessAction onSuccessCallback;
    FailureAction onFailedCallback;
    std::shared_ptr<IUserCenterApiListener> listener;

private:
    bool TakeAnswer();
    Requester m_requester;
    std::atomic<bool> m_answered = false;
};

}  // namespace AndroidInvoke
