/*
 * Runs the login as a chain of callbacks: a successful login starts the token and user-information
 * requests, and their JSON answers fill the fields of the same object. Requests go out through
 * VyGame's "__" twins, so without a bridge the chain ends at its first step, with no toast. Each
 * answer is checked in full before anything is stored. A reported failure shows a toast, and
 * nothing here retries.
 */
#include "bridge/VyUserManager.h"

#include "bridge/VyGame.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace AndroidInvoke {

namespace {
/// The answer as a JSON object, or nullopt when it is not one.
std::optional<nlohmann::json> ReadObject(const std::string& json) {
    // The last argument turns exceptions off: malformed text such as "{" yields a discarded value,
    // which fails is_object() just as the valid array "[1]" does.
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    return parsed;
}

/// Copies a field when the answer has it with the right kind; the record keeps its default
/// otherwise. A key of the wrong kind makes the whole answer unreadable.
template <class V>
bool Read(const nlohmann::json& object, const char* key, V& out) {
    auto found = object.find(key);
    // True means "no conflict", not "found": a missing or null key passes and leaves `out` alone.
    if (found == object.end() || found->is_null()) return true;
    if constexpr (std::is_same_v<V, int>) {
        // The text "7" and the number 7.5 are both refused; no conversion is tried.
        if (!found->is_number_integer()) return false;
    } else {
        if (!found->is_string()) return false;
    }
    out = found->get<V>();
    return true;
}
}  // namespace

void VyUserManager::__BeginLogin() {
    // The callbacks hold a raw `this` and name no requester, so this object must outlive the
    // answers.
    VyGame::__DoLogin([this](int action, const std::string& json) { __LoginSuccess(action, json); },
                      [this](int action, const std::string& json, int code) {
                          __LoginFailed(action, json, code);
                      });
}

void VyUserManager::__LoginSuccess(int action, const std::string& json) {
    // Both requests start without waiting for each other. Either answer may come first, because
    // the two handlers store different fields.
    __GetTokenAndSsoid();
    __GetUserInfo();
    engine::Log::Info("登录成功:");
}

void VyUserManager::__LoginFailed(int action, const std::string& json, int code) {
    VyGame::__ShowToast("LoginFailed");
}

void VyUserManager::__GetTokenAndSsoid() {
    VyGame::__DoGetTokenAndSsoid(
        [this](int action, const std::string& json) { __GetTokenAndSsoidSuccess(action, json); },
        [this](int action, const std::string& json, int code) {
            __GetTokenAndSsoidFailure(action, json, code);
        });
}

void VyUserManager::__GetTokenAndSsoidSuccess(int action, const std::string& json) {
    auto object = ReadObject(json);
    if (!object) return;
    // Read into a local record so that a bad answer changes nothing: {"token":"a","channel":"x"}
    // fails at channel and the old token stays.
    GetTokenSsoid record;
    if (!Read(*object, "token", record.token) || !Read(*object, "ssoid", record.ssoid) ||
        !Read(*object, "channel", record.channel) || !Read(*object, "adId", record.adId)) {
        return;
    }
    // Absent keys arrive here as defaults, so an answer without a channel sets it to 0.
    token = record.token;
    ssoid = record.ssoid;
    channel = record.channel;
    adId = record.adId;
}

void VyUserManager::__GetTokenAndSsoidFailure(int action, const std::string& json, int code) {
    VyGame::__ShowToast("Get Token Failure");
}

void VyUserManager::__GetUserInfo() {
    VyGame::__DoGetUserInfo(
        [this](int action, const std::string& json) { __GetUserInfoSuccess(action, json); },
        [this](int action, const std::string& json, int code) {
            __GetUserInfoFailure(action, json, code);
        });
}

void VyUserManager::__GetUserInfoSuccess(int action, const std::string& json) {
    auto object = ReadObject(json);
    if (!object) return;
    GetUserInfo record;
    if (!Read(*object, "ssoid", record.ssoid) || !Read(*object, "userName", record.userName) ||
        !Read(*object, "email", record.email) || !Read(*object, "mobile", record.mobile) ||
        !Read(*object, "channel", record.channel) || !Read(*object, "adId", record.adId)) {
        return;
    }
    // The other three keys are checked but not stored; ssoid, channel and adId keep the values of
    // the token answer.
    userName = record.userName;
    email = record.email;
    mobile = record.mobile;
}

void VyUserManager::__GetUserInfoFailure(int action, const std::string& json, int code) {
    VyGame::__ShowToast("Get UserInfo Failure");
}

}  // namespace AndroidInvoke
