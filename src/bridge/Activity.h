#pragma once
// The platform activity that the bridge calls: one method per SDK request, with the platform's
// own method names, argument orders and results. The phone build would forward these to Java;
// the desktop installs its stand-in (src/host). Answers come back through the two listener
// interfaces, possibly on another thread.

#include <cstdint>
#include <memory>
#include <string>

namespace AndroidInvoke {

namespace Java {
/// The platform's rewarded-video listener.
class RewardListener {
public:
    static constexpr const char* InterfaceName = "com.qorvi.ludraplayer.listen.RewardListener";
    virtual ~RewardListener() = default;
    virtual void CallBack(const std::string& parameter) = 0;
};

/// The platform's user-centre listener (login, token, user information, exit).
class UserCenterApiListener {
public:
    static constexpr const char* InterfaceName =
        "com.qorvi.ludraplayer.listen.UserCenterApiListener";
    virtual ~UserCenterApiListener() = default;
    virtual void onSuccess(int action, const std::string& json) = 0;
    virtual void onFailed(int action, const std::string& json, int code) = 0;
};
}  // namespace Java

class Activity {
public:
    virtual ~Activity() = default;

    virtual void ShowRewardVideoAd(std::shared_ptr<Java::RewardListener> listener) = 0;
    virtual void ShowBannerAd() = 0;
    virtual void ShowNativeBannerAd(int percentHeight) = 0;
    virtual void closeBannerAd() = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowNativeInterstitialAd() = 0;
    virtual void ShowSplashAd() = 0;
    /// A native ad in a rectangle given in thousandths of the screen, from the top left.
    virtual void ShowNativeAd(int percentTop, int percentLeft, int percentWidth,
                              int percentHeight) = 0;
    virtual void ShowNativeAdV2(int percentTop, int percentLeft, int percentWidth,
                                int percentHeight) = 0;
    virtual void closeNativeAd() = 0;
    virtual void showToast(const std::string& msg) = 0;
    virtual void shock(int size, int time) = 0;
    virtual bool isReady() = 0;
    virtual void doLogin(std::shared_ptr<Java::UserCenterApiListener> listener) = 0;
    virtual void doGetTokenAndSsoid(std::shared_ptr<Java::UserCenterApiListener> listener) = 0;
    virtual void doGetUserInfo(std::shared_ptr<Java::UserCenterApiListener> listener) = 0;
    virtual void doExit(std::shared_ptr<Java::UserCenterApiListener> listener) = 0;
    virtual void jumpLeisureSubject() = 0;
    virtual void showPrivacyPolicy() = 0;
    virtual void showUserAgreement() = 0;
    virtual std::string queryPlatform() = 0;
    virtual void gameLevelEvent(const std::string& gameLevelKey, int gameStaus,
                                int64_t gameDuration, const std::string& userLevel) = 0;
    virtual void ordinaryEvent(const std::string& eventKey) = 0;
    /// The notch height in screen units.
    virtual int obtainBangsHeight() = 0;
};

/// The activity the platform runs the app in; none until one is installed (the bridge reads it
/// when it starts).
std::shared_ptr<Activity> CurrentActivity();
void SetCurrentActivity(std::shared_ptr<Activity> activity);

}  // namespace AndroidInvoke
