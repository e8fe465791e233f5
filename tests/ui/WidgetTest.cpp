// Widgets as a finger meets them: covering, drags inside lists, listener lists, layout rects
// and text entry.

#include "support/EngineFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

class WidgetTest : public pa::test::EngineFixture {
protected:
    void Open(const std::string& objects) {
        WriteAsset("scenes/Ui.yaml", "objects:\n" + objects);
        StartEngine("Ui");
        // The screen opened by itself: it takes presses once it has been seen.
        Seconds(EventSystem::OpeningGrace);
    }
    void Tap(Vec2 at) {
        Input::InjectPointerDown(0, at);
        Frames(1);
        Input::InjectPointerUp(0, at);
        Frames(1);
    }
    /// Presses, drags to `to` in small steps, then lets go.
    void Drag(Vec2 from, Vec2 to, int steps = 10) {
        Input::InjectPointerDown(0, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::InjectPointerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        Input::InjectPointerUp(0, to);
        Frames(1);
    }
    Button& ButtonAt(const char* path) {
        SceneObject* object = FindObject("UI")->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<Button>();
    }
};

constexpr const char* ButtonUnderBackdrop = R"(
  - name: UI
    components: [{type: Canvas}]
    children:
      - name: Play
        rect: {pos: [0, 0], size: [400, 160]}
        components: [{type: Image}, {type: Button}]
      - name: Backdrop
        rect: {stretch: [0, 0, 0, 0]}
        components: [{type: Image, color: "#00000080"}]
)";

TEST_F(WidgetTest, ATapOnAButtonUnderABackdropHitsTheBackdrop) {
    Open(ButtonUnderBackdrop);
    int clicks = 0;
    ButtonAt("Play").onClick.Add([&] { ++clicks; });
    const Vec2 center{540.f, 1124.f};

    Tap(center);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::WidgetAt(center), FindObject("UI")->Find("Backdrop"));
    EXPECT_EQ(EventSystem::WidgetsAt(center).size(), 2u);

    FindObject("UI")->Find("Backdrop")->SetActive(false);
    Tap(center);
    EXPECT_EQ(clicks, 1);
    Tap({100.f, 100.f});  // beside the button
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ListenersThatRemoveThemselvesAreCalledOnceAndOneThatFailsStopsNoOther) {
    Open(ButtonUnderBackdrop);
    ExpectErrors();
    FindObject("UI")->Find("Backdrop")->SetActive(false);
    Button& play = ButtonAt("Play");
    int once = 0, always = 0;
    play.onClick.Add([] { throw std::runtime_error("listener failed"); });
    ListenerId onceId = 0;
    onceId = play.onClick.Add([&] {
        ++once;
        play.onClick.Remove(onceId);
        play.onClick.Add([&] { ++always; });  // added during the call: runs from the next click
    });
    play.onClick.Add([&] { ++always; });

    Tap({540.f, 1124.f});
    Tap({540.f, 1124.f});
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 1 + 2);
    EXPECT_EQ(Log::ErrorCount(), 2) << "each click logs the failed listener once";
}

constexpr const char* ListOfButtons = R"(
  - name: UI
    components: [{type: Canvas}]
    children:
      - name: List
        rect: {pos: [0, 0], size: [800, 1000]}
        components:
          - {type: Image}
          - {type: Mask}
          - {type: ScrollView, content: UI/List/Content, inertia: false, movement: 1}
        children:
          - name: Content
            rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: [0, 0]}
            components: [{type: ListLayout, fitContent: true, spacing: 20}]
            children:
              - {name: Row0, rect: {size: [600, 200]}, components: [{type: Image}, {type: Button}]}
              - {name: Row1, rect: {size: [600, 200]}, components: [{type: Image}, {type: Button}]}
              - {name: Row2, rect: {size: [600, 200]}, components: [{type: Image}, {type: Button}]}
              - {name: Row3, rect: {size: [600, 200]}, components: [{type: Image}, {type: Button}]}
              - {name: Row4, rect: {size: [600, 200]}, components: [{type: Image}, {type: Button}]}
              - {name: Row5, rect: {size: [600, 200]}, components: [{type: Image}, {type: Button}]}
)";

TEST_F(WidgetTest, APressThatBecomesADragInAScrollViewScrollsAndDoesNotClick) {
    Open(ListOfButtons);
    int clicks = 0;
    ButtonAt("List/Content/Row0").onClick.Add([&] { ++clicks; });
    RectTransform& content = *FindObject("Content")->GetComponent<RectTransform>();
    // The list's top is at 1124 + 500; the first row spans 1424 to 1624.
    EXPECT_NEAR(content.Size().y, 6 * 200 + 5 * 20, 0.01f);
    const Vec2 onRow0{540.f, 1524.f};

    Tap(onRow0);
    EXPECT_EQ(clicks, 1);

    Drag(onRow0, onRow0 + Vec2(0.f, 150.f));
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(content.anchoredPosition.y, 150.f, 0.5f);
    EXPECT_FALSE(ButtonAt("List/Content/Row0").IsPressed());

    // Clamped: dragging past the end stops at the end, and rows outside the mask take no taps.
    Drag(onRow0, onRow0 + Vec2(0.f, 900.f), 30);
    const float end = content.Size().y - 1000.f;
    EXPECT_NEAR(content.anchoredPosition.y, end, 0.5f);
    EXPECT_NEAR(FindObject("List")->GetComponent<ScrollView>()->NormalizedPosition().y, 0.f, 1e-3f);
    EXPECT_EQ(EventSystem::WidgetAt({540.f, 1700.f}), nullptr);
}

TEST_F(WidgetTest, AListClosedWhileItCoastsOpensAgainAtRest) {
    Open(ListOfButtons);
    SceneObject& panel = *FindObject("List");
    auto& list = *panel.GetComponent<ScrollView>();
    list.inertia = true;
    RectTransform& content = *FindObject("Content")->GetComponent<RectTransform>();
    const Vec2 onRow0{540.f, 1524.f};
    // A short quick fling: the list can scroll 300 px, so it coasts on well short of the end.
    Drag(onRow0, onRow0 + Vec2(0.f, 120.f), 3);
    ASSERT_GT(list.Velocity().y, 100.f) << "the fling coasts";
    panel.SetActive(false);
    Frames(1);
    panel.SetActive(true);
    const float reopened = content.anchoredPosition.y;
    Frames(30);
    EXPECT_EQ(list.Velocity().y, 0.f);
    EXPECT_NEAR(content.anchoredPosition.y, reopened, 0.01f);
}

TEST_F(WidgetTest, AHigherCanvasCoversALowerOneUnlessItsGroupLetsTouchesThrough) {
    Open(std::string(ButtonUnderBackdrop) + R"(
  - name: Popup
    components: [{type: Canvas, sortingOrder: 2}, {type: CanvasGroup, blocksTouches: true}]
    children:
      - name: Veil
        rect: {stretch: [0, 0, 0, 0]}
        components: [{type: Image, color: "#00000040"}]
)");
    // The popup canvas is created after UI but with a lower order it would still lie below.
    FindObject("UI")->Find("Backdrop")->SetActive(false);
    int clicks = 0;
    ButtonAt("Play").onClick.Add([&] { ++clicks; });
    const Vec2 center{540.f, 1124.f};

    Tap(center);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::WidgetAt(center), FindObject("Popup")->Find("Veil"));

    FindObject("Popup")->GetComponent<CanvasGroup>()->blocksTouches = false;
    Tap(center);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::WidgetAt(center), FindObject("UI")->Find("Play"));
}

/// A game whose whole screen is a button, and an offer that opens over it.
constexpr const char* GameAndOffer = R"(
  - name: UI
    components: [{type: Canvas}]
    children:
      - name: Game
        rect: {stretch: [0, 0, 0, 0]}
        components: [{type: Image}, {type: Button}]
      - name: Offer
        active: false
        rect: {stretch: [0, 0, 0, 0]}
        children:
          - name: Watch
            rect: {pos: [0, 0], size: [600, 200]}
            components: [{type: Image}, {type: Button}]
)";

TEST_F(WidgetTest, AWindowThatOpensByItselfLetsNoPressThroughAtFirstNorOneThatBeganBefore) {
    Open(GameAndOffer);
    int game = 0, watched = 0;
    ButtonAt("Game").onClick.Add([&] { ++game; });
    ButtonAt("Offer/Watch").onClick.Add([&] { ++watched; });
    const Vec2 center{540.f, 1124.f};
    SceneObject& offer = *FindObject("UI")->Find("Offer");

    // The player taps away at the game when the offer opens by itself under the finger.
    Tap(center);
    offer.SetActive(true);
    Frames(6);
    Tap(center);
    EXPECT_EQ(watched, 0) << "a tap 0.1 s after the offer opened by itself";
    EXPECT_EQ(game, 1) << "the offer covers the game at once";
    EXPECT_GT(EventSystem::PressGraceLeft(center), 0.0);
    Seconds(EventSystem::OpeningGrace);
    EXPECT_EQ(EventSystem::PressGraceLeft(center), 0.0);
    Tap(center);
    EXPECT_EQ(watched, 1) << "a tap once the offer has been seen";

    // A finger already down when the offer opens again clicks nothing when it lets go there.
    offer.SetActive(false);
    Input::InjectPointerDown(0, center);
    Frames(2);
    offer.SetActive(true);
    Seconds(1.0);
    Input::InjectPointerUp(0, center);
    Frames(1);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(game, 1);
}

TEST_F(WidgetTest, AFingerTappingOnThroughAWindowThatOpenedByItselfHitsItOnlyAfterARest) {
    Open(GameAndOffer);
    int watched = 0;
    ButtonAt("Offer/Watch").onClick.Add([&] { ++watched; });
    const Vec2 center{540.f, 1124.f};
    SceneObject& offer = *FindObject("UI")->Find("Offer");

    // Eight taps a second go on for a second and a half after the offer opens: each tap the
    // grace swallows renews it.
    offer.SetActive(true);
    for (int i = 0; i < 12; ++i) {
        Tap(center);
        Frames(5);
    }
    EXPECT_EQ(watched, 0);
    // A rest as long as the grace, and the next tap is the player's.
    Seconds(EventSystem::OpeningGrace);
    Tap(center);
    EXPECT_EQ(watched, 1);

    // However long the tapping, the offer takes presses once the longest grace is over.
    offer.SetActive(false);
    Frames(1);
    offer.SetActive(true);
    int tapped = 0;
    while (watched == 1 && tapped < 60) {
        Tap(center);
        Frames(5);
        ++tapped;
    }
    EXPECT_EQ(watched, 2);
    EXPECT_NEAR(tapped * 7 / 60.0, EventSystem::LongestGrace, 0.25);
}

TEST_F(WidgetTest, AWindowThePlayerOpensTakesPressesAtOnce) {
    Open(GameAndOffer);
    int watched = 0;
    SceneObject& offer = *FindObject("UI")->Find("Offer");
    ButtonAt("Game").onClick.Add([&] { offer.SetActive(true); });
    ButtonAt("Offer/Watch").onClick.Add([&] { ++watched; });
    const Vec2 center{540.f, 1124.f};
    Tap(center);
    ASSERT_TRUE(offer.ActiveInHierarchy());
    Tap(center);
    EXPECT_EQ(watched, 1);
}

constexpr const char* TwoButtons = R"(
  - name: UI
    components: [{type: Canvas}]
    children:
      - name: Left
        rect: {pos: [-300, 0], size: [400, 160]}
        components: [{type: Image}, {type: Button}]
      - name: Right
        rect: {pos: [300, 0], size: [400, 160]}
        components: [{type: Image}, {type: Button}]
)";

TEST_F(WidgetTest, TwoTapsThatArriveBetweenTwoFramesClickTheirOwnButtonsAndLeaveNoFingerDown) {
    Open(TwoButtons);
    std::vector<std::string> clicked;
    ButtonAt("Left").onClick.Add([&] { clicked.push_back("Left"); });
    ButtonAt("Right").onClick.Add([&] { clicked.push_back("Right"); });
    const Vec2 left{240.f, 1124.f}, right{840.f, 1124.f};

    // A slow frame (a load, a heavy step): a quick double tap waits for the next one whole.
    Input::InjectPointerDown(0, left);
    Input::InjectPointerUp(0, left);
    Input::InjectPointerDown(0, right);
    Input::InjectPointerUp(0, right);
    Frames(6);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Left", "Right"}));
    EXPECT_EQ(Input::TouchCount(), 0) << "no finger is left held down";

    // The next tap, elsewhere, is only itself.
    Tap({540.f, 300.f});
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(WidgetTest, GesturesTellATapFromADragAndNameTheWidgetUnderTheFinger) {
    Open(ButtonUnderBackdrop);
    FindObject("UI")->Find("Backdrop")->SetActive(false);
    std::vector<GestureInfo> released, dragEnds;
    int holds = 0;
    // The gesture events outlive the scene, so the listeners go with the test's owner.
    SceneObject& owner = *FindObject("UI");
    Gestures::OnTouchRelease().Add(owner, [&](const GestureInfo& g) { released.push_back(g); });
    Gestures::OnDragEnd().Add(owner, [&](const GestureInfo& g) { dragEnds.push_back(g); });
    Gestures::OnTouchHold().Add(owner, [&](const GestureInfo&) { ++holds; });

    Tap({540.f, 1124.f});
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].kind, GestureKind::Tap);
    EXPECT_EQ(released[0].pickedWidget, FindObject("UI")->Find("Play"));
    EXPECT_TRUE(dragEnds.empty());

    Drag({100.f, 300.f}, {600.f, 300.f});
    ASSERT_EQ(released.size(), 2u);
    ASSERT_EQ(dragEnds.size(), 1u);
    EXPECT_EQ(dragEnds[0].kind, GestureKind::Drag);
    EXPECT_EQ(dragEnds[0].startPosition, Vec2(100.f, 300.f));
    EXPECT_EQ(dragEnds[0].pickedWidget, nullptr);
    EXPECT_NEAR(dragEnds[0].holdTime, 11.f / 60.f, 1e-3f);
    EXPECT_GE(holds, 10);
}

struct RectCase {
    const char* name;
    const char* rect;
    Rect expected;  ///< In canvas units, inside a parent at (40, 48) of 1000 x 2000.
};

class RectTest : public WidgetTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTest, AnchorsPivotAndStretchPlaceTheRectangle) {
    Open(std::string(R"(
  - name: UI
    components: [{type: Canvas}]
    children:
      - name: Parent
        rect: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], pos: [40, 48], size: [1000, 2000]}
        children:
          - name: Child
            rect: )") +
         GetParam().rect + "\n");
    const Rect got = FindObject("Child")->GetComponent<RectTransform>()->CanvasRect();
    const Rect want = GetParam().expected;
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectTest,
    ::testing::Values(
        RectCase{"Centred", "{size: [200, 100]}", {40 + 400, 48 + 950, 200, 100}},
        RectCase{"TopRightCorner",
                 "{anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], pos: [-10, -20], size: "
                 "[200, 100]}",
                 {40 + 1000 - 10 - 200, 48 + 2000 - 20 - 100, 200, 100}},
        RectCase{
            "StretchWithInsets", "{stretch: [48, 200, 48, 100]}", {40 + 48, 48 + 200, 904, 1700}},
        RectCase{"StretchedAcrossPivotAtBottom",
                 "{anchorMin: [0, 0.5], anchorMax: [1, 0.5], pivot: [0.5, 0], size: [-100, 300]}",
                 {40 + 50, 48 + 1000, 900, 300}}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

TEST_F(WidgetTest, AnObjectMovedByTheGameKeepsItsNewPlaceUnderLayout) {
    Open(ButtonUnderBackdrop);
    SceneObject& play = *FindObject("UI")->Find("Play");
    play.SetLocalPosition(play.LocalPosition() + Vec3(100.f, 50.f, 0.f));
    Frames(2);
    EXPECT_EQ(play.GetComponent<RectTransform>()->anchoredPosition, Vec2(100.f, 50.f));
    EXPECT_NEAR(play.GetComponent<RectTransform>()->CanvasRect().x, 540.f - 200.f + 100.f, 0.01f);
}

/// A screen with one text field, "Name", in its middle; `fields` are more of the field's own.
std::string NameField(const std::string& fields = "") {
    return R"(
  - name: UI
    components: [{type: Canvas}]
    children:
      - name: Name
        rect: {size: [600, 140]}
        components: [{type: Image}, {type: InputField)" +
           (fields.empty() ? "" : ", " + fields) + "}]\n";
}

TEST_F(WidgetTest, ATextFieldCountsChineseCharactersNotBytes) {
    Open(NameField("characterLimit: 4"));
    InputField& field = *FindObject("Name")->GetComponent<InputField>();
    std::string ended;
    field.onEndEdit.Add([&](const std::string& text) { ended = text; });

    Tap({540.f, 1124.f});
    EXPECT_TRUE(field.IsFocused());
    Input::InjectText("你好世界啊");
    Frames(1);
    EXPECT_EQ(field.GetText(), "你好世界");
    Input::InjectKey(Key::Backspace, true);
    Frames(1);
    Input::InjectKey(Key::Backspace, false);
    Input::InjectText("a");
    Frames(1);
    EXPECT_EQ(field.GetText(), "你好世a");
    Input::InjectKey(Key::Return, true);
    Frames(1);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, "你好世a");
}

TEST_F(WidgetTest, ATextFieldKeepsOnlyWellFormedUtf8) {
    // What a broken keyboard or input method may send: the good characters around a bad byte
    // stay, the bad bytes go, so a name typed here always saves.
    Open(NameField());
    InputField& field = *FindObject("Name")->GetComponent<InputField>();
    Tap({540.f, 1124.f});
    ASSERT_TRUE(field.IsFocused());
    const std::pair<std::string, std::string> cases[] = {
        {"a\xff" "b", "ab"},               // never a UTF-8 byte
        {"\x80x", "x"},                    // a continuation byte alone
        {"\xe4\xbd", ""},                  // a sequence cut short
        {"\xc0\xafq", "q"},                // an overlong slash
        {"\xed\xa0\x80", ""},              // a surrogate half
        {"\xf4\x90\x80\x80", ""},          // past U+10FFFF
        {"好\xe5\xa5", "好"},              // a good character, then a cut one
        {"\xf0\x9f\x8e\xae", "\xf0\x9f\x8e\xae"},  // four bytes, well formed
    };
    for (const auto& [typed, kept] : cases) {
        field.SetText("");
        Input::InjectText(typed);
        Frames(1);
        EXPECT_EQ(field.GetText(), kept) << ::testing::PrintToString(typed);
    }
}

}  // namespace

constexpr const char* WrappedList = R"(
  - name: UI
    components: [{type: Canvas}]
    children:
      - name: List
        rect: {pos: [0, 0], size: [800, 1000]}
        components:
          - {type: Image}
          - {type: Mask}
          - {type: ScrollView, content: UI/List/Content, inertia: false, movement: 1}
        children:
          - name: Content
            rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: [0, 0]}
            components: [{type: WrapContent, itemSize: 200, minIndex: -19, maxIndex: 0}]
            children:
              - {name: "0", rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: [0, 200]}, components: [{type: Image}]}
              - {name: "1", rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: [0, 200]}, components: [{type: Image}]}
              - {name: "2", rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: [0, 200]}, components: [{type: Image}]}
              - {name: "3", rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: [0, 200]}, components: [{type: Image}]}
              - {name: "4", rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: [0, 200]}, components: [{type: Image}]}
              - {name: "5", rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: [0, 200]}, components: [{type: Image}]}
)";

TEST_F(WidgetTest, AWrappedListReusesSixRowsForTwentyEntriesAndStaysInsideItsRange) {
    Open(WrappedList);
    auto& wrap = *FindObject("Content")->GetComponent<WrapContent>();
    std::map<std::string, int> shown;  // row name -> list position it shows
    wrap.onInitializeItem = [&](SceneObject& row, int, int realIndex) { shown[row.Name()] = realIndex; };
    wrap.SortBasedOnScrollMovement();
    Frames(1);
    EXPECT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown["5"], -5);
    EXPECT_NEAR(FindObject("Content")->GetComponent<RectTransform>()->Size().y, 20 * 200, 0.01f);

    // Three rows up: the two rows now far above the view come round below as entries 6 and 7.
    Drag({540.f, 900.f}, {540.f, 1500.f}, 20);
    EXPECT_EQ(shown["0"], -6);
    EXPECT_EQ(shown["1"], -7);
    EXPECT_EQ(shown["2"], -2);

    // To the very end and back: no row ever shows a place outside the list.
    for (int i = 0; i < 6; ++i) Drag({540.f, 700.f}, {540.f, 1500.f}, 20);
    for (auto& [name, index] : shown) EXPECT_GE(index, -19) << name;
    int lowest = 0;
    for (auto& [name, index] : shown) lowest = std::min(lowest, index);
    EXPECT_EQ(lowest, -19);
    for (int i = 0; i < 6; ++i) Drag({540.f, 1500.f}, {540.f, 700.f}, 20);
    for (auto& [name, index] : shown) EXPECT_LE(index, 0) << name;
    EXPECT_EQ(shown["0"], 0);
}
