// The SDK facade: neutral answers before the bridge registers or without an activity, calls in
// the platform's own argument order, and answers that reach the main thread once and never a
// requester that has gone.

#include "bridge/AndroidManager.h"
#include "bridge/ExpressAdRect.h"
#include "bridge/Register.h"
#include "bridge/VyGame.h"
#include "bridge/VyUserManager.h"

#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace AndroidInvoke;

/// Records every call and keeps the listeners so a test can answer as the platform would.
class RecordingActivity final : public Activity {
public:
    // One entry for a recorded call, in call order, with its arguments appended after spaces.
    // Tests compare these strings whole, so changing a format here means changing the expected
    // lists. doExit and the plain queries leave no entry.
    std::vector<std::string> calls;
    // Holds the latest listener; another ShowRewardVideoAd call replaces it. Empty until the first
    // one, so a test must open an advert before answering through it.
    std::shared_ptr<Java::RewardListener> video;
    // Kept in request order: after a successful login index 0 is the token request and index 1 the
    // user info request. doExit adds to the same list, so an exit in between would shift the
    // indexes.
    std::vector<std::shared_ptr<Java::UserCenterApiListener>> users;
    // Set it before StartBridge, because the login is requested while the bridge scene starts.
    bool loginOk = true;

    // The listener is kept and not answered, which leaves the test to choose when, how often and
    // from which thread the answer comes.
    void ShowRewardVideoAd(std::shared_ptr<Java::RewardListener> listener) override {
        calls.push_back("ShowRewardVideoAd");
        video = std::move(listener);
    }
    void ShowBannerAd() override { calls.push_back("ShowBannerAd"); }
    void ShowNativeBannerAd(int h) override {
        calls.push_back("ShowNativeBannerAd " + std::to_string(h));
    }
    void closeBannerAd() override { calls.push_back("closeBannerAd"); }
    void ShowInterstitialAd() override { calls.push_back("ShowInterstitialAd"); }
    void ShowNativeInterstitialAd() override { calls.push_back("ShowNativeInterstitialAd"); }
    void ShowSplashAd() override { calls.push_back("ShowSplashAd"); }
    // The four numbers are written in the order they arrive, so a facade that swapped two of them
    // would produce a different string.
    void ShowNativeAd(int t, int l, int w, int h) override {
        calls.push_back("ShowNativeAd " + std::to_string(t) + " " + std::to_string(l) + " " +
                        std::to_string(w) + " " + std::to_string(h));
    }
    void ShowNativeAdV2(int, int, int, int) override { calls.push_back("ShowNativeAdV2"); }
    void closeNativeAd() override { calls.push_back("closeNativeAd"); }
    void showToast(const std::string& msg) override { calls.push_back("showToast " + msg); }
    void shock(int size, int time) override {
        calls.push_back("shock " + std::to_string(size) + " " + std::to_string(time));
    }
    bool isReady() override { return true; }
    // Answers inside the call, before doLogin returns, unlike the requests below, whose listeners
    // wait for the test. That is why the follow-up requests are already recorded when StartBridge
    // is done.
    void doLogin(std::shared_ptr<Java::UserCenterApiListener> l) override {
        calls.push_back("doLogin");
        if (loginOk)
            l->onSuccess(0, "{}");
        else
            l->onFailed(0, "{}", 7);
    }
    void doGetTokenAndSsoid(std::shared_ptr<Java::UserCenterApiListener> l) override {
        calls.push_back("doGetTokenAndSsoid");
        users.push_back(std::move(l));
    }
    void doGetUserInfo(std::shared_ptr<Java::UserCenterApiListener> l) override {
        calls.push_back("doGetUserInfo");
        users.push_back(std::move(l));
    }
    // Keeps the listener but adds nothing to calls, so an exit does not show up in a comparison of
    // that list.
    void doExit(std::shared_ptr<Java::UserCenterApiListener> l) override {
        users.push_back(std::move(l));
    }
    void jumpLeisureSubject() override { calls.push_back("jumpLeisureSubject"); }
    void showPrivacyPolicy() override { calls.push_back("showPrivacyPolicy"); }
    void showUserAgreement() override { calls.push_back("showUserAgreement"); }
    std::string queryPlatform() override { return "vaxoAd"; }
    void gameLevelEvent(const std::string&, int, int64_t, const std::string&) override {}
    void ordinaryEvent(const std::string&) override {}
    // 88 differs from both neutral answers, 1 without a bridge and 0 without an activity, so a
    // test can tell that the value came from here.
    int obtainBangsHeight() override { return 88; }
};

class BridgeTest : public pa::test::EngineFixture {
protected:
    // Register runs before StartBridge loads a scene that names the AndroidManager component. The
    // sink goes in before the engine starts, so start-up lines are captured too.
    void SetUp() override {
        EngineFixture::SetUp();
        pa::bridge::Register();
        // The sink captures this, so it has to be removed before the fixture dies. Lines arrive as
        // views, and emplace_back stores a string of its own.
        m_sink = engine::Log::AddSink(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // The activity and VyGame::userManger are reached without an instance and would carry over
    // into the next test, so they are cleared here. The sink goes first, so the later teardown
    // steps no longer write into lines.
    void TearDown() override {
        engine::Log::RemoveSink(m_sink);
        SetCurrentActivity(nullptr);
        VyGame::userManger.reset();
        EngineFixture::TearDown();
    }
    /// Starts the engine with a bridge object that takes `activity`.
    void StartBridge(std::shared_ptr<Activity> installed) {
        // The activity must be in place before StartEngine, since the bridge asks it to log in as
        // the scene starts. A nullptr gives a bridge with no platform behind it.
        SetCurrentActivity(std::move(installed));
        WriteAsset("scenes/Bridge.yaml",
                   "objects:\n  - name: AndroidManager\n    tag: vygame\n    components:\n      - "
                   "{type: AndroidManager}\n");
        // An empty scene: an object still found after loading it must have survived the change.
        WriteAsset("scenes/Next.yaml", "objects: []\n");
        StartEngine("Bridge");
        Frames(1);
    }
    // Compares the whole line, not a part of it, so the "!!!" and "VyGame" prefixes belong to the
    // expectation.
    bool Logged(const std::string& text) const {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    std::vector<std::string> lines;

private:
    int m_sink = 0;
};

// No scene with an AndroidManager is loaded, so the facade has no manager to forward to. The
// height is 1 here and 0 in the next test, which tells the two neutral paths apart. The log text
// for ClostExpressAd says __ClostNativeAd.
TEST_F(BridgeTest, WithoutABridgeEveryCallIsNeutral) {
    StartEngine();
    bool answered = false;
    EXPECT_FALSE(VyGame::IsAdReady());
    EXPECT_EQ(VyGame::GetPlatformName(), "");
    EXPECT_EQ(VyGame::GetBangHeight(), 1);
    VyGame::OpenAd([&answered](const std::string&) { answered = true; });
    VyGame::ShowToast("hi");
    VyGame::ClostExpressAd();
    // A delivered answer takes one frame, so two frames are enough for a wrongly queued one to
    // show up.
    Frames(2);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(Logged("VyGame __OpenAd manager is null"));
    EXPECT_TRUE(Logged("VyGame __ShowToast manager is null"));
    EXPECT_TRUE(Logged("VyGame __ClostNativeAd manager is null"));
    EXPECT_TRUE(Logged("VyGame GetBangHeight manager is null"));
}

// Here the manager exists but has no activity, so the messages come from the bridge and carry the
// "!!!" prefix.
TEST_F(BridgeTest, ABridgeWithoutAnActivityLogsAndAnswersNeutrally) {
    StartBridge(nullptr);
    EXPECT_EQ(VyGame::GetBangHeight(), 0);
    EXPECT_TRUE(Logged("!!!BangHeight AUM is null"));
    EXPECT_FALSE(VyGame::IsAdReady());
    EXPECT_TRUE(Logged("!!!AndroidManager AUM is null"));
}

TEST_F(BridgeTest, TheBridgeRenamesItselfSurvivesLoadsAndLogsIn) {
    auto activity = std::make_shared<RecordingActivity>();
    StartBridge(activity);
    engine::Scenes::Load("Next");
    Frames(1);
    // The scene file calls the object AndroidManager; it is found here under the spelling it gives
    // itself, with the extra "a".
    engine::SceneObject* bridge = engine::FindObject("AndroidManaager");
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE(VyGame::manager);
    // The order matters: the token and user info requests follow a login that succeeded. Using
    // at() makes a short list throw where an index would read past its end.
    EXPECT_EQ(activity->calls.at(0), "doLogin");
    EXPECT_EQ(activity->calls.at(1), "doGetTokenAndSsoid");
    EXPECT_EQ(activity->calls.at(2), "doGetUserInfo");
    EXPECT_EQ(VyGame::GetPlatformName(), "vaxoAd");
    EXPECT_EQ(VyGame::GetBangHeight(), 88);
}

TEST_F(BridgeTest, CallsReachThePlatformInItsOwnArgumentOrder) {
    auto activity = std::make_shared<RecordingActivity>();
    StartBridge(activity);
    // Drops the login calls recorded during start-up, so the comparison below covers just the four
    // calls made here.
    activity->calls.clear();
    // The facade takes these two the other way round: Shock(30, 2) has to reach the platform as
    // shock(2, 30). The four numbers of OpenAdExpress keep their order.
    VyGame::Shock(30, 2);
    VyGame::OpenAdExpress(500, 500, 1040, 250);
    VyGame::OpenAdNativeBanner(100);
    VyGame::ShowToast("暂无视频广告，请稍后再试");
    EXPECT_EQ(
        activity->calls,
        (std::vector<std::string>{"shock 2 30", "ShowNativeAd 500 500 1040 250",
                                  "ShowNativeBannerAd 100", "showToast 暂无视频广告，请稍后再试"}));
}

TEST_F(BridgeTest, AnAnswerFromAnotherThreadArrivesOnceOnTheMainThreadNextFrame) {
    auto activity = std::make_shared<RecordingActivity>();
    StartBridge(activity);
    std::vector<std::string> answers;
    std::thread::id answeredOn;
    VyGame::OpenAd([&](const std::string& answer) {
        answers.push_back(answer);
        answeredOn = std::this_thread::get_id();
    });
    // The thread below dereferences the listener, so the test must stop here if none was handed
    // over.
    ASSERT_TRUE(activity->video);
    std::thread platform([&] {
        activity->video->CallBack("success");
        activity->video->CallBack("success");
    });
    // Joining first means both CallBack calls have returned before answers is read. The list being
    // empty even then shows that the answer is queued and not run on the platform's thread.
    platform.join();
    EXPECT_TRUE(answers.empty());
    Frames(1);
    // Two callbacks but one entry: the second answer to the same request is dropped.
    EXPECT_EQ(answers, (std::vector<std::string>{"success"}));
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST_F(BridgeTest, AnAnswerForADestroyedRequesterIsDropped) {
    auto activity = std::make_shared<RecordingActivity>();
    StartBridge(activity);
    engine::Ref<engine::SceneObject> window = engine::SceneObject::Create("VideoRevive");
    bool answered = false;
    // The second argument ties the request to an object. Without that tie the callback would still
    // run after the object is gone.
    VyGame::OpenAd([&answered](const std::string&) { answered = true; }, window.Get());
    engine::Destroy(*window);
    // Lets a frame pass after the destroy, so the platform answers a requester that has already
    // gone.
    Frames(1);
    activity->video->CallBack("success");
    Frames(1);
    EXPECT_FALSE(answered);
}

TEST_F(BridgeTest, AFailedLoginShowsItsToastAndAsksNothingMore) {
    auto activity = std::make_shared<RecordingActivity>();
    activity->loginOk = false;
    StartBridge(activity);
    // Comparing the complete list also proves that no token or user info request follows the
    // failed login.
    EXPECT_EQ(activity->calls, (std::vector<std::string>{"doLogin", "showToast LoginFailed"}));
}

TEST_F(BridgeTest, UserInformationFillsOnlyTheFieldsItHasAndIsNeverLogged) {
    auto activity = std::make_shared<RecordingActivity>();
    StartBridge(activity);
    // The next lines index both listeners, so a missing request has to end the test here.
    ASSERT_EQ(activity->users.size(), 2u);
    activity->users[0]->onSuccess(0, R"({"token":"T0KEN","ssoid":"S1","channel":3})");
    // This second answer carries no token. T0KEN surviving it below shows that an absent field
    // leaves the stored value alone; email is in neither answer and stays empty.
    activity->users[1]->onSuccess(0, R"({"userName":"小明"})");
    Frames(1);
    ASSERT_TRUE(VyGame::userManger);
    EXPECT_EQ(VyGame::userManger->token, "T0KEN");
    EXPECT_EQ(VyGame::userManger->channel, 3);
    EXPECT_EQ(VyGame::userManger->userName, "小明");
    EXPECT_EQ(VyGame::userManger->email, "");
    // The sink has been collecting since SetUp, so a token or user name logged at any point of the
    // run would be found here.
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("T0KEN"), std::string::npos) << line;
        EXPECT_EQ(line.find("小明"), std::string::npos) << line;
    }
}

TEST(ExpressAdRectTest, APlaceholderBecomesThousandthsOfTheScreen) {
    // Worked through: 1124 / 1080 is 1.0407, giving 1040 with the fraction cut off, and 562 / 2248
    // is 0.25, giving 250. A position of 0,0 gives 500 and 500, so positions count from the middle
    // of the screen.
    ExpressAdRect rect = ComputeExpressAdRect({1124.f, 562.f}, {0.f, 0.f}, {1080.f, 2248.f});
    EXPECT_EQ(rect.percentWidth, 1040);
    EXPECT_EQ(rect.percentHeight, 250);
    EXPECT_EQ(rect.percentLeft, 500);
    EXPECT_EQ(rect.percentTop, 500);
}

}  // namespace

namespace {

TEST_F(BridgeTest, ASecondBridgeMakesWayForTheFirst) {
    auto activity = std::make_shared<RecordingActivity>();
    StartBridge(activity);
    AndroidManager* first = VyGame::manager.Get();
    // The first bridge outlives the load and the scene brings another, so for a moment two compete
    // for VyGame::manager.
    engine::Scenes::Load("Bridge");
    Frames(2);
    EXPECT_EQ(VyGame::manager.Get(), first);
    int bridges = 0;
    for (engine::SceneObject* object : engine::AllObjects())
        bridges += object->GetComponent<AndroidManager>() != nullptr;
    EXPECT_EQ(bridges, 1);
    // One login in total: the bridge that gave way did not ask the platform again.
    EXPECT_EQ(std::count(activity->calls.begin(), activity->calls.end(), "doLogin"), 1);
}

}  // namespace
