/*
 * Builds a puzzle level from templates and judges it by colours on screen, not by where the pieces
 * lie. LoadLevel sets isFirst, so the next drawn frame is sampled around the outline's cells; a
 * later isGrab request samples the piece cells the same way. Both cell lists go through SortCells
 * and Dedupe, so that an index means the same cell in each when the shapes agree. A match saves
 * the progress and runs Pass, which loads the scene for the next level. The sample lists and
 * isGrab are static, shared with the puzzle's other components.
 */
#include "brick_block/brick/BrickGameCol.h"

#include "brick_block/brick/TrayPiece.h"

#include "bridge/VyGame.h"
#include "puzzle/frame/DataManager.h"
#include "puzzle/frame/SoundManager.h"
#include "puzzle/menu/MenuSound.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace pa::brick_block {

using engine::Ref;
using engine::SceneObject;
using WFramework::Managers::DataManager;
using WFramework::Managers::SoundManager;

namespace {
constexpr const char* OutlinePath = "Zarn/Prefabs/Birck/Panert/level";
constexpr const char* PiecePath = "Zarn/Prefabs/Birck/Children/";
constexpr float OutlineDedupe = 3.f;  ///< Units; outline cells closer than this are one cell.
constexpr float PieceDedupe = 9.f;    ///< Units; piece cells closer than this are one cell.
constexpr float ColumnBand = 3.f;     ///< Units; cells this close in x sort as one column.
// Sample offsets in cell units (screen pixels at one pixel a unit): the first pixel of the
// left, right and upper neighbour, for the outline's 15-unit cells and the board's 35-unit ones.
constexpr int OutlineSide = 8, OutlineUpX = 5, OutlineUpY = 8;
// Sideways, 18 is the first whole unit past half a 35-unit cell (17.5), as 8 is past half a
// 15-unit one (7.5).
constexpr int BoardSide = 18, BoardUpX = 6, BoardUpY = 12;
constexpr float HintReach = 3.f;  ///< Units; a piece this close to its cell counts as placed.

void PlayBrick(SoundManager::BrickMusic clip) { Zarn::Menu::PlayOnce(SoundManager::AudioSourceType::brick, clip); }

using Zarn::Menu::PlayClick;

// The squared distance must stay under 1e-10, so this allows for float noise only: a step of 1/255
// in one channel already squares to about 1.5e-5 and fails.
bool SameColour(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

/// The three pixels read around a cell: beside it on the left and right, and above it.
struct Samples {
    glm::ivec2 left, right, up;
};

/// The offsets are in the cell's own units, so that they reach the same place on a magnified
/// board or outline; at one screen unit per cell unit they are plain pixels. Fractions are
/// dropped after the offset is added.
Samples SamplesOf(const engine::Camera& camera, const SceneObject& cell, int side, int upX,
                  int upY) {
    // The cell's world scale turns cell units into screen units: at scale 2, a side offset of 18
    // reaches 36 pixels from the centre.
    const engine::Vec3 screen = camera.WorldToScreenPoint(cell.Position());
    const float unit = cell.LossyScale().x;
    auto pixel = [&](float dx, float dy) {
        return glm::ivec2(static_cast<int>(screen.x + dx * unit),
                          static_cast<int>(screen.y + dy * unit));
    };
    return {pixel(-side, 0.f), pixel(side, 0.f), pixel(upX, upY)};
}

void SetImagesSprite(SceneObject& root, const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* image = root.GetComponent<engine::Image>()) image->SetSprite(sprite);
    for (SceneObject* child : root.Children())
        SetImagesSprite(*child, sprite);
}
}  // namespace

BrickGameCol::BrickGameCol() : hint(BrickHintTable()) {}

void BrickGameCol::Describe(engine::Fields<BrickGameCol>& fields) {
    fields.Add("PassTX", &BrickGameCol::PassTX)
        .Add("rawImgPass", &BrickGameCol::rawImgPass)
        .Add("AllGuanPanel", &BrickGameCol::AllGuanPanel)
        .Add("PausePanel", &BrickGameCol::PausePanel)
        .Add("btnHint", &BrickGameCol::btnHint)
        .Add("btnAllGuan", &BrickGameCol::btnAllGuan)
        .Add("btnPause", &BrickGameCol::btnPause)
        .Add("trayCard", &BrickGameCol::trayCard)
        .Add("targetPanel", &BrickGameCol::targetPanel)
        .Add("minTouch", &BrickGameCol::minTouch)
        .Add("trayGap", &BrickGameCol::trayGap)
        .Add("trayInset", &BrickGameCol::trayInset)
        .Add("trayMinScale", &BrickGameCol::trayMinScale)
        .Add("targetInset", &BrickGameCol::targetInset)
        .Add("maxOutlineScale", &BrickGameCol::maxOutlineScale);
}

// The level list calls this too, so a level's picture there has the colour of its pieces in play.
// Level 80 leaves remainder 2 and is purple.
std::string BrickGameCol::ThemeSprite(int level) {
    switch (level % 3) {
        case 1:
            return "Zarn/Icons/BrickWorld1/blue";
        case 2:
            return "Zarn/Icons/BrickWorld1/purple";
        default:
            return "Zarn/Icons/BrickWorld1/red";
    }
}

int BrickGameCol::ClampLevel(int lv) {
    return std::clamp(lv, 1, LevelCount);
}

void BrickGameCol::LayOutNow(SceneObject& root) {
    if (auto* rect = root.GetComponent<engine::RectTransform>()) rect->ApplyLayout();
    for (SceneObject* child : root.Children())
        LayOutNow(*child);
}

void BrickGameCol::OnStart() {
    AndroidInvoke::VyGame::OpenAdNativeBanner(100);
    data = &DataManager::Instance()->GameData();
    imgPass = engine::FindObject("imgPass");
    imgPassMask = engine::FindObject("imgPassMask");
    targerPos = engine::FindObject("targerPos");
    pos = engine::FindObject("pos");
    if (SceneObject* caption = engine::FindObject("txtLv"))
        txtLv = caption->GetComponent<engine::Text>();
    if (btnHint) btnHint->onClick.Add(*this, [this] { Hint(); });
    if (btnAllGuan) btnAllGuan->onClick.Add(*this, [this] { AllGuanBtn(); });
    if (btnPause) btnPause->onClick.Add(*this, [this] { PausePanelBtn(); });
    // A record written by hand or by an older build may name a level that does not exist.
    data->lv = ClampLevel(data->lv);
    // Kept apart from data->lv, which moves on at a pass: Hint and TestPieces need the number of
    // the level that was built.
    currentLv = data->lv;
    LoadLevel(currentLv);
    if (imgPassMask) imgPassMask->SetActive(false);
    if (imgPass) imgPass->SetActive(false);
    SoundManager::Instance()->PlaySfx(SoundManager::AudioSourceType::BgMusic,
                                      SoundManager::Name(SoundManager::BrickMusic::bgMusic), true);
}

// Leaving early, for want of a parent object or an outline template, keeps isFirst as it was, so
// no sampling is requested for a level that was not built.
void BrickGameCol::LoadLevel(int lv) {
    if (txtLv) txtLv->SetText("第" + std::to_string(lv) + "关");
    if (!targerPos || !pos) {
        engine::Log::Error("BrickGameCol: the scene lacks targerPos or pos");
        return;
    }
    // FitOutline and ArrangeTray read the screen rectangles of the cards, which must be current
    // before anything is measured against them.
    if (engine::Canvas* canvas = engine::Canvas::Of(*targerPos))
        LayOutNow(canvas->RootCanvas()->Object());
    SceneObject* outlineTemplate = engine::Assets::LoadTemplate(OutlinePath + std::to_string(lv));
    if (!outlineTemplate) return;
    // FitOutline puts its magnification on this object, so it has to start from 1 for the outline
    // to be measured at its own size.
    targerPos->SetLocalScale({1.f, 1.f, 1.f});
    Ref<SceneObject> outline = engine::Instantiate(*outlineTemplate, targerPos);
    LayOutNow(*outline);
    outline->SetPosition(targerPos->Position());

    // Counted before the pieces are made, because they become children of the same parent and
    // would be counted as slots.
    const int slots = pos->ChildCount();
    std::vector<Ref<SceneObject>> pieces;
    for (int i = 0; i < outline->ChildCount(); ++i) {
        const std::string name = outline->Child(i).Name();
        SceneObject* pieceTemplate = engine::Assets::LoadTemplate(PiecePath + name);
        if (!pieceTemplate) continue;
        Ref<SceneObject> piece = engine::Instantiate(*pieceTemplate, pos);
        // The number is the outline child's place, from 1, and counts children whose template
        // failed to load. The hint table finds pieces by this full name, such as
        // "group2.5(Clone)_3", so the format must not change.
        piece->SetName(piece->Name() + "_" + std::to_string(i + 1));
        LayOutNow(*piece);
        // Keeps the list no longer than the slots, so that ArrangeTray and the loop below can use
        // one index for both.
        if (i < slots) pieces.push_back(piece);
    }
    // Moves the slots first; the pieces then take over the slot positions. If ArrangeTray leaves
    // early, they land where the scene put the slots.
    ArrangeTray(pieces);
    for (size_t i = 0; i < pieces.size(); ++i)
        pieces[i]->SetPosition(pos->Child(static_cast<int>(i)).Position());
    LayOutNow(*outline);
    FitOutline(*outline);

    // Comes after FitOutline because sorting and deduplication work on world positions, which the
    // magnification has changed.
    SortTargetGeZi();
    // The list is static and can still hold entries from an earlier level.
    childGeZi.clear();
    for (SceneObject* cell : engine::FindAllWithTag("cube"))
        childGeZi.emplace_back(cell);

    const auto sprite = engine::Assets::Load<engine::Sprite>(ThemeSprite(lv));
    // Every image of a piece takes the theme sprite, the cells and their black rims alike (it is
    // flat and opaque, so the rims stay black): the pieces then draw from one texture, and the
    // whole tray in one batch.
    for (SceneObject* piece : engine::FindAllWithTag("childrens"))
        SetImagesSprite(*piece, sprite);
    SetImagesSprite(*outline, sprite);
    // Resets the outline's own scale only; the magnification sits on its parent and stays.
    outline->SetLocalScale({1.f, 1.f, 1.f});
    isFirst = true;
}

// Measures the box around the outline's tagged cells and picks the largest scale that fits the
// card, within limits. With 400 by 300 units of room, a 120 by 60 outline gets min(3.33, 5) =
// 3.33, while a 60 by 60 one would get 5 and is held to a maxOutlineScale of 4.
void BrickGameCol::FitOutline(SceneObject& outline) {
    if (!targetPanel) return;
    const auto* card = targetPanel->GetComponent<engine::RectTransform>();
    if (!card) return;
    engine::Vec2 low(std::numeric_limits<float>::max());
    engine::Vec2 high(std::numeric_limits<float>::lowest());
    std::function<void(const SceneObject&)> gather = [&](const SceneObject& object) {
        const auto* rect = object.GetComponent<engine::RectTransform>();
        if (rect && object.HasTag("targetGeZi")) {
            const engine::Rect r = rect->ScreenRect();
            low = glm::min(low, r.Min());
            high = glm::max(high, r.Max());
        }
        for (const SceneObject* child : object.Children())
            gather(*child);
    };
    gather(outline);
    // With no tagged cell the limits keep their reversed start values, and there is nothing to fit
    // or divide by.
    if (low.x > high.x) return;
    // The samples need at least one screen unit per outline unit.
    const engine::Vec2 room = card->ScreenRect().Size() - engine::Vec2(2.f * targetInset);
    const engine::Vec2 size = high - low;
    const float scale =
        std::clamp(std::min(room.x / size.x, room.y / size.y), 1.f, maxOutlineScale);
    const engine::Vec3 at = targerPos->Position();
    // Scaling happens about targerPos, so an off-centre box drifts further out: a centre 10 units
    // to the right lies 30 to the right at scale 3. Moving the outline back by offset times scale
    // puts its centre on targerPos.
    const engine::Vec2 offset = (low + high) / 2.f - engine::Vec2(at);
    targerPos->SetLocalScale({scale, scale, 1.f});
    outline.SetPosition(at - engine::Vec3(offset * scale, 0.f));
}

// Works in screen units throughout: measures each piece, lets TrayLayout find a common scale and a
// root point for each, then moves the slots there and hands each piece its size and touch area.
void BrickGameCol::ArrangeTray(const std::vector<Ref<SceneObject>>& pieces) {
    SceneObject* board = pos->Parent();
    const auto* card = trayCard ? trayCard->GetComponent<engine::RectTransform>() : nullptr;
    if (!board || !card || pieces.empty()) return;
    // Screen units per piece unit on the board: the pieces lie at the board's scale there.
    const float boardScale = board->LossyScale().x;
    std::vector<TrayLayout::Item> items;
    for (const auto& piece : pieces) {
        const auto [low, high] = TrayPiece::Bounds(*piece);
        items.push_back({low, high});
    }
    engine::Rect room = card->ScreenRect();
    room = {room.x + trayInset, room.y + trayInset, room.width - 2.f * trayInset,
            room.height - 2.f * trayInset};
    const TrayLayout layout =
        TrayLayout::Arrange(items, room, boardScale, trayMinScale, minTouch, trayGap);
    for (size_t i = 0; i < pieces.size(); ++i) {
        SceneObject& slot = pos->Child(static_cast<int>(i));
        slot.SetPosition({layout.roots[i], slot.Position().z});
        // The layout's scale is in screen units per piece unit, while the piece inherits the
        // board's scale, so that is divided out: 1.2 on a board at scale 2 gives the piece 0.6.
        TrayPiece::Put(*pieces[i], layout.scale / boardScale, items[i].min, items[i].max,
                       minTouch, trayGap, layout.scale);
    }
}

// The band makes this comparison non-transitive: at x 0, 2 and 4, neighbours share a column but
// the outer two do not. That breaks the strict weak ordering std::sort requires, so the pairwise
// passes must stay. Every reference has to be live, as positions are read unchecked.
void BrickGameCol::SortCells(std::vector<Ref<SceneObject>>& cells) {
    const int count = static_cast<int>(cells.size());
    for (int i = 0; i < count - 1; ++i) {
        for (int j = 0; j < count - 1 - i; ++j) {
            const engine::Vec3 a = cells[j]->Position();
            const engine::Vec3 b = cells[j + 1]->Position();
            // Swaps when a lies in a column further right, or in the same column but lower. For a
            // at (100, 0) and b at (102, 35) the columns match and b is higher, so b goes first.
            if (a.x > b.x + ColumnBand ||
                (a.x < b.x + ColumnBand && a.x > b.x - ColumnBand && a.y < b.y))
                std::swap(cells[j], cells[j + 1]);
        }
    }
}

std::vector<Ref<SceneObject>> BrickGameCol::Dedupe(const std::vector<Ref<SceneObject>>& sorted,
                                                   float threshold) {
    std::vector<Ref<SceneObject>> kept;
    for (size_t i = 0; i < sorted.size(); ++i) {
        // Compares with the previous cell even if that one was dropped, so a chain collapses:
        // heights 4, 2 and 0 with a threshold of 3 leave only the first. A gap equal to the
        // threshold also counts as the same cell.
        if (i == 0 || glm::distance(sorted[i - 1]->Position(), sorted[i]->Position()) > threshold)
            kept.push_back(sorted[i]);
    }
    return kept;
}

void BrickGameCol::SortTargetGeZi() {
    targetGeZi.clear();
    for (SceneObject* cell : engine::FindAllWithTag("targetGeZi"))
        targetGeZi.emplace_back(cell);
    SortCells(targetGeZi);
    targets = Dedupe(targetGeZi, OutlineDedupe);
    // Sized with targets, since the samples are stored and compared by the same index.
    targerColor.assign(targets.size(), {});
    targerColorTop.assign(targets.size(), {});
}

void BrickGameCol::OnFrame() {
    // Headless runs draw only frames someone asks for; the test needs this one drawn.
    if (isFirst || isGrab) engine::Camera::RequestFrame();
}

// Sampling must wait until a frame is drawn. The outline comes first, so that its colours exist if
// a test is requested in the same frame. Without a main camera both flags stay set and the work is
// tried again after a later frame.
void BrickGameCol::OnAfterRender() {
    if (!isFirst && !isGrab) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    if (isFirst) {
        myTex = GetComponent<engine::Camera>()->ReadLastFrame();
        for (size_t i = 0; i < targets.size(); ++i) {
            if (!targets[i]) continue;
            const Samples at = SamplesOf(*camera, *targets[i], OutlineSide, OutlineUpX, OutlineUpY);
            targerColor[i] = {myTex.GetPixel(at.left.x, at.left.y),
                              myTex.GetPixel(at.right.x, at.right.y)};
            targerColorTop[i] = myTex.GetPixel(at.up.x, at.up.y);
        }
        myTex = {};
        isFirst = false;
    }
    if (isGrab) TestPieces();
    // One request buys one test, whether or not the level was solved.
    isGrab = false;
}

// Runs only from OnAfterRender, which has checked that a main camera exists.
void BrickGameCol::TestPieces() {
    engine::Camera* camera = engine::Camera::Main();
    myTex = GetComponent<engine::Camera>()->ReadLastFrame();
    // SortCells reads every position, so references to destroyed cells have to go first.
    std::erase_if(childGeZi, [](const Ref<SceneObject>& cell) { return !cell; });
    SortCells(childGeZi);
    // Cells of different pieces lying on one board cell merge here, so the count below is of
    // distinct covered cells.
    const std::vector<Ref<SceneObject>> cells = Dedupe(childGeZi, PieceDedupe);
    childColor.assign(cells.size(), {});
    childColorTop.assign(cells.size(), {});
    for (size_t i = 0; i < cells.size(); ++i) {
        const Samples at = SamplesOf(*camera, *cells[i], BoardSide, BoardUpX, BoardUpY);
        childColor[i] = {myTex.GetPixel(at.left.x, at.left.y),
                         myTex.GetPixel(at.right.x, at.right.y)};
        childColorTop[i] = myTex.GetPixel(at.up.x, at.up.y);
    }
    myTex = {};
    // Equal counts are also what makes the shared index below valid for both lists.
    if (cells.size() != targets.size()) return;
    // The samples tell what lies beside and above each cell, so equal colours in equal order mean
    // the same shape. Positions are not compared.
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!SameColour(childColor[i][0], targerColor[i][0])) return;
        if (!SameColour(childColor[i][1], targerColor[i][1])) return;
        if (!SameColour(childColorTop[i], targerColorTop[i])) return;
    }
    const int c = currentLv;
    // maxPassLv is the highest level open to play and never drops here. Solving level 5 when it is
    // 20 sets lv to 6 and leaves it at 20; solving 20 raises both to 21. After the last level lv
    // returns to 1 and allLvPass records the finish.
    if (c < data->MaxLv) {
        data->lv = c + 1;
        if (data->lv >= data->maxPassLv) data->maxPassLv = data->lv;
    } else {
        if (c == data->MaxLv) data->allLvPass = true;
        data->lv = 1;
    }
    // Saved before the celebration, so leaving during it does not lose the pass.
    DataManager::SaveByJson();
    StartRoutine(Pass());
}

// Shows the mask at once, the pass picture after 0.3 seconds and the effect 0.5 seconds later,
// then holds for 2 seconds. OnStart picks up the next level from data->lv, which was set before
// this routine began.
engine::Routine BrickGameCol::Pass() {
    AndroidInvoke::VyGame::OpenAdInters();
    if (imgPassMask) imgPassMask->SetActive(true);
    co_await engine::Seconds(0.3f);
    PlayBrick(SoundManager::BrickMusic::passMusic);
    if (imgPass) imgPass->SetActive(true);
    co_await engine::Seconds(0.5f);
    if (PassTX) engine::Instantiate(*PassTX, imgPass ? imgPass->ParentRef() : nullptr);
    if (rawImgPass) rawImgPass->SetActive(true);
    co_await engine::Seconds(2.f);
    if (imgPassMask) imgPassMask->SetActive(false);
    if (imgPass) imgPass->SetActive(false);
    engine::Assets::UnloadUnused();
    engine::Scenes::Load("BrickWorld1");
}

// Places at most one misplaced piece a press, in drawing order. With rows 0 and 1 in place and row
// 2 off, row 1 is snapped and raised, row 2 is placed above it, and the loop ends. If all are in
// place, the order is still restored and a test requested.
void BrickGameCol::Hint() {
    PlayClick();
    auto found = hint.find(currentLv);
    if (found == hint.end()) return;
    SceneObject* grids = engine::FindObject("grids");
    if (!grids) return;
    const HintRows& rows = found->second;
    for (size_t r = 0; r < rows.size(); ++r) {
        SceneObject* piece = engine::FindObject(rows[r][0]);
        SceneObject* cell = grids->Find(rows[r][1]);
        if (!piece || !cell) return;  // a broken row ends the hint without a test
        const float distance = glm::distance(piece->Position(), cell->Position());
        if (distance > HintReach) {
            // A piece still in the tray is drawn smaller than on the board, and the samples need
            // it at board size.
            if (auto* tray = piece->GetComponent<TrayPiece>()) tray->TakeFullSize(piece->Position());
            piece->SetPosition(cell->Position());
            piece->SetAsLastSibling();
            break;
        }
        // The bottom piece needs no raising: each later one is moved above it.
        if (r == 0) continue;
        piece->SetPosition(cell->Position());
        piece->SetAsLastSibling();
    }
    isGrab = true;
}

void BrickGameCol::AllGuanBtn() {
    PlayClick();
    if (AllGuanPanel) AllGuanPanel->SetActive(true);
}

void BrickGameCol::PausePanelBtn() {
    AndroidInvoke::VyGame::OpenAdInters();
    if (PausePanel) PausePanel->SetActive(true);
    PlayClick();
    // Stops scaled time for the whole game; the pause panel's buttons each set it back to 1.
    engine::Time::SetTimeScale(0.f);
}

// Removes the pieces but leaves the outline. TestPieces drops the dead cell references from
// childGeZi.
void BrickGameCol::DestroyLevel() {
    for (SceneObject* piece : engine::FindAllWithTag("childrens"))
        engine::Destroy(*piece);
}

}  // namespace pa::brick_block
