#pragma once
// The SDK calls and one-hour skin clocks the family uses, in one place, so that every panel
// calls the platform the same way.

#include <functional>
#include <string>

namespace engine {
class Referable;
}

namespace pa::jumpball::Sdk {

/// The text a rewarded video answers when the reward is earned.
inline constexpr const char* kVideoSuccess = "success";
inline constexpr const char* kNoVideoToast = "暂无视频广告，请稍后再试";

bool IsAdReady();
/// The answer is dropped when `requester` has been destroyed by the time it arrives.
void OpenAd(std::function<void(const std::string&)> answer, const engine::Referable* requester = nullptr);
void ShowToast(const std::string& text);
void OpenAdInters();
void OpenAdNativeInters();
void OpenAdNativeBanner(int percentHeight);
void CloseAdBanner();
void OpenAdExpress(int top, int left, int width, int height);
void ClostExpressAd();
void DoExit(std::function<void(int, const std::string&)> success,
            std::function<void(int, const std::string&, int)> failure,
            const engine::Referable* requester = nullptr);
void ShowUserAgreement();
void ShowPrivacyPolicy();
void JumpLeisureSubject();

/// One-hour windows of lent skins.
bool CheckVideoSkin(const std::string& window);
void SetVideoSkinTime(const std::string& window);
void SetVideoSkinDeadline(const std::string& window, const std::string& deadline);

/// Back to the collection's hub through the go-between scene.
void LoadClearScene(const std::string& scene);

}  // namespace pa::jumpball::Sdk
