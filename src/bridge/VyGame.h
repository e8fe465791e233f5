#pragma once
// The SDK facade every game calls: adverts, toasts, vibration, login, the exit dialog, the
// agreement, privacy and more-games pages, the platform name, the notch height and analytics.
// Each call forwards to the bridge component once it has registered; before that it logs one
// line and returns a neutral value (false, "" or a notch of 1) without running any action.
//
// Actions that take an answer may name their requester: an answer that arrives after the
// requester was destroyed is dropped. Answers always reach actions on the main thread.

#include "bridge/Listeners.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace AndroidInvoke {

class AndroidManager;
class VyUserManager;

class VyGame {
public:
    VyGame() = default;

    /// The registered bridge; none before it starts or once its object is gone.
    static inline engine::Ref<AndroidManager> manager;
    /// The login handler, made on the first BeginLogin.
    static inline std::shared_ptr<VyUserManager> userManger;

    void SetMono(AndroidManager* mono);

    // Rewarded video: the answer text reaches `action` once; only "success" grants the reward.
    static void OpenAd(StringAction action, const engine::Referable* requester = nullptr);
    static void OpenAdBanner();
    /// Every caller passes 100.
    static void OpenAdNativeBanner(int percentHeight);
    static void CloseAdBanner();
    static void OpenAdInters();
    static void OpenAdNativeInters();
    static void OpenAdSplash();
    /// A native ad over a rectangle in thousandths of the screen (see ExpressAdRect.h).
    static void OpenAdExpress(int percentTop, int percentLeft, int percentWidth, int percentHeight);
    static void OpenAdExpressV2(int percentTop, int percentLeft, int percentWidth,
                                int percentHeight);
    static void ClostExpressAd();
    static void ShowToast(const std::string& msg);
    /// Vibrates; the platform takes the two values in the other order.
    static void Shock(int time, int size);
    static bool IsAdReady();
    static void DoLogin(SuccessAction success, FailureAction failure,
                        const engine::Referable* requester = nullptr);
    static void DoGetTokenAndSsoid(SuccessAction success, FailureAction failure,
                                   const engine::Referable* requester = nullptr);
    static void DoGetUserInfo(SuccessAction success, FailureAction failure,
                              const engine::Referable* requester = nullptr);
    /// The exit dialog: success means quit, failure shows "退出失败" in the games.
    static void DoExit(SuccessAction success, FailureAction failure,
                       const engine::Referable* requester = nullptr);
    static void JumpLeisureSubject();
    static void ShowPrivacyPolicy();
    static void ShowUserAgreement();
    static std::string GetPlatformName();
    static void GameLevelEvent(const std::string& gameLevelKey, int gameStaus, int64_t gameDuration,
                               const std::string& userLevel);
    static void OrdinaryEvent(const std::string& eventKey);
    /// The notch height: 1 without a bridge, 0 without an activity.
    static int GetBangHeight();
    /// Logs in, then fetches the token and the user information.
    static void BeginLogin();

    // The "__" names are fixed: the platform side and some callers use them as they stand.
    // NOLINTBEGIN(bugprone-reserved-identifier)
    // The twins that do the work; some callers use them directly.
    static void __OpenAd(StringAction action, const engine::Referable* requester = nullptr);
    static void __OpenAdBanner();
    static void __OpenAdNativeBanner(int percentHeight);
    static void __CloseAdBanner();
    static void __OpenAdInters();
    static void __OpenAdNativeInters();
    static void __OpenAdSplash();
    static void __OpenAdExpress(int percentTop, int percentLeft, int percentWidth,
                                int percentHeight);
    static void __OpenAdExpressV2(int percentTop, int percentLeft, int percentWidth,
                                  int percentHeight);
    static void __ClostExpressAd();
    static void __ShowToast(const std::string& msg);
    static void __Shock(int time, int size);
    static bool __IsAdReady();
    static void __DoLogin(SuccessAction success, FailureAction failure,
                          const engine::Referable* requester = nullptr);
    static void __DoGetTokenAndSsoid(SuccessAction success, FailureAction failure,
                                     const engine::Referable* requester = nullptr);
    static void __DoGetUserInfo(SuccessAction success, FailureAction failure,
                                const engine::Referable* requester = nullptr);
    static void __DoExit(SuccessAction success, FailureAction failure,
                         const engine::Referable* requester = nullptr);
    static void __JumpLeisureSubject();
    static void __ShowPrivacyPolicy();
    static void __ShowUserAgreement();
    static std::string __GetPlatformName();
    static void __GameLevelEvent(const std::string& gameLevelKey, int gameStaus,
                                 int64_t gameDuration, const std::string& userLevel);
    static void __OrdinaryEvent(const std::string& eventKey);
    static int __GetBangHeight();
    static void __BeginLogin();
    // NOLINTEND(bugprone-reserved-identifier)
};

}  // namespace AndroidInvoke
