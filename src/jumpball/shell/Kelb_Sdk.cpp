/*
 * Forwards the family's SDK calls to the platform bridge, or stands in for it when the bridge is
 * not compiled in. KELB_HAS_FRAME picks one of two bodies for the same functions at compile time,
 * so panels use one set of names in both builds. Without the bridge most calls only log a line,
 * and callbacks handed in are dropped.
 */
#include "jumpball/shell/Kelb_Sdk.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#if KELB_HAS_FRAME
#include "bridge/VyGame.h"
#include "shell/ClearData.h"
#include "shell/LimitTimeMgr.h"
#endif

namespace pa::jumpball::Sdk {

#if KELB_HAS_FRAME
using AndroidInvoke::VyGame;

bool IsAdReady() { return VyGame::IsAdReady(); }
void OpenAd(std::function<void(const std::string&)> answer, const engine::Referable* requester) {
    // The answer is called without a check, so callers must pass one that holds a function; an
    // empty std::function throws std::bad_function_call once the text arrives.
    VyGame::OpenAd([answer = std::move(answer)](const std::string& text) { answer(text); }, requester);
}
void ShowToast(const std::string& text) { VyGame::ShowToast(text); }
void OpenAdInters() { VyGame::OpenAdInters(); }
void OpenAdNativeInters() { VyGame::OpenAdNativeInters(); }
void OpenAdNativeBanner(int percentHeight) { VyGame::OpenAdNativeBanner(percentHeight); }
void CloseAdBanner() { VyGame::CloseAdBanner(); }
void OpenAdExpress(int top, int left, int width, int height) {
    VyGame::OpenAdExpress(top, left, width, height);
}
void ClostExpressAd() { VyGame::ClostExpressAd(); }
void DoExit(std::function<void(int, const std::string&)> success,
            std::function<void(int, const std::string&, int)> failure, const engine::Referable* requester) {
    VyGame::DoExit(std::move(success), std::move(failure), requester);
}
void ShowUserAgreement() { VyGame::ShowUserAgreement(); }
void ShowPrivacyPolicy() { VyGame::ShowPrivacyPolicy(); }
void JumpLeisureSubject() { VyGame::JumpLeisureSubject(); }
bool CheckVideoSkin(const std::string& window) {
    return LimitTimeMgr::Instance()->CheckVideoSkin(window);
}
void SetVideoSkinTime(const std::string& window) {
    LimitTimeMgr::Instance()->SetVideoSkinTime(window);
}
void SetVideoSkinDeadline(const std::string& window, const std::string& deadline) {
    LimitTimeMgr::Instance()->SetVideoSkinDeadline(window, deadline);
}
void LoadClearScene(const std::string& scene) { ClearData::LoadClearScene(scene); }
#else
// Until the platform bridge is part of the build every call takes its "no manager" path.
namespace {
// Builds one log line from the operation name: "IsAdReady" gives "VyGame __IsAdReady manager is
// null".
void NoManager(const char* operation) {
    engine::Log::Info(std::string("VyGame __") + operation + " manager is null");
}
}  // namespace
bool IsAdReady() {
    NoManager("IsAdReady");
    return false;
}
// The answer is discarded uncalled, so a caller must not rely on it to carry on in this build.
void OpenAd(std::function<void(const std::string&)>, const engine::Referable*) { NoManager("OpenAd"); }
void ShowToast(const std::string& text) { NoManager("ShowToast"); }
// The ad openers share one label, so the log does not tell which of them was called.
void OpenAdInters() { NoManager("OpenAd"); }
void OpenAdNativeInters() { NoManager("OpenAd"); }
void OpenAdNativeBanner(int) { NoManager("OpenAd"); }
void CloseAdBanner() { NoManager("CloseAdBanner"); }
void OpenAdExpress(int, int, int, int) { NoManager("OpenAd"); }
void ClostExpressAd() { NoManager("ClostNativeAd"); }
void DoExit(std::function<void(int, const std::string&)>,
            std::function<void(int, const std::string&, int)>, const engine::Referable*) {
    NoManager("DoExit");
}
void ShowUserAgreement() { NoManager("ShowUserAgreement"); }
void ShowPrivacyPolicy() { NoManager("ShowPrivacyPolicy"); }
void JumpLeisureSubject() { NoManager("JumpLeisureSubject"); }
// No lent skin counts as open here, and the two setters below store nothing.
bool CheckVideoSkin(const std::string&) { return false; }
void SetVideoSkinTime(const std::string&) {}
void SetVideoSkinDeadline(const std::string&, const std::string&) {}
// Loads the named scene directly, as ClearData belongs to the bridge build.
void LoadClearScene(const std::string& scene) { engine::Scenes::Load(scene); }
#endif

}  // namespace pa::jumpball::Sdk
