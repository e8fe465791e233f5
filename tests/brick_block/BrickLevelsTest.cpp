// The brick puzzle's 80 levels: the hint table agrees with the fixed facts of the level set, and
// every level is passed by dragging its pieces (anywhere on the board) and by its hints, judged
// by the real renderer from the drawn frame.

#include "brick_block/brick/BrickGameCol.h"
#include "brick_block/brick/BrickHintTable.h"
#include "drive/Driver.h"
#include "puzzle/frame/DataManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace {

using namespace engine;
using pa::brick_block::BrickGameCol;
using pa::brick_block::BrickHintTable;
using WFramework::Managers::DataManager;

// The hint table drives most of these tests: each row pairs a piece's name with the board cell
// where it belongs, and the numbers here say how many rows each level has, level 1 at index 0. A
// level is opened by writing its number into the saved data and reloading the scene. It counts as
// passed when the game itself has moved that stored number on, so the tests read StoredLevel
// instead of asking for a verdict. The remaining tests cover the cell order, the tutorial, the
// level select and the area in which each tray piece takes a touch.
constexpr int RowsPerLevel[80] = {
    2, 2, 2, 2, 2,  2, 2, 3, 2,  2, 2, 3, 4,  4, 3,  4, 3,  3, 3,  3,  3,  3,  3,  3,  5,  3,  3,
    2, 3, 7, 8, 5,  4, 3, 4, 10, 7, 6, 9, 10, 9, 9,  8, 8,  8, 8,  9,  9,  10, 6,  5,  9,  11, 9,
    8, 7, 7, 7, 13, 9, 6, 7, 12, 6, 4, 7, 7,  7, 10, 8, 11, 8, 13, 15, 10, 14, 18, 23, 12, 13};

// Turns "group4.29(Clone)_1" into "group4.29". A name without the marker comes back whole, because
// find then returns npos.
std::string Template(const std::string& pieceName) {
    return pieceName.substr(0, pieceName.find("(Clone)"));
}
// "Image (" is seven characters long, so "Image (149)" leaves "149)", and stoi stops at the
// bracket. A name of another form would throw.
int CellNumber(const std::string& cellName) {
    return std::stoi(cellName.substr(7));
}

class BrickPlayTest : public ::testing::Test {
protected:
    // The folder is not emptied here, so saved data passes from test to test within a process.
    // Open writes the values it needs, and tests that want a first play empty the folder
    // themselves.
    static pa::app::Options Options() {
        pa::app::Options options;
        options.scene = "BrickWorld1";
        options.seed = 7;
        options.dataDir =
            (std::filesystem::temp_directory_path() / ("pa-brick-" + std::to_string(::getpid())))
                .string();
        return options;
    }

    /// Opens `level` afresh, as the level select does.
    void Open(pa::drive::Driver& driver, int level) {
        ::Data& data = DataManager::Instance()->GameData();
        // Written before the load, because the scene picks its level from the saved data as it
        // starts. Loading again even when the scene is already open gives a board without the
        // pieces moved before.
        data.lv = level;
        data.maxPassLv = 80;
        Scenes::Load("BrickWorld1");
        driver.Frames(3);
    }

    static int StoredLevel() { return DataManager::Instance()->GameData().lv; }
    // After the last level the count starts again at 1.
    static int NextLevel(int level) { return level == 80 ? 1 : level + 1; }

    static void Run(pa::drive::Driver& driver, const std::string& line) {
        auto result = driver.Run(line);
        ASSERT_TRUE(result.ok) << line << ": " << result.error;
    }
};

TEST_F(BrickPlayTest, TheHintTableHoldsTheLevelSetsFixedFacts) {
    // Nothing is played in this test, but the driver must stay alive while the templates are
    // loaded.
    pa::drive::Driver driver(Options());  // the app's component classes, for the outline templates
    const auto& table = BrickHintTable();
    ASSERT_EQ(table.size(), 80u);
    std::set<std::string> templates;
    std::set<int> cells;
    int rows = 0, repeating = 0, sharing = 0;
    for (int level = 1; level <= 80; ++level) {
        const auto& hint = table.at(level);
        EXPECT_EQ(static_cast<int>(hint.size()), RowsPerLevel[level - 1]) << "level " << level;
        rows += static_cast<int>(hint.size());
        std::set<std::string> own;
        std::set<std::string> roots;
        SceneObject* outline =
            Assets::LoadTemplate("Zarn/Prefabs/Birck/Panert/level" + std::to_string(level));
        ASSERT_NE(outline, nullptr);
        // One outline child per row, in the same order: the loop below relies on this to compare
        // row k with child k.
        ASSERT_EQ(outline->ChildCount(), static_cast<int>(hint.size()));
        for (size_t k = 0; k < hint.size(); ++k) {
            // Rows are numbered from 1 and children from 0, so child 0 of level 1, "group1",
            // belongs to "group1(Clone)_1".
            EXPECT_EQ(hint[k][0], fmt::format("{}(Clone)_{}",
                                              outline->Child(static_cast<int>(k)).Name(), k + 1));
            own.insert(Template(hint[k][0]));
            roots.insert(hint[k][1]);
            cells.insert(CellNumber(hint[k][1]));
        }
        templates.insert(own.begin(), own.end());
        // A set drops duplicates, so being smaller than the row count means that a template occurs
        // twice. Level 1 uses "group1" for both rows and is counted.
        if (own.size() < hint.size()) ++repeating;
        // The same test for cells: level 31 places two pieces on "Image (466)" and is counted.
        if (roots.size() < hint.size()) ++sharing;
    }
    // Also the sum of RowsPerLevel, so a row moved from one level to another shows up in the loop
    // and not here.
    EXPECT_EQ(rows, 534);
    EXPECT_EQ(templates.size(), 75u);
    EXPECT_FALSE(templates.contains("group3.18"));
    EXPECT_EQ(repeating, 46);
    EXPECT_EQ(sharing, 9);
    // The set is ordered, so its ends are the lowest and highest cell numbers in use.
    EXPECT_EQ(*cells.begin(), 5);
    EXPECT_EQ(*cells.rbegin(), 529);

    using Rows = pa::brick_block::HintRows;
    EXPECT_EQ(table.at(1),
              (Rows{{"group1(Clone)_1", "Image (149)"}, {"group1(Clone)_2", "Image (348)"}}));
    EXPECT_EQ(table.at(8), (Rows{{"group4.29(Clone)_1", "Image (148)"},
                                 {"group4.18(Clone)_2", "Image (149)"},
                                 {"group2.5(Clone)_3", "Image (479)"}}));
    EXPECT_EQ(table.at(31)[2], (pa::brick_block::HintRow{"group2.3(Clone)_3", "Image (466)"}));
    EXPECT_EQ(table.at(31)[3], (pa::brick_block::HintRow{"group2.7(Clone)_4", "Image (466)"}));
    // Three different pieces share one cell here, so a cell name cannot serve as a key for a
    // piece.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(table.at(66)[static_cast<size_t>(row)][1], "Image (32)");
    EXPECT_EQ(Template(table.at(66)[0][0]), "group2.11");
    EXPECT_EQ(Template(table.at(66)[1][0]), "group3.14");
    EXPECT_EQ(Template(table.at(66)[2][0]), "group3.11");
}

TEST_F(BrickPlayTest, EveryLevelPassesWhenItsPiecesAreDraggedTogetherAwayFromTheHintPlace) {
    pa::drive::Driver driver(Options());
    for (int level = 1; level <= 80; ++level) {
        SCOPED_TRACE(fmt::format("level {}", level));
        Open(driver, level);
        const auto& rows = BrickHintTable().at(level);
        SceneObject* grids = FindObject("grids");
        ASSERT_NE(grids, nullptr);
        // Cells are 35 units apart in the board's own space. The drags are in screen pixels, so
        // the scale of the whole parent chain has to be applied.
        const float pitch = 35.f * grids->LossyScale().x;  // a board cell on screen
        for (size_t r = 0; r < rows.size(); ++r) {
            // The numbered ending keeps two pieces of one template apart, so a search by name
            // finds the right one.
            SceneObject* piece = FindObject(rows[r][0]);
            SceneObject* cell = grids->Find(rows[r][1]);
            ASSERT_TRUE(piece && cell);
            // One cell left and one up from the hint's place.
            const Vec3 from = piece->Position();
            // Every piece is shifted by the same amount, so the pieces still fit together. Passing
            // therefore depends on the shape they build and not on its place on the board.
            const Vec3 to = cell->Position() + Vec3(-pitch, pitch, 0.f);
            Run(driver, fmt::format("press {},{}", from.x, from.y));
            Run(driver, fmt::format("move {},{} 0.25", to.x, to.y));
            Run(driver, "release");
            Run(driver, "wait 0.1");
            // Far below a cell's width, so a piece that merely stayed near the finger, or snapped
            // to a neighbouring cell, fails.
            EXPECT_LT(glm::distance(piece->Position(), to), 0.01f)
                << rows[r][0] << " snapped to the cell under the finger";
            // The last piece is left out, because placing it is what moves the stored level on.
            if (r + 1 < rows.size())
                ASSERT_EQ(StoredLevel(), level) << "passed before the last piece";
        }
        EXPECT_EQ(StoredLevel(), NextLevel(level)) << "the built shape passes";
    }
}

TEST_F(BrickPlayTest, EveryLevelPassesAfterOneHintPerPiece) {
    pa::drive::Driver driver(Options());
    for (int level = 1; level <= 80; ++level) {
        SCOPED_TRACE(fmt::format("level {}", level));
        Open(driver, level);
        const size_t pieces = BrickHintTable().at(level).size();
        // Counted from 1, so `hint` is the number of pieces placed so far. Before the last one the
        // level must still be open: a check that passes on an incomplete shape would be caught
        // here.
        for (size_t hint = 1; hint <= pieces; ++hint) {
            Run(driver, "tap btnHint");
            Run(driver, "wait 0.1");
            if (hint < pieces) ASSERT_EQ(StoredLevel(), level) << "passed after hint " << hint;
        }
        EXPECT_EQ(StoredLevel(), NextLevel(level));
    }
}

TEST(BrickRulesTest, CellsSortByColumnsLeftToRightAndEachColumnTopFirst) {
    // Cells within 3 units in x count as one column; exactly 3 apart are not reordered.
    struct Case {
        std::vector<Vec2> cells;
        std::vector<int> order;  ///< Indices of `cells` in the sorted result.
    };
    // The last case combines both rules: the two cells at x = 0 come before the one at x = 20, and
    // of those two the cell at height 20 comes before the one at 10, giving 2, 1, 0.
    const std::vector<Case> cases = {
        {{{10, 0}, {0, 0}}, {1, 0}},
        {{{0, 0}, {2, 5}}, {1, 0}},  // same column: the higher first
        {{{0, 0}, {3, 5}}, {0, 1}},  // exactly 3 apart: left alone
        {{{20, 0}, {0, 10}, {0, 20}}, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        std::vector<Ref<SceneObject>> cells;
        for (Vec2 at : c.cells) {
            Ref<SceneObject> cell = SceneObject::Create("cell");
            cell->SetPosition({at.x, at.y, 0.f});
            cells.push_back(cell);
        }
        // A copy is sorted, so `cells` keeps the input order that the expected indices refer to.
        std::vector<Ref<SceneObject>> sorted = cells;
        BrickGameCol::SortCells(sorted);
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(sorted[i], cells[static_cast<size_t>(c.order[i])]);
        // No driver runs in this test, so there are no frames in which a deferred Destroy could
        // take effect.
        for (auto& cell : cells)
            DestroyImmediate(*cell);
    }
}

TEST(BrickRulesTest, StoredLevelsOutsideTheSetAreKeptWithinIt) {
    EXPECT_EQ(BrickGameCol::ClampLevel(0), 1);
    EXPECT_EQ(BrickGameCol::ClampLevel(-5), 1);
    EXPECT_EQ(BrickGameCol::ClampLevel(81), 80);
    EXPECT_EQ(BrickGameCol::ClampLevel(37), 37);
    EXPECT_EQ(BrickGameCol::ThemeSprite(1), "Zarn/Icons/BrickWorld1/blue");
    EXPECT_EQ(BrickGameCol::ThemeSprite(5), "Zarn/Icons/BrickWorld1/purple");
    EXPECT_EQ(BrickGameCol::ThemeSprite(9), "Zarn/Icons/BrickWorld1/red");
}

}  // namespace

namespace {

TEST_F(BrickPlayTest, TheTutorialSendsAFarDropBackAndPassesOnceTheSquareIsTappedOnTop) {
    pa::app::Options options = Options();
    options.scene = "GuideScence";
    // The tutorial's first-play flag must have its initial value, whatever earlier tests saved.
    std::filesystem::remove_all(options.dataDir);
    pa::drive::Driver driver(options);
    Run(driver, "wait 0.5");
    SceneObject* bar = FindObject("child2");
    SceneObject* place = FindObject("imgPos");
    ASSERT_TRUE(bar && place);
    const Vec3 start = bar->Position();
    // 80 units to the side is too far. The later drop at (40, 30) is 50 units away by the 3-4-5
    // triangle and is accepted, so the limit lies between the two.
    const Vec3 far = place->Position() + Vec3(80.f, 0.f, 0.f);
    Run(driver, fmt::format("press {},{}", start.x, start.y));
    Run(driver, fmt::format("move {},{} 0.3", far.x, far.y));
    Run(driver, "release");
    Run(driver, "wait 0.2");
    EXPECT_EQ(bar->Position(), start) << "80 units away springs back";

    const Vec3 near = place->Position() + Vec3(40.f, 30.f, 0.f);
    // The old start still holds, since the check above showed that the bar went back exactly
    // there.
    Run(driver, fmt::format("press {},{}", start.x, start.y));
    Run(driver, fmt::format("move {},{} 0.3", near.x, near.y));
    Run(driver, "release");
    Run(driver, "wait 0.2");
    // Exact equality: an accepted drop puts the bar on the target and does not leave it 50 units
    // off.
    EXPECT_EQ(bar->Position(), place->Position());
    auto texts = driver.ShownTexts();
    EXPECT_NE(std::ranges::find(texts, "请点击目标区域将其置于顶层以拼接成目标图形"), texts.end());

    // The bar now covers the square's lower row: tap its upper row.
    const Vec3 square = FindObject("child1")->Position() + Vec3(0.f, 100.f, 0.f);
    // A tap on the lower row would reach the bar lying on top instead of the square.
    Run(driver, fmt::format("tap {},{}", square.x, square.y));
    Run(driver, "wait 0.2");
    texts = driver.ShownTexts();
    EXPECT_NE(std::ranges::find(texts, "与目标图形一致,恭喜过关!"), texts.end());
    EXPECT_FALSE(DataManager::Instance()->GameData().isFirstPlay);
    // No command opens the next scene; the tutorial moves on by itself after its message, and this
    // wait leaves it time.
    Run(driver, "wait 2.2");
    EXPECT_EQ(Scenes::Current(), "BrickWorld1");
    texts = driver.ShownTexts();
    EXPECT_NE(std::ranges::find(texts, "第1关"), texts.end());
}

TEST_F(BrickPlayTest, TheLevelSelectFillsEveryOutlineEvenWhenClosedWhileFilling) {
    pa::app::Options options = Options();
    std::filesystem::remove_all(options.dataDir);
    pa::drive::Driver driver(options);
    Run(driver, "wait 0.5");
    Run(driver, "tap btnAllGuan");
    // Closed straight after opening, while outlines are still being added. The second opening then
    // has to finish the work without repeating what was done.
    Run(driver, "tap AllGuanPanel/Dialog/btnClose");
    Run(driver, "wait 0.2");
    Run(driver, "tap btnAllGuan");
    Run(driver, "wait 1.5");
    SceneObject* grid = FindObject("GuanGrids");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->ChildCount(), 80);
    // Searches depth first and returns the first "lvPos" it meets, or null. It is a std::function
    // held by reference because the lambda calls itself.
    std::function<SceneObject*(SceneObject&)> slot = [&](SceneObject& root) -> SceneObject* {
        for (SceneObject* child : root.Children()) {
            if (child->Name() == "lvPos") return child;
            if (SceneObject* found = slot(*child)) return found;
        }
        return nullptr;
    };
    for (int i = 0; i < 80; ++i) {
        SceneObject* lvPos = slot(grid->Child(i));
        ASSERT_TRUE(lvPos);
        // Zero would mean that closing stopped the filling for good, two that reopening filled the
        // slot again.
        EXPECT_EQ(lvPos->ChildCount(), 1) << "level " << i + 1 << " shows its outline once";
    }
}

TEST_F(BrickPlayTest, TheLevelSelectShowsTheFacesOfTheItemsInItsWindowOnly) {
    pa::drive::Driver driver(Options());
    Run(driver, "wait 0.5");
    Run(driver, "tap btnAllGuan");
    Run(driver, "wait 1.5");
    SceneObject* grid = FindObject("GuanGrids");
    ASSERT_TRUE(grid && grid->Parent());
    // Levels count from 1 and children from 0.
    auto face = [&](int level) { return grid->Child(level - 1).Find("Face"); };
    ASSERT_TRUE(face(1) && face(80));
    EXPECT_TRUE(face(1)->ActiveSelf() && face(6)->ActiveSelf()) << "the first rows show";
    EXPECT_FALSE(face(80)->ActiveSelf()) << "the last row is far below the window";
    // Zero is the bottom end of the scroll range, so this jumps to the last row.
    grid->Parent()->GetComponent<ScrollView>()->SetNormalizedPosition({0.f, 0.f});
    // The faces are switched as frames run, not within the call that scrolls.
    Run(driver, "wait 0.1");
    EXPECT_TRUE(face(80)->ActiveSelf()) << "scrolled to the end, the last row shows";
    EXPECT_FALSE(face(1)->ActiveSelf());
}

}  // namespace

namespace {

/// The union of the screen rectangles of the widgets under `root` that take touches.
Rect TouchArea(const SceneObject& root, bool cellsOnly) {
    Rect area{};
    // Needed because the empty start rectangle sits at the origin: joining it with the first
    // widget would stretch the area to the corner of the screen.
    bool any = false;
    std::function<void(const SceneObject&)> visit = [&](const SceneObject& object) {
        const auto* graphic = object.GetComponent<Graphic>();
        const auto* rect = object.GetComponent<RectTransform>();
        // With `cellsOnly` the objects tagged "cube" are measured, which is what the player sees
        // of a piece. Otherwise it is the graphics that accept touches, which may reach beyond the
        // visible cells.
        const bool counts = cellsOnly ? object.HasTag("cube") : graphic && graphic->raycastTarget;
        if (object.ActiveInHierarchy() && rect && counts) {
            const Rect r = rect->ScreenRect();
            if (!any) {
                area = r;
            } else {
                // Takes the outermost corners: spans 10 to 30 and 50 to 60 become 10 to 60, gap
                // included. The result is a bounding box and can cover places where no widget
                // lies.
                const Vec2 low = glm::min(area.Min(), r.Min());
                const Vec2 high = glm::max(area.Max(), r.Max());
                area = {low.x, low.y, high.x - low.x, high.y - low.y};
            }
            any = true;
        }
        for (const SceneObject* child : object.Children())
            visit(*child);
    };
    visit(root);
    // If nothing counted, this is an empty rectangle at the origin, which fails the minimum sizes
    // that callers ask for.
    return area;
}

// True when the rectangles come closer than `air` on both axes. With air 20, one ending at 100 and
// one starting at 115 count as overlapping, since 115 < 120. A negative value forgives a shallow
// overlap: with -0.5, edges that just meet do not count.
bool Overlap(const Rect& a, const Rect& b, float air) {
    return a.x < b.x + b.width + air && b.x < a.x + a.width + air && a.y < b.y + b.height + air &&
           b.y < a.y + a.height + air;
}

TEST_F(BrickPlayTest, EveryTrayPieceTakesTouchesOverAComfortableAreaWithAirAroundItsNeighbours) {
    pa::drive::Driver driver(Options());
    for (int level = 1; level <= 80; ++level) {
        SCOPED_TRACE(fmt::format("level {}", level));
        Open(driver, level);
        const Rect tray = FindObject("TrayCard")->GetComponent<RectTransform>()->ScreenRect();
        std::vector<Rect> drawn, touch;
        for (SceneObject* piece : FindAllWithTag("childrens")) {
            drawn.push_back(TouchArea(*piece, true));
            touch.push_back(TouchArea(*piece, false));
            // The wanted size is 120 pixels; the missing tenth absorbs rounding from the canvas
            // scale.
            EXPECT_GE(touch.back().width, 119.9f) << piece->Name();
            EXPECT_GE(touch.back().height, 119.9f) << piece->Name();
            // Two opposite corners are enough, because both rectangles are upright.
            EXPECT_TRUE(tray.Contains(drawn.back().Min()) && tray.Contains(drawn.back().Max()))
                << piece->Name() << " lies in the tray";
        }
        for (size_t i = 0; i < drawn.size(); ++i) {
            // Starting at i + 1 compares each pair once and no piece with itself.
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                EXPECT_FALSE(Overlap(drawn[i], drawn[j], 20.f)) << "pieces " << i << " and " << j;
                // Visible cells must stay 20 pixels apart, while touch areas may share an edge:
                // the half pixel only forgives rounding.
                EXPECT_FALSE(Overlap(touch[i], touch[j], -0.5f)) << "touch areas " << i << ", " << j;
            }
        }
    }
}

TEST_F(BrickPlayTest, APressBesideASmallPieceTakesItAndItGrowsToTheBoardsSize) {
    pa::drive::Driver driver(Options());
    Open(driver, 1);
    SceneObject* piece = FindObject("group1(Clone)_1");
    ASSERT_TRUE(piece);
    const Rect cells = TouchArea(*piece, true);
    // 25 pixels left of the visible cells at middle height, so the press can take the piece only
    // through the margin of its touch area.
    const Vec2 press(cells.x - 25.f, cells.Center().y);
    const Vec3 before = piece->Position();
    Run(driver, fmt::format("press {},{}", press.x, press.y));
    Run(driver, fmt::format("move {},{} 0.25", press.x, press.y + 600.f));
    Run(driver, "release");
    Run(driver, "wait 0.1");
    // Half of the 600 pixels dragged, which leaves room for snapping to a cell and for the change
    // of size.
    EXPECT_GT(glm::distance(piece->Position(), before), 300.f) << "the piece went with the finger";
    // Measured by its cells alone, so the margin that helped to catch the piece in the tray does
    // not count towards the 120 pixels.
    const Rect onBoard = TouchArea(*piece, true);
    EXPECT_GE(onBoard.width, 120.f);
    EXPECT_GE(onBoard.height, 120.f);
}

}  // namespace
