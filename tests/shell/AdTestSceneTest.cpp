// The advert test scene shows every kind of advert, the express one over its placeholder, and
// a watched video appends "success".

#include "ShellDrive.h"

#include "host/HostOverlay.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace {

using pa::test::ShellDrive;
using AdTestSceneTest = ShellDrive;

TEST_F(AdTestSceneTest, EveryKindOfAdvertShowsAndTheVideoAnswersSuccess) {
    Start(true, "AdTest");
    Play({"wait 0.3", "tap bannerBtn", "wait 0.1"});
    auto& overlay = pa::host::HostOverlay::Get();
    EXPECT_TRUE(overlay.BannerShown());
    Play({"tap expressBtn", "wait 0.1"});
    ASSERT_TRUE(overlay.ExpressShown());
    const engine::Rect box =
        engine::FindObject("AdBox")->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect ad = overlay.express->GetComponent<engine::RectTransform>()->ScreenRect();
    // Thousandths truncate, so the advert may fall short of the placeholder by a few units.
    EXPECT_NEAR(ad.x, box.x, 3.f);
    EXPECT_NEAR(ad.y + ad.height, box.y + box.height, 3.f);
    EXPECT_NEAR(ad.width, box.width, 3.f);
    EXPECT_NEAR(ad.height, box.height, 3.f);
    Play({"tap intersBtn", "wait 0.1", "until 插屏广告", "tap 540,2100", "wait 0.1"});
    EXPECT_FALSE(overlay.ModalShown()) << "an interstitial closes with one tap";
    Play({"tap nativeIntersBtn", "until 原生插屏广告", "tap HostClose", "tap nativeBannerBtn"});
    Play({"tap videoBtn", "until 激励视频", "tap HostClose", "wait 0.1", "tap videoBtn", "wait 1",
          "tap HostFinish", "wait 0.1"});
    auto* answers = engine::FindObject("Answers")->GetComponent<engine::Text>();
    EXPECT_EQ(answers->GetText(), "closesuccess");
}

TEST_F(AdTestSceneTest, WithoutAReadyVideoTheAnswerIsNoReward) {
    Start(true, "AdTest", {{"ads", "none"}});
    Play({"wait 0.3", "tap videoBtn", "wait 0.2"});
    EXPECT_FALSE(pa::host::HostOverlay::Get().ModalShown());
    auto* answers = engine::FindObject("Answers")->GetComponent<engine::Text>();
    EXPECT_EQ(answers->GetText(), "no_fill");
}

}  // namespace
