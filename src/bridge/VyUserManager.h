#pragma once
// The login sequence started once by the bridge: log in, then fetch the token and the user
// information. What it learns stays in memory: it is never logged, shown or stored.

#include <string>

namespace AndroidInvoke {

/// The token answer.
struct GetTokenSsoid {
    std::string token;
    std::string ssoid;
    int channel = 0;
    std::string adId;
};

/// The user-information answer.
struct GetUserInfo {
    std::string ssoid;
    std::string userName;
    std::string email;
    std::string mobile;
    int channel = 0;
    std::string adId;
};

struct LoginJson {
    std::string data;
    int code = 0;
};

class VyUserManager {
public:
    std::string token;
    std::string ssoid;
    std::string adId;
    std::string userName;
    std::string email;
    std::string mobile;
    int channel = 0;

    // The "__" names are fixed: the platform side and some callers use them as they stand.
    // NOLINTBEGIN(bugprone-reserved-identifier)
    void BeginLogin() { __BeginLogin(); }
    void __BeginLogin();

    void __LoginSuccess(int action, const std::string& json);
    void __LoginFailed(int action, const std::string& json, int code);
    void __GetTokenAndSsoid();
    void __GetTokenAndSsoidSuccess(int action, const std::string& json);
    void __GetTokenAndSsoidFailure(int action, const std::string& json, int code);
    void __GetUserInfo();
    void __GetUserInfoSuccess(int action, const std::string& json);
    void __GetUserInfoFailure(int action, const std::string& json, int code);
    // NOLINTEND(bugprone-reserved-identifier)
};

}  // namespace AndroidInvoke
