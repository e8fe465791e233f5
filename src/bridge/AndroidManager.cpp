/*
 * Forwards the game's requests to the platform activity and keeps a single bridge component for
 * the run. OnStart decides which instance stays, takes the current activity into AUM and publishes
 * itself as VyGame::manager before the login begins. Requests then look the activity up through
 * Aum(); without one they log and do nothing, or return false or an empty string. Those that
 * expect an answer wrap the caller's actions in an adapter with a Requester, which ties delivery
 * to the life of the asking object.
 */
#include "bridge/AndroidManager.h"

#include "bridge/VyGame.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"

namespace AndroidInvoke {

void AndroidManager::Describe(engine::Fields<AndroidManager>& fields) {}

void AndroidManager::OnStart() {
    // Scenes opened on their own may carry a bridge too; the first one stays for the run.
    if (AndroidManager* live = VyGame::manager.Get(); live && live != this) {
        // The duplicate leaves before it touches its name, AUM or VyGame::manager, so the live
        // bridge stays the registered one.
        engine::Destroy(Object());
        return;
    }
    engine::KeepAcrossLoads(Object());
    // The platform addresses the bridge by this name.
    Object().SetName("AndroidManaager");
    // Read once, here: an activity passed to SetCurrentActivity later does not reach AUM by
    // itself, so it has to be installed before the bridge starts.
    AUM = CurrentActivity();
    VyGame::manager = engine::Ref<AndroidManager>(this);
    // Comes after AUM and VyGame::manager are set, so that a login going through them finds both.
    VyGame::__BeginLogin();
}

// The pointer is borrowed from AUM, so callers use it within the request and do not store it.
Activity* AndroidManager::Aum() {
    if (!AUM) engine::Log::Info("!!!AndroidManager AUM is null");
    return AUM.get();
}

// The actions are copied into the inner listener first and moved into the adapter last. The
// adapter answers through its own copies, so moving them in the first step would leave it with
// empty actions and the answer would be lost.
std::shared_ptr<LoginAdapter> AndroidManager::LoginSctuet(SuccessAction success,
                                                          FailureAction failure,
                                                          const engine::Referable* requester) {
    auto inner = std::make_shared<UserCenterApiListener>(success, failure);
    return std::make_shared<LoginAdapter>(std::move(inner), std::move(success), std::move(failure),
                                          Requester(requester));
}

void AndroidManager::AndroidToLudra() {
    engine::Log::Info("Invoke AndroidToLudra");
}

void AndroidManager::AndroidToLudraParameter(const std::string& str) {
    engine::Log::Info("Invoke AndroidToLudraParameter:" + str);
}

// With a null requester the answer counts as wanted for good, whatever has become of the caller.
void AndroidManager::InvokeAndroidCallBack(StringAction action,
                                           const engine::Referable* requester) {
    Activity* activity = Aum();
    if (!activity) return;
    auto inner = std::make_shared<InvokeAndroidListener>(action);
    activity->ShowRewardVideoAd(std::make_shared<ListenerAdapter>(
        std::move(inner), std::move(action), Requester(requester)));
}

// Differs from InvokeAndroidCallBack only in the type of the inner listener; the answer takes the
// same route through ListenerAdapter::CallBack.
void AndroidManager::__OpenAd(StringAction action, const engine::Referable* requester) {
    Activity* activity = Aum();
    if (!activity) return;
    auto inner = std::make_shared<OpenAdListener>(action);
    activity->ShowRewardVideoAd(std::make_shared<ListenerAdapter>(
        std::move(inner), std::move(action), Requester(requester)));
}

void AndroidManager::__OpenAdBanner() {
    if (Activity* activity = Aum()) activity->ShowBannerAd();
}
void AndroidManager::__OpenAdNativeBanner(int percentHeight) {
    if (Activity* activity = Aum()) activity->ShowNativeBannerAd(percentHeight);
}
void AndroidManager::__CloseAdBanner() {
    if (Activity* activity = Aum()) activity->closeBannerAd();
}
void AndroidManager::__OpenAdInters() {
    if (Activity* activity = Aum()) activity->ShowInterstitialAd();
}
void AndroidManager::__OpenAdNativeInters() {
    if (Activity* activity = Aum()) activity->ShowNativeInterstitialAd();
}
void AndroidManager::__OpenAdSplash() {
    if (Activity* activity = Aum()) activity->ShowSplashAd();
}
// Top comes before left, as in the fields of ExpressAdRect. All four are plain ints, so swapped
// arguments would still compile.
void AndroidManager::__OpenAdExpress(int top, int left, int width, int height) {
    if (Activity* activity = Aum()) activity->ShowNativeAd(top, left, width, height);
}
void AndroidManager::__OpenAdExpressV2(int top, int left, int width, int height) {
    if (Activity* activity = Aum()) activity->ShowNativeAdV2(top, left, width, height);
}
void AndroidManager::__ClostExpressAd() {
    if (Activity* activity = Aum()) activity->closeNativeAd();
}
void AndroidManager::__ShowToast(const std::string& msg) {
    if (Activity* activity = Aum()) activity->showToast(msg);
}
// The order turns round here: __Shock(200, 50) calls shock(50, 200).
void AndroidManager::__Shock(int time, int size) {
    // The platform takes size first.
    if (Activity* activity = Aum()) activity->shock(size, time);
}
// False also stands for a missing activity, so the caller cannot tell that from an ad that is not
// ready.
bool AndroidManager::__IsAdReady() {
    Activity* activity = Aum();
    return activity && activity->isReady();
}
// Without an activity no adapter is made and the actions are dropped: neither success nor failure
// is called. The other user-centre requests behave the same way.
void AndroidManager::__DoLogin(SuccessAction s, FailureAction f, const engine::Referable* r) {
    if (Activity* activity = Aum()) activity->doLogin(LoginSctuet(std::move(s), std::move(f), r));
}
void AndroidManager::__DoGetTokenAndSsoid(SuccessAction s, FailureAction f,
                                          const engine::Referable* r) {
    if (Activity* activity = Aum())
        activity->doGetTokenAndSsoid(LoginSctuet(std::move(s), std::move(f), r));
}
void AndroidManager::__DoGetUserInfo(SuccessAction s, FailureAction f, const engine::Referable* r) {
    if (Activity* activity = Aum())
        activity->doGetUserInfo(LoginSctuet(std::move(s), std::move(f), r));
}
void AndroidManager::__DoExit(SuccessAction s, FailureAction f, const engine::Referable* r) {
    if (Activity* activity = Aum()) activity->doExit(LoginSctuet(std::move(s), std::move(f), r));
}
void AndroidManager::__JumpLeisureSubject() {
    if (Activity* activity = Aum()) activity->jumpLeisureSubject();
}
void AndroidManager::__ShowPrivacyPolicy() {
    if (Activity* activity = Aum()) activity->showPrivacyPolicy();
}
void AndroidManager::__ShowUserAgreement() {
    if (Activity* activity = Aum()) activity->showUserAgreement();
}
std::string AndroidManager::__GetPlatformName() {
    Activity* activity = Aum();
    return activity ? activity->queryPlatform() : std::string();
}
void AndroidManager::__GameLevelEvent(const std::string& key, int status, int64_t duration,
                                      const std::string& level) {
    if (Activity* activity = Aum()) activity->gameLevelEvent(key, status, duration, level);
}
void AndroidManager::__OrdinaryEvent(const std::string& eventKey) {
    if (Activity* activity = Aum()) activity->ordinaryEvent(eventKey);
}
// Tests AUM directly so that the log names this request; the height is then 0, as on a screen
// without a notch.
int AndroidManager::__GetBangHeight() {
    if (!AUM) {
        engine::Log::Info("!!!BangHeight AUM is null");
        return 0;
    }
    return AUM->obtainBangsHeight();
}

}  // namespace AndroidInvoke
