// The passes over a whole canvas (layout, drawing, touches) hand each object what they learned
// above it instead of letting it climb to the canvas again; these tests change the tree the
// ways games do and check that the passes still agree with each object asked on its own.

#include "support/EngineFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

class LayoutPassTest : public pa::test::EngineFixture {
public:
    void Open(const std::string& objects) {
        WriteAsset("scenes/Ui.yaml", "objects:\n" + objects);
        StartEngine("Ui");
        // The screen opened by itself: it takes presses once it has been seen.
        Seconds(EventSystem::OpeningGrace);
    }
    SceneObject& At(const char* path) {
        SceneObject* object = FindObject("UI")->Find(path);
        if (!object) throw std::runtime_error(std::string("no object ") + path);
        return *object;
    }
    RectTransform& RectAt(const char* path) { return *At(path).GetComponent<RectTransform>(); }
    /// Every shown rectangle below `object` sits where it would place itself, asking its parents
    /// for their rectangles one by one.
    void ExpectSettled(SceneObject& object) {
        if (!object.ActiveSelf()) return;
        if (auto* rect = object.GetComponent<RectTransform>()) {
            const Vec3 before = object.LocalPosition();
            rect->ApplyLayout();
            EXPECT_EQ(object.LocalPosition(), before) << object.Path();
        }
        for (SceneObject* child : object.Children())
            ExpectSettled(*child);
    }
};

// The panel spans 140..940 x 524..1724 on the logical screen.
constexpr const char* Panel = R"(
  - name: UI
    components: [{type: Canvas}]
    children:
      - name: Panel
        rect: {pos: [0, 0], size: [800, 1200]}
        components: [{type: Image}]
        children:
          - name: Holder
            children:
              - name: Corner
                rect: {anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], size: [100, 100]}
                components: [{type: Image}]
          - name: Hidden
            active: false
            rect: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], size: [200, 100]}
            children:
              - name: Inner
                rect: {stretch: [10, 10, 10, 10]}
                components: [{type: Image}]
          - name: Grid
            rect: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], size: [300, 300]}
            components: [{type: GridLayout, constraint: 1, constraintCount: 3}]
            children:
              - {name: Cell0, rect: {}, components: [{type: Image}]}
              - {name: Cell1, rect: {}, components: [{type: Image}]}
              - {name: Cell2, rect: {}, components: [{type: Image}]}
          - name: Inset
            rect: {stretch: [100, 100, 100, 100]}
            components: [{type: Canvas, sortingOrder: 1}]
            children:
              - name: Badge
                rect: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], size: [50, 50]}
                components: [{type: Image}]
)";

struct Change {
    const char* name;
    std::function<void(LayoutPassTest&)> apply;
    const char* probe;
    Rect expected;  ///< The probe's rectangle on the screen afterwards.
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

class LayoutFollowsChange : public LayoutPassTest, public ::testing::WithParamInterface<Change> {};

TEST_P(LayoutFollowsChange, InTheNextFrame) {
    Open(Panel);
    const Change& change = GetParam();
    // Asked once before the change, so that anything remembered from then would show after.
    RectAt("Panel/Holder/Corner").CanvasRect();
    change.apply(*this);
    Frames(1);
    ExpectSettled(*FindObject("UI"));
    const Rect at = RectAt(change.probe).CanvasRect();
    EXPECT_NEAR(at.x, change.expected.x, 0.01f);
    EXPECT_NEAR(at.y, change.expected.y, 0.01f);
    EXPECT_NEAR(at.width, change.expected.width, 0.01f);
    EXPECT_NEAR(at.height, change.expected.height, 0.01f);
}

void ShrinkPanel(LayoutPassTest& test) {
    test.RectAt("Panel").sizeDelta = {600.f, 1000.f};
}

INSTANTIATE_TEST_SUITE_P(
    LayoutPassTest, LayoutFollowsChange,
    ::testing::Values(
        Change{"NothingChanged",
               [](LayoutPassTest&) {},
               "Panel/Holder/Corner",
               {840.f, 1624.f, 100.f, 100.f}},
        Change{"ParentResized", ShrinkPanel, "Panel/Holder/Corner", {740.f, 1524.f, 100.f, 100.f}},
        Change{"AnchorsAndPivotChanged",
               [](LayoutPassTest& test) {
                   auto& corner = test.RectAt("Panel/Holder/Corner");
                   corner.anchorMin = corner.anchorMax = {0.f, 0.f};
                   corner.pivot = {0.f, 0.f};
               },
               "Panel/Holder/Corner",
               {140.f, 524.f, 100.f, 100.f}},
        Change{"ParentMovedByTheGame",
               [](LayoutPassTest& test) {
                   SceneObject& panel = test.At("Panel");
                   panel.SetLocalPosition(panel.LocalPosition() + Vec3(100.f, 0.f, 0.f));
               },
               "Panel/Holder/Corner",
               {940.f, 1624.f, 100.f, 100.f}},
        Change{"ShownAfterItsParentResizedWhileHidden",
               [](LayoutPassTest& test) {
                   ShrinkPanel(test);
                   test.At("Panel/Hidden").SetActive(true);
               },
               "Panel/Hidden/Inner",
               {250.f, 634.f, 180.f, 80.f}},
        Change{"GridGainsACell",
               [](LayoutPassTest& test) {
                   auto cell =
                       SceneObject::Create("Cell3", Ref<SceneObject>(&test.At("Panel/Grid")));
                   cell->AddComponent<RectTransform>();
                   cell->AddComponent<Image>();
               },
               "Panel/Grid/Cell3",
               {140.f, 1524.f, 100.f, 100.f}},
        Change{"CanvasObjectMovedByTheGame",
               [](LayoutPassTest&) {
                   // Canvas space goes with the canvas: nothing moves in it.
                   SceneObject& canvas = *FindObject("UI");
                   canvas.SetLocalPosition(canvas.LocalPosition() + Vec3(100.f, 0.f, 0.f));
               },
               "Panel/Holder/Corner",
               {840.f, 1624.f, 100.f, 100.f}},
        Change{"NestedCanvasFollowsItsParent",
               ShrinkPanel,
               "Panel/Inset/Badge",
               {340.f, 724.f, 50.f, 50.f}}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// A 600 x 600 masked view in the middle of the screen (824..1424 high) over a backdrop; its
// content is twice as tall. A chip on a canvas of its own lies in the content above the view.
constexpr const char* MaskedView = R"(
  - name: UI
    components: [{type: Canvas}]
    children:
      - name: Back
        rect: {stretch: [0, 0, 0, 0]}
        components: [{type: Image}]
      - name: View
        rect: {pos: [0, 0], size: [600, 600]}
        components: [{type: Image}, {type: Mask}]
        children:
          - name: Content
            rect: {pos: [0, 0], size: [600, 1200]}
            children:
              - name: Row
                rect: {pos: [0, 0], size: [400, 100]}
                components: [{type: Image}]
              - name: Label
                rect: {pos: [0, -200], size: [400, 100]}
                components: [{type: Text, text: ""}]
              - name: Chips
                components: [{type: Canvas, sortingOrder: 1}]
                children:
                  - name: Chip
                    rect: {pos: [0, 450], size: [100, 100]}
                    components: [{type: Image}]
      - name: Glass
        rect: {pos: [0, -700], size: [300, 300]}
        components: [{type: CanvasGroup, blocksTouches: false}]
        children:
          - name: Pane
            rect: {stretch: [0, 0, 0, 0]}
            components: [{type: Image}]
)";

TEST_F(LayoutPassTest, TouchesFindWhatIsShownUnderTheFingerAsTheContentScrolls) {
    Open(MaskedView);
    auto topmost = [](Vec2 point) {
        SceneObject* hit = EventSystem::WidgetAt(point);
        return hit ? hit->Name() : std::string("none");
    };
    EXPECT_EQ(topmost({540.f, 1124.f}), "Row");
    EXPECT_EQ(topmost({540.f, 1574.f}), "Back") << "the chip lies outside the view's mask";
    EXPECT_EQ(topmost({540.f, 924.f}), "View") << "an empty label covers nothing";
    EXPECT_EQ(topmost({540.f, 424.f}), "Back") << "the glass's group lets touches through";
    EXPECT_EQ(topmost({540.f, 100.f}), "Back");

    // Scrolled down, the chip comes into the view over the row, which leaves it.
    RectAt("View/Content").anchoredPosition.y -= 450.f;
    Frames(1);
    EXPECT_EQ(topmost({540.f, 1124.f}), "Chip");
    EXPECT_EQ(EventSystem::WidgetsAt({540.f, 1124.f}).size(), 3u) << "chip, view, backdrop";
    EXPECT_EQ(topmost({540.f, 674.f}), "Back") << "the row is below the view now";

    // Text that appears covers its rectangle.
    At("View/Content/Label").GetComponent<Text>()->SetText("开始");
    EXPECT_EQ(topmost({540.f, 474.f}), "Back");
    RectAt("View/Content").anchoredPosition.y += 450.f;
    Frames(1);
    EXPECT_EQ(topmost({540.f, 924.f}), "Label");
}

// Rows of 200 with 20 between, from the list's top at 1624 down: Row0 1424..1624, Row1
// 1204..1404, Row2 984..1184.
constexpr const char* List = R"(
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
              - {name: Row0, rect: {size: [600, 200]}, components: [{type: Image}]}
              - {name: Row1, rect: {size: [600, 200]}, components: [{type: Image}]}
              - {name: Row2, rect: {size: [600, 200]}, components: [{type: Image}]}
              - {name: Row3, rect: {size: [600, 200]}, components: [{type: Image}]}
              - {name: Row4, rect: {size: [600, 200]}, components: [{type: Image}]}
              - {name: Row5, rect: {size: [600, 200]}, components: [{type: Image}]}
)";

TEST_F(LayoutPassTest, AGestureNamesTheRowUnderTheFingerAfterTheListFollowedIt) {
    Open(List);
    std::vector<std::string> picked;
    auto record = [&](const GestureInfo& gesture) {
        picked.push_back(gesture.pickedWidget ? gesture.pickedWidget->Name() : "none");
    };
    // Bound to the list, so the listeners go with the scene.
    Gestures::OnDragStart().Add(At("List"), record);
    Gestures::OnTouchHold().Add(At("List"), record);
    // One long step up: before the list follows, the finger is over the row above.
    Input::InjectPointerDown(0, {540.f, 1304.f});
    Frames(1);
    Input::InjectPointerMove(0, {540.f, 1524.f});
    Frames(1);
    EXPECT_NEAR(RectAt("List/Content").anchoredPosition.y, 220.f, 0.5f);
    // Held still, nothing moves and the row stays named.
    Frames(1);
    Input::InjectPointerUp(0, {540.f, 1524.f});
    Frames(1);
    EXPECT_EQ(picked, (std::vector<std::string>{"Row1", "Row1", "Row1"}))
        << "drag start, then a hold in each frame";
}

}  // namespace
