/*
 * Passes SDK calls from the games to the bridge component held in the static `manager`. A public
 * method hands its arguments unchanged to its "__" twin, which looks the bridge up and calls the
 * method of the same name on it. Login started through BeginLogin takes another path: it goes to a
 * shared VyUserManager, which comes back through the "__" twins for its own requests. The facade
 * keeps no queue, so a call made before the bridge is set is not repeated later.
 */
#include "bridge/VyGame.h"

#include "bridge/AndroidManager.h"
#include "bridge/VyUserManager.h"

#include "engine/core/Log.h"

namespace AndroidInvoke {

namespace {
/// The registered bridge, or nullptr after logging the facade's line for `name`.
AndroidManager* Bridge(const char* name) {
    // The Ref is read afresh for each call, since it may have become empty after the bridge object
    // went away. Use the returned pointer within the call and do not store it.
    if (AndroidManager* bridge = VyGame::manager.Get()) return bridge;
    // Bridge("__Shock"), for example, logs "VyGame __Shock manager is null".
    engine::Log::Info(std::string("VyGame ") + name + " manager is null");
    return nullptr;
}
// Every advert request but the rewarded video's close shares one line.
constexpr const char* OpenAdName = "__OpenAd";
}  // namespace

// Not static itself, yet it writes the static `manager`: whichever VyGame object it is called on,
// all users of the facade see the new bridge, and a later call replaces the earlier one.
void VyGame::SetMono(AndroidManager* mono) {
    manager = engine::Ref<AndroidManager>(mono);
}

// The action is taken by value and moved down each layer, so it must not be used here after the
// call. The requester is passed on as a plain pointer.
void VyGame::OpenAd(StringAction action, const engine::Referable* requester) {
    __OpenAd(std::move(action), requester);
}
void VyGame::OpenAdBanner() {
    __OpenAdBanner();
}
void VyGame::OpenAdNativeBanner(int percentHeight) {
    __OpenAdNativeBanner(percentHeight);
}
void VyGame::CloseAdBanner() {
    __CloseAdBanner();
}
void VyGame::OpenAdInters() {
    __OpenAdInters();
}
void VyGame::OpenAdNativeInters() {
    __OpenAdNativeInters();
}
void VyGame::OpenAdSplash() {
    __OpenAdSplash();
}
// Four ints in a row: the order is top, left, width, height, and the compiler will not notice a
// swap. In thousandths of the screen, a top of 250 lies a quarter of the way down.
void VyGame::OpenAdExpress(int top, int left, int width, int height) {
    __OpenAdExpress(top, left, width, height);
}
void VyGame::OpenAdExpressV2(int top, int left, int width, int height) {
    __OpenAdExpressV2(top, left, width, height);
}
void VyGame::ClostExpressAd() {
    __ClostExpressAd();
}
void VyGame::ShowToast(const std::string& msg) {
    __ShowToast(msg);
}
// Both values keep the order time, size through the two layers of this facade; the platform's
// reversed order is not produced here.
void VyGame::Shock(int time, int size) {
    __Shock(time, size);
}
bool VyGame::IsAdReady() {
    return __IsAdReady();
}
void VyGame::DoLogin(SuccessAction s, FailureAction f, const engine::Referable* r) {
    __DoLogin(std::move(s), std::move(f), r);
}
void VyGame::DoGetTokenAndSsoid(SuccessAction s, FailureAction f, const engine::Referable* r) {
    __DoGetTokenAndSsoid(std::move(s), std::move(f), r);
}
void VyGame::DoGetUserInfo(SuccessAction s, FailureAction f, const engine::Referable* r) {
    __DoGetUserInfo(std::move(s), std::move(f), r);
}
void VyGame::DoExit(SuccessAction s, FailureAction f, const engine::Referable* r) {
    __DoExit(std::move(s), std::move(f), r);
}
void VyGame::JumpLeisureSubject() {
    __JumpLeisureSubject();
}
void VyGame::ShowPrivacyPolicy() {
    __ShowPrivacyPolicy();
}
void VyGame::ShowUserAgreement() {
    __ShowUserAgreement();
}
std::string VyGame::GetPlatformName() {
    return __GetPlatformName();
}
void VyGame::GameLevelEvent(const std::string& key, int status, int64_t duration,
                            const std::string& level) {
    __GameLevelEvent(key, status, duration, level);
}
void VyGame::OrdinaryEvent(const std::string& eventKey) {
    __OrdinaryEvent(eventKey);
}
int VyGame::GetBangHeight() {
    return __GetBangHeight();
}
void VyGame::BeginLogin() {
    __BeginLogin();
}

void VyGame::__OpenAd(StringAction action, const engine::Referable* requester) {
    // The action is moved out only when there is a bridge. Otherwise it is destroyed with the
    // parameter and the caller gets no answer, so code that waits for one must not depend on it
    // arriving.
    if (auto* bridge = Bridge(OpenAdName)) bridge->__OpenAd(std::move(action), requester);
}
void VyGame::__OpenAdBanner() {
    if (auto* bridge = Bridge(OpenAdName)) bridge->__OpenAdBanner();
}
void VyGame::__OpenAdNativeBanner(int percentHeight) {
    if (auto* bridge = Bridge(OpenAdName)) bridge->__OpenAdNativeBanner(percentHeight);
}
void VyGame::__CloseAdBanner() {
    if (auto* bridge = Bridge("__CloseAdBanner")) bridge->__CloseAdBanner();
}
void VyGame::__OpenAdInters() {
    if (auto* bridge = Bridge(OpenAdName)) bridge->__OpenAdInters();
}
void VyGame::__OpenAdNativeInters() {
    if (auto* bridge = Bridge(OpenAdName)) bridge->__OpenAdNativeInters();
}
void VyGame::__OpenAdSplash() {
    if (auto* bridge = Bridge(OpenAdName)) bridge->__OpenAdSplash();
}
void VyGame::__OpenAdExpress(int top, int left, int width, int height) {
    if (auto* bridge = Bridge(OpenAdName)) bridge->__OpenAdExpress(top, left, width, height);
}
void VyGame::__OpenAdExpressV2(int top, int left, int width, int height) {
    if (auto* bridge = Bridge(OpenAdName)) bridge->__OpenAdExpressV2(top, left, width, height);
}
void VyGame::__ClostExpressAd() {
    if (auto* bridge = Bridge("__ClostNativeAd")) bridge->__ClostExpressAd();
}
void VyGame::__ShowToast(const std::string& msg) {
    if (auto* bridge = Bridge("__ShowToast")) bridge->__ShowToast(msg);
}
void VyGame::__Shock(int time, int size) {
    if (auto* bridge = Bridge("__Shock")) bridge->__Shock(time, size);
}
bool VyGame::__IsAdReady() {
    auto* bridge = Bridge("__IsAdReady");
    // The null test comes first, so the bridge is not touched when absent. A false result
    // therefore means either no ready advert or no bridge.
    return bridge && bridge->__IsAdReady();
}
void VyGame::__DoLogin(SuccessAction s, FailureAction f, const engine::Referable* r) {
    // Without a bridge neither callback runs: a missing bridge is not reported as a failure.
    if (auto* bridge = Bridge("__DoLogin")) bridge->__DoLogin(std::move(s), std::move(f), r);
}
void VyGame::__DoGetTokenAndSsoid(SuccessAction s, FailureAction f, const engine::Referable* r) {
    if (auto* bridge = Bridge("__DoGetTokenAndSsoid"))
        bridge->__DoGetTokenAndSsoid(std::move(s), std::move(f), r);
}
void VyGame::__DoGetUserInfo(SuccessAction s, FailureAction f, const engine::Referable* r) {
    if (auto* bridge = Bridge("__DoGetUserInfo"))
        bridge->__DoGetUserInfo(std::move(s), std::move(f), r);
}
void VyGame::__DoExit(SuccessAction s, FailureAction f, const engine::Referable* r) {
    if (auto* bridge = Bridge("__DoExit")) bridge->__DoExit(std::move(s), std::move(f), r);
}
void VyGame::__JumpLeisureSubject() {
    if (auto* bridge = Bridge("__JumpLeisureSubject")) bridge->__JumpLeisureSubject();
}
void VyGame::__ShowPrivacyPolicy() {
    if (auto* bridge = Bridge("__ShowPrivacyPolicy")) bridge->__ShowPrivacyPolicy();
}
void VyGame::__ShowUserAgreement() {
    if (auto* bridge = Bridge("__ShowUserAgreement")) bridge->__ShowUserAgreement();
}
std::string VyGame::__GetPlatformName() {
    auto* bridge = Bridge("__GetPlatformName");
    // An empty string stands in for a missing bridge, so callers that compare platform names
    // simply find no match.
    return bridge ? bridge->__GetPlatformName() : std::string();
}
void VyGame::__GameLevelEvent(const std::string& key, int status, int64_t duration,
                              const std::string& level) {
    if (auto* bridge = Bridge("__GameLevelEvent"))
        bridge->__GameLevelEvent(key, status, duration, level);
}
void VyGame::__OrdinaryEvent(const std::string& eventKey) {
    if (auto* bridge = Bridge("__OrdinaryEvent")) bridge->__OrdinaryEvent(eventKey);
}
int VyGame::__GetBangHeight() {
    // Reads `manager` directly instead of through Bridge(), whose line would carry the "__"
    // prefix; this one logs the plain name GetBangHeight.
    if (AndroidManager* bridge = manager.Get()) return bridge->__GetBangHeight();
    engine::Log::Info("VyGame GetBangHeight manager is null");
    return 1;
}
void VyGame::__BeginLogin() {
    // Made once and kept in a static pointer, which holds the object alive while answers are
    // pending: its callbacks capture a raw `this`. Resetting the pointer in the middle of a login
    // would break them.
    if (!userManger) userManger = std::make_shared<VyUserManager>();
    // A repeated BeginLogin runs the whole sequence again on the same object, and earlier values
    // stay until new answers replace them.
    userManger->__BeginLogin();
}

}  // namespace AndroidInvoke
