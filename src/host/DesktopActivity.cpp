/*
 * Answers the game's Android-style activity calls on the desktop: ads, sign-in, exit, text pages
 * and event reports. Calls that need the player open a modal or banner on HostOverlay, and any
 * result comes from the modal's callbacks. Calls that need no player are answered on AnswerThread,
 * whose Post makes the caller wait until the listener has run. HostSettings, fixed at
 * construction, decides whether reward videos are available and whether login succeeds. Event
 * reports and vibration only reach the log.
 */
#include "host/DesktopActivity.h"

#include "host/HostOverlay.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <charconv>
#include <future>

namespace pa::host {

using AndroidInvoke::Java::RewardListener;
using AndroidInvoke::Java::UserCenterApiListener;

namespace {
// What the stand-in answers. Only "success" grants a reward.
constexpr const char* VideoWatched = "success";
constexpr const char* VideoClosed = "close";
constexpr const char* VideoNotReady = "no_fill";
constexpr int FailureCode = -1;
/// Seconds the splash stays.
constexpr float SplashSeconds = 1.5f;

constexpr const char* AgreementText =
    "欢迎来到口袋游乐场。\n\n"
    "这是一个在本机运行的游戏合集。游戏不需要账号，不联网，也不会把任何信息发送出这台电脑。\n\n"
    "你的进度、设置和同意记录只保存在本机的数据文件夹里，删除它即可清除全部记录。\n\n"
    "游戏中的广告只是标明“演示”的占位框，不会展示真实广告，也不会统计你的点击。";
constexpr const char* PrivacyText =
    "我们不收集个人信息：不读取通讯录、位置、设备标识，也没有任何统计或上报。\n\n"
    "登录、视频、横幅、插屏和原生广告都由本机的演示程序回答，没有数据离开这台电脑。\n\n"
    "保存在本机的只有游戏进度和设置。";
constexpr const char* MoreGamesText =
    "合集里的七款游戏都已在本机：吞噬洞洞、螺旋跳球、跑酷弹球、叠叠高、积木拼图、方块消除和大炮射击"
    "。\n\n"
    "这里没有在线商店，也不会打开网页。";

// Succeeds only if the whole text is one integer. "44" passes; "44px" fails because parsing stops
// before the end, and empty text, a leading plus or a value too big for int fail as well.
bool ParseInt(const std::string& text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}
}  // namespace

HostSettings HostSettings::From(const std::vector<std::pair<std::string, std::string>>& pairs) {
    HostSettings settings;
    // Pairs apply in order, so a repeated key takes its last accepted value: ads=ready followed by
    // ads=none ends with no ads. An unknown key or value is logged and the loop goes on.
    for (const auto& [key, value] : pairs) {
        if (key == "ads" && (value == "ready" || value == "none")) {
            settings.adsReady = value == "ready";
        } else if (key == "login" && (value == "ok" || value == "fail")) {
            settings.loginOk = value == "ok";
        } else if (key == "platform") {
            // Any text is accepted here, even an empty one, unlike the fixed choices for ads and
            // login.
            settings.platform = value;
        } else if (key == "notch" && ParseInt(value, settings.notch) && settings.notch >= 0) {
        } else {
            engine::Log::Warning(fmt::format(
                "--host {}={} is not understood (ads=ready|none, login=ok|fail, platform=NAME, "
                "notch=UNITS)",
                key, value));
        }
    }
    return settings;
}

// The thread starts inside the initializer and Run uses the lock, queue and condition variable at
// once, so those members must be declared before m_thread.
AnswerThread::AnswerThread() : m_thread([this](std::stop_token stop) { Run(stop); }) {}

// Stopping does not discard queued answers: Run leaves only when the queue is empty, so a caller
// waiting in Post is still released.
AnswerThread::~AnswerThread() {
    m_thread.request_stop();
    m_wake.notify_all();
}

// Blocks until the answer has run on the worker thread. Never call it from inside an answer: the
// worker would wait for work that only it can do.
void AnswerThread::Post(std::function<void()> answer) {
    // The promise is shared because std::function needs a copyable callable and a promise can only
    // be moved.
    auto handedOver = std::make_shared<std::promise<void>>();
    std::future<void> done = handedOver->get_future();
    {
        // The lock must be released before the wait below, or the worker could never take the
        // queue entry it is being waited for.
        std::lock_guard lock(m_lock);
        m_queue.push_back([answer = std::move(answer), handedOver] {
            answer();
            handedOver->set_value();
        });
    }
    m_wake.notify_one();
    done.wait();
}

void AnswerThread::Run(const std::stop_token& stop) {
    while (true) {
        std::function<void()> answer;
        {
            std::unique_lock lock(m_lock);
            // False comes back only when a stop was requested and the queue is empty; with entries
            // left it returns true even after a stop.
            if (!m_wake.wait(lock, stop, [this] { return !m_queue.empty(); })) return;
            answer = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Runs outside the lock, so other threads can queue answers while this one is busy.
        answer();
    }
}

DesktopActivity::DesktopActivity(HostSettings settings) : m_settings(std::move(settings)) {}

// With ads off, the listener has already been called, on the answer thread, by the time this
// returns. Otherwise the result waits for the modal: finishing reports "success", closing reports
// "close".
void DesktopActivity::ShowRewardVideoAd(std::shared_ptr<RewardListener> listener) {
    if (!m_settings.adsReady) {
        m_answers.Post([listener] { listener->CallBack(VideoNotReady); });
        return;
    }
    ModalSpec modal;
    modal.kind = ModalSpec::Kind::Video;
    modal.title = "激励视频";
    modal.mediaText = "演示视频 · 本机播放";
    modal.body = "这是本机的视频占位，不联网。看完可以领取游戏里的奖励，关闭则没有奖励。";
    modal.finishText = "看完领取";
    modal.closeText = "关闭";
    // Capturing the shared_ptr by value keeps the listener alive for as long as the modal holds
    // its callbacks.
    modal.onFinish = [listener] { listener->CallBack(VideoWatched); };
    modal.onClose = [listener] { listener->CallBack(VideoClosed); };
    HostOverlay::Get().OpenModal(std::move(modal));
}

void DesktopActivity::ShowBannerAd() {
    HostOverlay::Get().ShowBanner("广告位 · 横幅（本机演示）");
}

void DesktopActivity::ShowNativeBannerAd(int percentHeight) {
    HostOverlay::Get().ShowBanner("广告位 · 原生横幅（本机演示）");
}

void DesktopActivity::closeBannerAd() {
    // Existing may return null, and without an overlay there is no banner to hide.
    if (HostOverlay* overlay = HostOverlay::Existing()) overlay->HideBanner();
}

// The caller passes no listener, so the modal gets no callbacks and closing it reports nothing.
void DesktopActivity::ShowInterstitialAd() {
    ModalSpec modal;
    modal.kind = ModalSpec::Kind::Interstitial;
    modal.title = "插屏广告";
    modal.mediaText = "演示插屏 · 点空白处也能关闭";
    modal.body = "这里本该是一则插屏广告。本机只显示这个占位。";
    modal.closeText = "关闭";
    modal.closeOnBackdrop = true;
    HostOverlay::Get().OpenModal(std::move(modal));
}

void DesktopActivity::ShowNativeInterstitialAd() {
    ModalSpec modal;
    modal.kind = ModalSpec::Kind::Interstitial;
    modal.title = "原生插屏广告";
    modal.mediaText = "演示原生插屏 · 点空白处也能关闭";
    modal.body = "这里本该是一则原生插屏广告。本机只显示这个占位。";
    modal.closeText = "关闭";
    modal.closeOnBackdrop = true;
    HostOverlay::Get().OpenModal(std::move(modal));
}

void DesktopActivity::ShowSplashAd() {
    ModalSpec modal;
    modal.kind = ModalSpec::Kind::Splash;
    modal.title = "开屏广告";
    modal.mediaText = "演示开屏";
    modal.body = "片刻后自动关闭。";
    modal.closeText = "跳过";
    modal.closeOnBackdrop = true;
    // The splash goes away by itself after 1.5 seconds; the skip button or a click on the backdrop
    // ends it sooner.
    modal.autoCloseSeconds = SplashSeconds;
    HostOverlay::Get().OpenModal(std::move(modal));
}

void DesktopActivity::ShowNativeAd(int percentTop, int percentLeft, int percentWidth,
                                   int percentHeight) {
    HostOverlay::Get().ShowExpress(percentTop, percentLeft, percentWidth, percentHeight);
}

void DesktopActivity::ShowNativeAdV2(int percentTop, int percentLeft, int percentWidth,
                                     int percentHeight) {
    HostOverlay::Get().ShowExpress(percentTop, percentLeft, percentWidth, percentHeight);
}

void DesktopActivity::closeNativeAd() {
    if (HostOverlay* overlay = HostOverlay::Existing()) overlay->HideExpress();
}

void DesktopActivity::showToast(const std::string& msg) {
    HostOverlay::Get().ShowToast(msg);
}

void DesktopActivity::shock(int size, int time) {
    engine::Log::Info(fmt::format("host: vibrate strength {} for {} ms", size, time));
}

void DesktopActivity::doLogin(std::shared_ptr<UserCenterApiListener> listener) {
    // Copied to a local so that the queued lambda needs the flag alone and not this object.
    const bool ok = m_settings.loginOk;
    m_answers.Post([listener, ok] {
        if (ok)
            listener->onSuccess(0, R"({"code":0})");
        else
            listener->onFailed(0, R"({"code":-1,"msg":"offline"})", FailureCode);
    });
}

// Succeeds whatever the login setting says. The ssoid "local" matches the one doGetUserInfo
// returns, so keep the two in step.
void DesktopActivity::doGetTokenAndSsoid(std::shared_ptr<UserCenterApiListener> listener) {
    m_answers.Post([listener] {
        listener->onSuccess(0, R"({"token":"local","ssoid":"local","channel":0,"adId":""})");
    });
}

void DesktopActivity::doGetUserInfo(std::shared_ptr<UserCenterApiListener> listener) {
    m_answers.Post([listener] {
        listener->onSuccess(
            0, R"({"ssoid":"local","userName":"玩家","email":"","mobile":"","channel":0})");
    });
}

// Only reports the choice and does not end the program: confirming calls onSuccess, staying calls
// onFailed with -1. The listener has to act on it.
void DesktopActivity::doExit(std::shared_ptr<UserCenterApiListener> listener) {
    ModalSpec modal;
    modal.kind = ModalSpec::Kind::Dialog;
    modal.title = "退出游戏";
    modal.body = "确定要退出吗？进度已经保存在本机。";
    modal.finishText = "退出";
    modal.closeText = "再玩会";
    modal.finishIcon = "host/icons/exit";
    modal.closeIcon = "kit/icons/play";
    modal.onFinish = [listener] { listener->onSuccess(0, "{}"); };
    modal.onClose = [listener] { listener->onFailed(0, "{}", FailureCode); };
    HostOverlay::Get().OpenModal(std::move(modal));
}

// Shared by the three text pages below. It sets a back button but no finish text or callbacks, as
// there is no choice to report.
void DesktopActivity::ShowPage(const std::string& title, const std::string& body) {
    ModalSpec modal;
    modal.kind = ModalSpec::Kind::Page;
    modal.title = title;
    modal.body = body;
    modal.closeText = "返回";
    modal.closeIcon = "kit/icons/back";
    HostOverlay::Get().OpenModal(std::move(modal));
}

void DesktopActivity::jumpLeisureSubject() {
    ShowPage("更多游戏", MoreGamesText);
}
void DesktopActivity::showPrivacyPolicy() {
    ShowPage("隐私政策", PrivacyText);
}
void DesktopActivity::showUserAgreement() {
    ShowPage("用户协议", AgreementText);
}

// The duration is logged as milliseconds, so callers must pass it in that unit.
void DesktopActivity::gameLevelEvent(const std::string& gameLevelKey, int gameStaus,
                                     int64_t gameDuration, const std::string& userLevel) {
    engine::Log::Info(
        fmt::format("host: level event {} status {} after {} ms, level {} (kept local)",
                    gameLevelKey, gameStaus, gameDuration, userLevel));
}

void DesktopActivity::ordinaryEvent(const std::string& eventKey) {
    engine::Log::Info(fmt::format("host: event {} (kept local)", eventKey));
}

}  // namespace pa::host
