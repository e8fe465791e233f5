#pragma once
// The desktop's stand-in for the phone SDK. Nothing leaves the machine: adverts are labelled
// placeholders, the video is a placeholder that the player finishes or closes, login answers
// from a local worker thread, and the pages say so. Settings come from --host KEY=VALUE.

#include "bridge/Activity.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace pa::host {

struct HostSettings {
    bool adsReady = true;              ///< ads=ready|none
    bool loginOk = true;               ///< login=ok|fail
    std::string platform = "desktop";  ///< platform=NAME, what queryPlatform answers.
    int notch = 0;                     ///< notch=UNITS, the notch height.

    /// Reads KEY=VALUE pairs; an unknown key or value is reported and ignored.
    static HostSettings From(const std::vector<std::pair<std::string, std::string>>& pairs);
};

/// Answers on a thread of its own, as the phone's SDK does. Post waits until the answer has been
/// handed over, so the main thread sees it in the next frame and a run stays repeatable.
class AnswerThread {
public:
    AnswerThread();
    ~AnswerThread();
    void Post(std::function<void()> answer);

private:
    void Run(const std::stop_token& stop);
    std::mutex m_lock;
    std::condition_variable_any m_wake;
    std::deque<std::function<void()>> m_queue;
    std::jthread m_thread;
};

class DesktopActivity final : public AndroidInvoke::Activity {
public:
    explicit DesktopActivity(HostSettings settings);

    const HostSettings& Settings() const { return m_settings; }

    void ShowRewardVideoAd(std::shared_ptr<AndroidInvoke::Java::RewardListener> listener) override;
    void ShowBannerAd() override;
    void ShowNativeBannerAd(int percentHeight) override;
    void closeBannerAd() override;
    void ShowInterstitialAd() override;
    void ShowNativeInterstitialAd() override;
    void ShowSplashAd() override;
    void ShowNativeAd(int percentTop, int percentLeft, int percentWidth,
                      int percentHeight) override;
    void ShowNativeAdV2(int percentTop, int percentLeft, int percentWidth,
                        int percentHeight) override;
    void closeNativeAd() override;
    void showToast(const std::string& msg) override;
    void shock(int size, int time) override;
    bool isReady() override { return m_settings.adsReady; }
    void doLogin(std::shared_ptr<AndroidInvoke::Java::UserCenterApiListener> listener) override;
    void doGetTokenAndSsoid(
        std::shared_ptr<AndroidInvoke::Java::UserCenterApiListener> listener) override;
    void doGetUserInfo(
        std::shared_ptr<AndroidInvoke::Java::UserCenterApiListener> listener) override;
    void doExit(std::shared_ptr<AndroidInvoke::Java::UserCenterApiListener> listener) override;
    void jumpLeisureSubject() override;
    void showPrivacyPolicy() override;
    void showUserAgreement() override;
    std::string queryPlatform() override { return m_settings.platform; }
    void gameLevelEvent(const std::string& gameLevelKey, int gameStaus, int64_t gameDuration,
                        const std::string& userLevel) override;
    void ordinaryEvent(const std::string& eventKey) override;
    int obtainBangsHeight() override { return m_settings.notch; }

private:
    void ShowPage(const std::string& title, const std::string& body);
    HostSettings m_settings;
    AnswerThread m_answers;
};

}  // namespace pa::host
