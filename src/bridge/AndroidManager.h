#pragma once
// The bridge object: kept across scene loads, renamed "AndroidManaager" (the name the platform
// addresses it by), it takes the platform activity, registers with VyGame and starts the login.
// Each public member calls its "__" twin, which calls the activity's method of the same request.

#include "bridge/Activity.h"
#include "bridge/Listeners.h"

#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace AndroidInvoke {

class AndroidManager final : public engine::Component {
public:
    /// The platform activity, or none off the phone.
    std::shared_ptr<Activity> AUM;

    static void Describe(engine::Fields<AndroidManager>& fields);

    /// A user-centre adapter holding both actions, one per request.
    static std::shared_ptr<LoginAdapter> LoginSctuet(SuccessAction success, FailureAction failure,
                                                     const engine::Referable* requester = nullptr);

    // Entry points the platform may message by object name; they only log.
    void AndroidToLudra();
    void AndroidToLudraParameter(const std::string& str);
    /// A second rewarded-video entry, as OpenAd.
    void InvokeAndroidCallBack(StringAction action, const engine::Referable* requester = nullptr);

    void OpenAd(StringAction action, const engine::Referable* requester = nullptr) {
        __OpenAd(std::move(action), requester);
    }
    void OpenAdBanner() { __OpenAdBanner(); }
    void OpenAdNativeBanner(int percentHeight) { __OpenAdNativeBanner(percentHeight); }
    void CloseAdBanner() { __CloseAdBanner(); }
    void OpenAdInters() { __OpenAdInters(); }
    void OpenAdNativeInters() { __OpenAdNativeInters(); }
    void OpenAdSplash() { __OpenAdSplash(); }
    void OpenAdExpress(int top, int left, int width, int height) {
        __OpenAdExpress(top, left, width, height);
    }
    void OpenAdExpressV2(int top, int left, int width, int height) {
        __OpenAdExpressV2(top, left, width, height);
    }
    void ClostExpressAd() { __ClostExpressAd(); }
    void ShowToast(const std::string& msg) { __ShowToast(msg); }
    void Shock(int time, int size) { __Shock(time, size); }
    bool IsAdReady() { return __IsAdReady(); }
    void DoLogin(SuccessAction s, FailureAction f, const engine::Referable* r = nullptr) {
        __DoLogin(std::move(s), std::move(f), r);
    }
    void DoGetTokenAndSsoid(SuccessAction s, FailureAction f,
                            const engine::Referable* r = nullptr) {
        __DoGetTokenAndSsoid(std::move(s), std::move(f), r);
    }
    void DoGetUserInfo(SuccessAction s, FailureAction f, const engine::Referable* r = nullptr) {
        __DoGetUserInfo(std::move(s), std::move(f), r);
    }
    void DoExit(SuccessAction s, FailureAction f, const engine::Referable* r = nullptr) {
        __DoExit(std::move(s), std::move(f), r);
    }
    void JumpLeisureSubject() { __JumpLeisureSubject(); }
    void ShowPrivacyPolicy() { __ShowPrivacyPolicy(); }
    void ShowUserAgreement() { __ShowUserAgreement(); }
    std::string GetPlatformName() { return __GetPlatformName(); }
    void GameLevelEvent(const std::string& key, int status, int64_t duration,
                        const std::string& level) {
        __GameLevelEvent(key, status, duration, level);
    }
    void OrdinaryEvent(const std::string& eventKey) { __OrdinaryEvent(eventKey); }
    int GetBangHeight() { return __GetBangHeight(); }

    // The "__" names are fixed: the platform side and some callers use them as they stand.
    // NOLINTBEGIN(bugprone-reserved-identifier)
    void __OpenAd(StringAction action, const engine::Referable* requester);
    void __OpenAdBanner();
    void __OpenAdNativeBanner(int percentHeight);
    void __CloseAdBanner();
    void __OpenAdInters();
    void __OpenAdNativeInters();
    void __OpenAdSplash();
    void __OpenAdExpress(int percentTop, int percentLeft, int percentWidth, int percentHeight);
    void __OpenAdExpressV2(int percentTop, int percentLeft, int percentWidth, int percentHeight);
    void __ClostExpressAd();
    void __ShowToast(const std::string& msg);
    void __Shock(int time, int size);
    bool __IsAdReady();
    void __DoLogin(SuccessAction success, FailureAction failure,
                   const engine::Referable* requester);
    void __DoGetTokenAndSsoid(SuccessAction success, FailureAction failure,
                              const engine::Referable* requester);
    void __DoGetUserInfo(SuccessAction success, FailureAction failure,
                         const engine::Referable* requester);
    void __DoExit(SuccessAction success, FailureAction failure, const engine::Referable* requester);
    void __JumpLeisureSubject();
    void __ShowPrivacyPolicy();
    void __ShowUserAgreement();
    std::string __GetPlatformName();
    void __GameLevelEvent(const std::string& gameLevelKey, int gameStaus, int64_t gameDuration,
                          const std::string& userLevel);
    void __OrdinaryEvent(const std::string& eventKey);
    int __GetBangHeight();
    // NOLINTEND(bugprone-reserved-identifier)

private:
    void OnStart() override;
    /// The activity, or none after logging that there is none.
    Activity* Aum();
};

}  // namespace AndroidInvoke
