// The one-hour clock, the clock texts, a second hub press and the scrollbar's short lists.

#include "bridge/Register.h"
#include "frame/Register.h"
#include "shell/InfinityScrollbar.h"
#include "shell/LimitTimeMgr.h"
#include "shell/MainUIPanelTest.h"
#include "shell/Register.h"
#include "shell/SmallComponents.h"
#include "shell/TimeTools.h"

#include "support/EngineFixture.h"

#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

namespace {

// Runs shell components in a headless engine on small scenes written by SetUp, with time moved by
// hand through the inherited virtual clock.
class ShellUnitTest : public pa::test::EngineFixture {
protected:
    void SetUp() override {
        // The base creates the asset folder that the writes below need, so it runs first.
        EngineFixture::SetUp();
        WriteAsset("scenes/Hub.yaml",
                   "objects:\n  - name: Hub\n    tag: Finish\n    components:\n      - {type: "
                   "MainUIPanelTest}\n");
        WriteAsset("scenes/Kelb_APPStart.yaml", "objects: []\n");
        // The bar is 1000 high and a grid row takes 140 plus 20 between rows; the scrollbar test's
        // expected numbers come from these sizes.
        WriteAsset(
            "scenes/Bar.yaml",
            "objects:\n"
            "  - name: UI\n    layer: UI\n    components: [{type: Canvas}]\n    children:\n"
            "      - name: Content\n        rect: {size: [800, 0]}\n"
            "        components: [{type: GridLayout, cellSize: [760, 140], spacing: [0, 20]}]\n"
            "      - name: Bar\n        rect: {anchorMin: [0.5, 1], anchorMax: [0.5, 1], pivot: "
            "[0.5, 1], size: [56, 1000]}\n"
            "        components:\n          - {type: Image}\n"
            "          - {type: InfinityScrollbar, Grid_rect: /UI/Content, curGrid: /UI/Content}\n"
            "        children:\n"
            "          - name: Handle\n            rect: {anchorMin: [0.5, 1], anchorMax: [0.5, "
            "1], size: [56, 100]}\n"
            "            components: [{type: Image}]\n");
        // The scene files name components by type, so the types are registered before any scene
        // that uses them loads.
        pa::frame::Register();
        pa::bridge::Register();
        pa::shell::Register();
        StartEngine();
    }
    // The one-hour manager, not to be confused with the fixture's `clock`, which sets the time it
    // reads.
    LimitTimeMgr& Clock() { return *LimitTimeMgr::Instance(); }
};

TEST_F(ShellUnitTest, AWindowIsOpenForAnHourThenClosed) {
    // False means "not just ended": it is the answer both without a window and while one is open.
    // Only a window found past its end gives true.
    EXPECT_FALSE(Clock().CheckVideoSkin("x"));
    EXPECT_FALSE(engine::Prefs::HasKey("LimitTime_x")) << "nothing stored without a window";
    Clock().SetVideoSkinTime("x");
    EXPECT_EQ(engine::Prefs::GetFloat("LimitTime_x"), 3600.f);
    clock->ShiftCalendar(10);
    EXPECT_FALSE(Clock().CheckVideoSkin("x"));
    EXPECT_NEAR(engine::Prefs::GetFloat("LimitTime_x"), 3590.f, 0.5f);
    // The shifts add up to 3610 s, 10 s past the end, and the stored remainder stops at 0 instead
    // of going negative.
    clock->ShiftCalendar(3600);
    EXPECT_TRUE(Clock().CheckVideoSkin("x"));
    EXPECT_EQ(engine::Prefs::GetFloat("LimitTime_x"), 0.f);
    Clock().SetVideoSkinDeadline("x", "");
    EXPECT_FALSE(Clock().CheckVideoSkin("x"));
}

TEST_F(ShellUnitTest, AnUnreadableOrMissingEndCountsAsEnded) {
    // The stored text exists but does not parse as a date, which must count as ended, unlike a
    // name with no entry at all in the test above.
    engine::Prefs::SetString("LimitSkin_y", "18/12/2026 3:52:41");
    EXPECT_TRUE(Clock().CheckVideoSkin("y"));
    EXPECT_EQ(engine::Prefs::GetFloat("LimitTime_y"), 0.f);
    EXPECT_LT(Clock().GetVideoSkinDeadline("nothing"), engine::Time::Now());
    EXPECT_LT(Clock().GetVideoSkinDeadline("y"), engine::Time::Now());
}

TEST_F(ShellUnitTest, ClockTexts) {
    EXPECT_EQ(TimeTools::FormatTwoTime(65), "01分05秒");
    // This format has no hours, so 3725 s stays 62 minutes and 5 seconds; FormatTime splits the
    // same number into 1 hour, 2 minutes and 5 seconds.
    EXPECT_EQ(TimeTools::FormatTwoTime(3725), "62分05秒");
    EXPECT_EQ(TimeTools::FormatTime(3725), "01小时02分05秒");
    EXPECT_EQ(TimeTools::FormatDayTime(86400 + 3600 + 61), "01天01小时01分01秒");
    EXPECT_EQ(
        TimeTools::GetBetweenSec(engine::DateTime{2026, 1, 1, 10}, engine::DateTime{2026, 1, 1, 9}),
        3600.f);
}

TEST_F(ShellUnitTest, ASecondHubPressChangesNothing) {
    engine::Scenes::Load("Hub");
    Frames(1);
    auto* hub = engine::FindObjectOfType<MainUIPanelTest>();
    ASSERT_NE(hub, nullptr);
    hub->ChangeKelbGame();
    // No frame runs between the presses, so the hub is still there to receive them. The first one
    // wins: the mode and the scene opened stay Kelb even after the Zarn press.
    EXPECT_NO_THROW(hub->ChangeKelbGame());
    EXPECT_NO_THROW(hub->ChangeZarnGame());
    EXPECT_EQ(hub->attributes.at("mode_id"), "Kelb");
    Frames(1);
    EXPECT_EQ(engine::Scenes::Current(), "Kelb_APPStart");
}

TEST_F(ShellUnitTest, AScrollbarForAShortOrEmptyListHidesItsHandleAndIgnoresDrags) {
    engine::Scenes::Load("Bar");
    Frames(1);
    auto* bar = engine::FindObjectOfType<InfinityScrollbar>();
    ASSERT_NE(bar, nullptr);
    for (int rows : {0, 3}) {
        // Three rows are 3 * 140 + 2 * 20 = 460 high, less than the bar's 1000, so there is
        // nothing to scroll and the handle position must not come from a division by an empty
        // range.
        bar->Init(rows);
        EXPECT_TRUE(bar->TooShort()) << rows;
        EXPECT_FALSE(bar->HandleShown()) << rows;
        engine::PointerEvent drag;
        drag.position = {540.f, 1500.f};
        bar->OnDrag(drag);
        bar->OnInfinityGridMove(120.f);
        EXPECT_TRUE(std::isfinite(bar->HandlePosY()));
        EXPECT_EQ(bar->GridY(), 0.f);
    }
    bar->Init(40);
    EXPECT_FALSE(bar->TooShort());
    EXPECT_TRUE(bar->HandleShown());
    // The handle takes the visible share of the bar: 40 rows are 6380 high, so 1000 * 1000 / 6380
    // is about 156.7.
    EXPECT_NEAR(bar->HandleHeight(), 1000.f * 1000.f / (40 * 140 + 39 * 20), 0.01f);
    // Dragged to the bottom, the list scrolls to its end: the content height less the bar's.
    const float scrollRange = 40 * 140 + 39 * 20 - 1000.f;
    engine::PointerEvent drag;
    // Screen y grows upward, so 0 is the bottom edge and a huge y, used further down, lies far
    // above the bar. Both pin the handle to an end.
    drag.position = {540.f, 0.f};
    bar->OnDrag(drag);
    EXPECT_NEAR(bar->GridY(), scrollRange, 0.5f) << "dragged to the bottom shows the end";
    // Halfway down shows the middle, and the list's own report of that move leaves the handle
    // under the finger.
    drag.position.y = 1e6f;
    bar->OnDrag(drag);
    const float top = bar->HandlePosY();
    // The handle can move by the bar's height less its own, about 843.3, while the list moves by
    // 5380; half of one must match half of the other.
    const float travel = 1000.f - bar->HandleHeight();
    drag.position.y -= 1e6f;
    bar->OnDrag(drag);
    const float bottom = bar->HandlePosY();
    EXPECT_NEAR(top - bottom, travel, 0.5f);
    bar->OnInfinityGridMove(scrollRange / 2.f);
    EXPECT_NEAR(bar->HandlePosY(), top - travel / 2.f, 0.5f);
    // A list pulled past either end leaves the handle at that end of the bar.
    bar->OnInfinityGridMove(-300.f);
    EXPECT_NEAR(bar->HandlePosY(), top, 0.5f);
    bar->OnInfinityGridMove(scrollRange + 300.f);
    EXPECT_NEAR(bar->HandlePosY(), bottom, 0.5f);
    // A bar laid out anew after Init still puts the handle under the finger, down to its end.
    auto* rect = bar->GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({0.f, -300.f});
    // The frame lets the layout take in the move before the screen rectangle is read.
    Frames(1);
    const engine::Rect screen = rect->ScreenRect();
    const float barTop = screen.y + screen.height;
    // Puts the finger 10 above the handle's lowest centre, about 911.6 below the bar's top, so
    // that the end stop does not hide an error. A position remembered from Init would be 300 off.
    drag.position.y = barTop - 1000.f + bar->HandleHeight() / 2.f + 10.f;
    bar->OnDrag(drag);
    EXPECT_NEAR(barTop + bar->HandlePosY(), drag.position.y, 0.5f);
}

TEST_F(ShellUnitTest, TheScreenReaderKeepsToTheScreenItHas) {
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Reader");
    auto& reader = object->AddComponent<TestScript>();
    Frames(1);
    EXPECT_EQ(reader.Captured().width, 1080);
    EXPECT_EQ(reader.Captured().height, 1920);
    // Both coordinates lie outside the 1080 by 1920 capture, one past the right edge and one below
    // zero.
    EXPECT_NO_THROW(reader.PixelAt({5000.f, -40.f}));
    EXPECT_NO_THROW(reader.GetPixelFromMouseInput());
}

}  // namespace
