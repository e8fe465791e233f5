/*
 * Runs the round by passing static flags between this component, the cubes and the panels. When a
 * landed piece raises isCreate, OnFrame schedules RayObjs, which measures the columns and places
 * the marker grid, and then CreateCubeFly, which picks neighbouring free cells and makes cubes at
 * the spawn points of the same numbers. The new piece is turned about the axis and lifted clear of
 * the heap. Landed cubes call DestoryCube, which removes full layers and lets the cubes above fall
 * again. A column that is too high leads to the revive panel or to GameOver, and OnFrame later
 * picks up isRevive or gameJieSuan.
 */
#include "brick_block/block/BuildingBlockGameCol.h"

#include "brick_block/block/BaseRotate.h"
#include "brick_block/block/CubeCol.h"
#include "bridge/VyGame.h"
#include "puzzle/frame/DataManager.h"
#include "puzzle/frame/DataSetter.h"
#include "puzzle/frame/GlyphWarmUp.h"
#include "puzzle/frame/SoundManager.h"
#include "puzzle/menu/MenuSound.h"
#include "puzzle/menu/RankUI.h"
#include "puzzle/stacking/BgGradientCtrl.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pa::brick_block {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using WFramework::Managers::DataManager;
using WFramework::Managers::SoundManager;

namespace {
constexpr int TopLayer = 12;                  ///< Layers tested by a clear; a column above dies.
constexpr float WarningHeight = 10.f;
constexpr float ProbeReach = 20.f;
constexpr float FreeCellProbe = 7.f;
// Radius of the test at a cell's centre, tiny so that a cube in a neighbouring cell does not count
// as filling this one.
constexpr float CellTaken = 0.01f;
constexpr float CameraEase = 0.07f;  ///< Share of the way per frame.
constexpr float BaseCameraSize = 7.f;
constexpr float BaseCameraHeight = 63.5f;
constexpr float ReviveClearAbove = 7.f;
/// Units between the highest heap cube and the lowest cube of a new piece: one empty layer, so
/// that a piece never appears inside a column that has grown to the top of the spawn points.
constexpr float SpawnClearance = 2.f;

using Zarn::Menu::PlayOnce;

// Markers carry their cell number as their name. std::stoi throws when there are no leading digits
// or the number overflows int; both give 0, which ChangeSpheresPos counts among the numbers up to
// 9.
int MarkerNumber(const SceneObject& marker) {
    try {
        return std::stoi(marker.Name());
    } catch (...) {
        return 0;
    }
}
}  // namespace

void BuildingBlockGameCol::Describe(engine::Fields<BuildingBlockGameCol>& fields) {
    fields.Add("GameOverPanel", &BuildingBlockGameCol::GameOverPanel)
        .Add("UseDiamondPanel", &BuildingBlockGameCol::UseDiamondPanel)
        .Add("imgMask", &BuildingBlockGameCol::imgMask)
        .Add("imgBg", &BuildingBlockGameCol::imgBg)
        .Add("pos", &BuildingBlockGameCol::pos)
        .Add("myMaterial", &BuildingBlockGameCol::myMaterial)
        .Add("BgColorStart", &BuildingBlockGameCol::BgColorStart)
        .Add("BgColorEnd", &BuildingBlockGameCol::BgColorEnd)
        .Add("colorSpeed", &BuildingBlockGameCol::colorSpeed);
}

int BuildingBlockGameCol::NextColorIndex(int current, int count) {
    if (count <= 1) return 0;  // one pair: stay on it
    const int next = current + 1;
    // With 4 pairs the index runs 0, 1, 2, 3, 1, 2, 3, so pair 0 shows only when the random start
    // picks it.
    return next >= count ? 1 : next;
}

// Returns the turn with the smallest sum, numbered 1 to 4 as the switch in RandomPosWeis expects.
// The strict comparison keeps the earliest of equal sums: {6, 5, 5, 7} gives 2, the turn by 90
// degrees.
int BuildingBlockGameCol::ChooseOrientation(const std::array<float, 4>& sums) {
    int best = 0;
    for (int i = 1; i < 4; ++i) {
        if (sums[i] < sums[best]) best = i;
    }
    return best + 1;
}

void BuildingBlockGameCol::OnStart() {
    // Raised before this round makes a cube, because each cube copies the number when it starts
    // and compares it when it is removed.
    ++round;
    if (imgBg) bgGradientCtrl = imgBg->GetComponent<Tessarun::Modules::BgGradientCtrl>();
    const auto* setter = ::DataSetter::Instance();
    // One revive per entry of the prize list. Without a DataSetter the count is 0, and RayObjs
    // then goes straight to GameOver.
    totalReviveTimes = currentReviveTimes =
        setter ? static_cast<int>(setter->reviveDiamondPrize_BuildingBlock.size()) : 0;
    StartRoutine(ChangeColorEnum());
    AndroidInvoke::VyGame::OpenAdNativeBanner(100);
    auto* sound = SoundManager::Instance();
    sound->AdjustAudioSourceVolume(SoundManager::AudioSourceType::block, 0.25f);
    sound->PlaySfx(SoundManager::AudioSourceType::BgMusic,
                   SoundManager::Name(SoundManager::BrickMusic::blockbgm), true);

    // These flags are static and outlive the scene, so each start has to reset them before OnFrame
    // reads them.
    isGameOver = false;
    // Requests left over from a round that ended mid-offer must not reach this one.
    isRevive = false;
    gameJieSuan = false;
    isCreate = false;
    isFly = false;
    if (SceneObject* t = engine::FindObject("txtScore")) txtScore = t->GetComponent<engine::Text>();
    Zarn::WarmSceneGlyphs();
    if (SceneObject* t = engine::FindObject("txtDiamondCount"))
        txtDiamondCount = t->GetComponent<engine::Text>();
    if (SceneObject* holder = Object().Parent()) bigTX = holder->Find("exp_big");
    parent = engine::FindObject("parent");
    if (SceneObject* camera = engine::FindObject("Main Camera"))
        mainCamera = camera->GetComponent<engine::Camera>();
    rayObjs.clear();
    for (SceneObject* probe : engine::FindAllWithTag("rayObj"))
        rayObjs.emplace_back(probe);
    spheres = engine::FindObject("spheres");
    spheresPos = engine::FindObject("spheresPos");
    CubeParentObj = engine::Assets::LoadTemplate("Zarn/Prefabs/BuildingBlock/CubeFly");
    blockFirstPlayObj = engine::Assets::LoadTemplate("Zarn/Prefabs/BuildingBlock/blockFirstPlay");
    if (txtDiamondCount) txtDiamondCount->SetText("");
    score = 0;
    if (DataManager::Instance()->GameData().isFirstBlock)
        FirstPlay();
    else
        CreateCubeFly();
}

engine::Routine BuildingBlockGameCol::ChangeColorEnum() {
    // Only indexes present in both lists are used: 5 start colours and 3 end colours make 3 pairs.
    const int pairs = static_cast<int>(std::min(BgColorStart.size(), BgColorEnd.size()));
    if (pairs == 0 || !bgGradientCtrl) co_return;
    colorIndex = engine::Random::Range(0, pairs);  // upper bound excluded
    bgGradientCtrl->SetColor(BgColorStart[colorIndex], BgColorEnd[colorIndex]);
    bgGradientCtrl->ChangeColor(BgColorStart[colorIndex], BgColorEnd[colorIndex],
                                static_cast<float>(colorSpeed));
    while (true) {
        co_await engine::Seconds(8.f);
        colorIndex = NextColorIndex(colorIndex, pairs);
        bgGradientCtrl->ChangeColor(BgColorStart[colorIndex], BgColorEnd[colorIndex],
                                    static_cast<float>(colorSpeed));
    }
}

void BuildingBlockGameCol::OnFrame() {
    const bool tutorial = DataManager::Instance()->GameData().isFirstBlock;
    // Landing cubes score in the tutorial too, but the label stays at 0 until CreateCubeFly clears
    // isFirstBlock; the points then appear together.
    if (txtScore) txtScore->SetText(tutorial ? "0" : std::to_string(score));
    // The order of the delays matters. A landed cube runs DestoryCube after 0.1 s, so cubes above
    // a cleared layer have about half a second to drop before RayObjs measures at 0.6 s.
    // CreateCubeFly follows at 0.8 s because it reads the marker grid that RayObjs has placed and
    // the isGameOver it may have set. Clearing isCreate keeps this to one schedule per landing.
    if (isCreate && !isGameOver) {
        Invoke("RayObjs", 0.6f, [this] { RayObjs(); });
        Invoke("CreateCubeFly", 0.8f, [this] { CreateCubeFly(); });
        isCreate = false;
    }
    if (isFly && !isGameOver) {
        CubeFloodSort();
        const std::vector<SceneObject*> falling = engine::FindAllWithTag("CubeFly");
        if (!falling.empty() && !CubeFlood.empty()) {
            const double y = falling.front()->Position().y;
            const double t = CubeFlood.back()->Position().y;
            // With the heap's top cube at 5, the piece is attached once its first listed cube is
            // at 6.4 or lower. While isRotate is set the attachment waits for a later frame.
            if (t + 1.4 >= y && !BaseRotate::isRotate) {
                // Close to the heap the piece turns with the base.
                for (SceneObject* cube : falling)
                    cube->SetParent(ObjectRef(), true);
            }
        }
    }
    if (gameJieSuan) {
        GameOver();
        gameJieSuan = false;
    }
    // Uses up one revive and gives the clean-up a second before the next piece. isGameOver has to
    // be false by then, or CreateCubeFly returns without making anything.
    if (isRevive) {
        Revive();
        --currentReviveTimes;
        isRevive = false;
        isGameOver = false;
        BaseRotate::isClick = true;
        Invoke("CreateCubeFly", 1.f, [this] { CreateCubeFly(); });
    }
    if (isChangeCamera) ChangeCamrea();
}

// Makes one cube at a spawn point, unrotated. The piece's cubes share pieceId, by which
// CubeCol::Land gathers them, and exactly one should be marked first, since that one requests the
// next piece. CubeParentObj must be loaded.
Ref<SceneObject> BuildingBlockGameCol::MakeCube(SceneObject& spawn, bool first, int pieceId,
                                                const std::string& name) {
    Ref<SceneObject> cube = engine::Instantiate(*CubeParentObj, parent);
    cube->SetPosition(spawn.Position());
    cube->SetRotation(engine::Quat{1.f, 0.f, 0.f, 0.f});
    if (!name.empty()) cube->SetName(name);
    if (auto* col = cube->GetComponent<CubeCol>()) {
        col->isFirst = first;
        col->ID = pieceId;
    }
    if (!myMaterial.empty()) {
        if (auto* renderer = cube->GetComponentInChildren<engine::MeshRenderer>(true))
            renderer->SetSharedMaterial(myMaterial[static_cast<size_t>(index) % myMaterial.size()]);
    }
    return cube;
}

// Starts the tutorial with a fixed piece at pos1, pos2 and pos4 under ID 0, which normal pieces do
// not use because id starts at 1. It falls for one second, then FirstPlayPause stops it.
void BuildingBlockGameCol::FirstPlay() {
    if (blockFirstPlayObj) engine::Instantiate(*blockFirstPlayObj, ObjectRef());
    // A restart right after the tutorial's tap must not meet a half-done tutorial.
    BaseRotate::isFirst = false;
    BaseRotate::ResetTutorial();
    if (!CubeParentObj || !parent) return;
    const int spawns[] = {1, 2, 4};
    bool first = true;
    for (int k : spawns) {
        SceneObject* spawn = engine::FindObject("pos" + std::to_string(k));
        if (!spawn) continue;
        MakeCube(*spawn, first, 0, "");
        first = false;
    }
    CubeTipsCol::isActive = true;
    CubeCol::speed = 5.f;
    Invoke("FirstPlayPause", 1.f, [this] { FirstPlayPause(); });
}

// Speed is shared by all cubes, so setting it to 0 freezes the whole piece in the air; up to that
// moment it has dropped about 5 units.
void BuildingBlockGameCol::FirstPlayPause() {
    CubeCol::speed = 0.f;
    if (imgMask) imgMask->SetActive(true);
    BaseRotate::isFirst = true;
}

SceneObject* BuildingBlockGameCol::Marker(int number) const {
    return spheres ? spheres->Find(std::to_string(number)) : nullptr;
}

void BuildingBlockGameCol::CreateCubeFly() {
    Data& data = DataManager::Instance()->GameData();
    // Saved with every piece, so once a normal piece has been requested later rounds start without
    // FirstPlay.
    data.isFirstBlock = false;
    DataManager::SaveByJson();
    ChangeSpheresPos();
    if (isGameOver) return;
    if (emptySphere.empty()) {
        // Nothing free: place the grid again from the heap and look once more.
        RayObjs();
        ChangeSpheresPos();
        if (emptySphere.empty() || isGameOver) return;
    }
    // The upper bound is excluded, so this gives 3 or 4 cubes. It is a maximum: the piece stays
    // smaller when no neighbouring cell qualifies.
    createCount = engine::Random::Range(3, 5);
    // Advanced once per piece, so its cubes share a material and, with more than one in the list,
    // the next piece differs.
    if (!myMaterial.empty()) index = (index + 1) % static_cast<int>(myMaterial.size());

    // The first cube comes from the front of emptySphere, where the cells of the lowest marker
    // layer are expected. With none counted it falls back to the first free cell.
    posID = firstCount > 0 ? engine::Random::Range(0, firstCount) : 0;
    SceneObject* cell = emptySphere[static_cast<size_t>(posID)].Get();
    posid = MarkerNumber(*cell);
    if (SceneObject* spawn = engine::FindObject("pos" + std::to_string(posid)))
        MakeCube(*spawn, true, id, "CubeFly0" + std::to_string(id));
    // Chosen cells leave the list. This prevents choosing one twice and also lets the cell above a
    // chosen one pass the test for a free cell below.
    emptySphere.erase(emptySphere.begin() + posID);

    for (int made = 1; made < createCount; ++made) {
        SceneObject* previous = Marker(posid);
        if (!previous) break;
        std::vector<size_t> candidates;
        for (size_t i = 0; i < emptySphere.size(); ++i) {
            SceneObject* other = emptySphere[i].Get();
            if (!other) continue;
            const float distance = glm::distance(other->Position(), previous->Position());
            // Markers one unit apart are neighbours; the range above 0.9 and up to 1.1 allows for
            // rounding and leaves out diagonals at about 1.41.
            if (distance <= 0.9f || distance > 1.1f) continue;
            const int number = MarkerNumber(*other);
            if (number > 9) {
                // A cell above another free cell would hang in the air.
                const bool belowFree = std::ranges::any_of(
                    emptySphere,
                    [&](const Ref<SceneObject>& m) { return m && MarkerNumber(*m) == number - 9; });
                if (belowFree) continue;
            }
            candidates.push_back(i);
        }
        if (candidates.empty()) continue;
        const size_t pick = candidates[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(candidates.size())))];
        posid = MarkerNumber(*emptySphere[pick]);
        if (SceneObject* spawn = engine::FindObject("pos" + std::to_string(posid)))
            MakeCube(*spawn, false, id, "CubeFly" + std::to_string(id));
        emptySphere.erase(emptySphere.begin() + static_cast<long>(pick));
    }
    // Both steps need the complete piece, as they find its cubes by the CubeFly tag. Turning about
    // the vertical axis leaves heights unchanged, so the lift still fits.
    RandomPosWeis();
    LiftClearOfHeap();
    ++id;
    CubeCol::speed = 5.f;
    isFly = true;
    CubeTipsCol::isActive = true;
}

void BuildingBlockGameCol::LiftClearOfHeap() {
    const std::vector<SceneObject*> piece = engine::FindAllWithTag("CubeFly");
    if (piece.empty()) return;
    float heapTop = -std::numeric_limits<float>::infinity();
    for (SceneObject* object : engine::FindAllWithTag("CubeFlood"))
        heapTop = std::max(heapTop, object->Position().y);
    float lowest = std::numeric_limits<float>::infinity();
    for (SceneObject* cube : piece)
        lowest = std::min(lowest, cube->Position().y);
    // With the heap's top at 9 and the piece's lowest cube at 10, the lift is 1. An empty heap
    // leaves heapTop at minus infinity, so the lift is negative and nothing moves. The whole piece
    // rises by one amount and keeps its shape.
    const float lift = heapTop + SpawnClearance - lowest;
    if (lift <= 0.f) return;
    for (SceneObject* cube : piece)
        cube->SetPosition(cube->Position() + Vec3(0.f, lift, 0.f));
}

// Rebuilds the list of free cells around the grid's current position, so RayObjs should have
// placed the grid first. CreateCubeFly treats firstCount as a range at the front of emptySphere,
// which requires the markers numbered up to 9 to be the first children.
void BuildingBlockGameCol::ChangeSpheresPos() {
    emptySphere.clear();
    firstCount = 0;
    if (!spheres) return;
    for (SceneObject* marker : spheres->Children()) {
        const Vec3 at = marker->Position();
        if (!engine::Physics::OverlapSphere(at, CellTaken).empty()) continue;
        const auto hit = engine::Physics::Raycast({at, {0.f, 1.f, 0.f}}, FreeCellProbe);
        // A heap cube overhead means a falling cube could not reach this cell. Other objects do
        // not rule it out, but they keep it from counting as a starting cell.
        if (hit && hit->object && hit->object->HasTag("CubeFlood")) continue;
        emptySphere.emplace_back(marker);
        if (!hit && MarkerNumber(*marker) <= 9) ++firstCount;
    }
}

void BuildingBlockGameCol::TurnPiece(float degrees) {
    if (!spheresPos) return;
    const Vec3 axisPoint = spheresPos->Position();
    for (SceneObject* cube : engine::FindAllWithTag("CubeFly"))
        cube->RotateAround(axisPoint, {0.f, 1.f, 0.f}, degrees);
}

// Measures the piece in all four quarter turns by really turning it: three turns of 90 degrees,
// with a sum before the first and after each. It therefore ends at 270 degrees, and RandomPosWeis
// has to follow to bring it to the chosen one.
void BuildingBlockGameCol::RotateCubeFly() {
    std::array<float, 4> sums{};
    for (int turn = 0; turn < 4; ++turn) {
        if (turn > 0) TurnPiece(90.f);
        float sum = 0.f;
        if (pos) {
            for (SceneObject* cube : engine::FindAllWithTag("CubeFly"))
                sum += glm::distance(cube->Position(), pos->Position());
        }
        sums[static_cast<size_t>(turn)] = sum;
    }
    num = ChooseOrientation(sums);
}

void BuildingBlockGameCol::RandomPosWeis() {
    RotateCubeFly();
    // The piece stands turned by 270 degrees; finish on the chosen quarter.
    switch (num) {
        case 1:
            TurnPiece(90.f);
            break;
        case 2:
            TurnPiece(180.f);
            break;
        case 3:
            TurnPiece(-90.f);
            break;
        default:
            break;
    }
}

// Casts a ray down from each probe and takes the height of the object it hits as that column's
// top. The lowest top places the marker grid, the highest can end the round, and a probe's first
// child is shown as a warning from height 10.
void BuildingBlockGameCol::RayObjs() {
    float m = ProbeReach;
    for (const auto& probe : rayObjs) {
        if (!probe) continue;
        const auto hit =
            engine::Physics::Raycast({probe->Position(), {0.f, -1.f, 0.f}}, ProbeReach);
        if (!hit || !hit->object) continue;
        const float y = hit->object->Position().y;
        if (y < m) m = y;
        // The comparison is strict: a top at 12 plays on, one at 13 ends the round.
        if (y > static_cast<float>(TopLayer)) {
            PlayOnce(SoundManager::AudioSourceType::brick, SoundManager::BrickMusic::gameOverMusic);
            if (currentReviveTimes > 0 && AndroidInvoke::VyGame::IsAdReady()) {
                BaseRotate::isClick = false;
                if (UseDiamondPanel) UseDiamondPanel->SetActive(true);
            } else {
                GameOver();
            }
            // Set for the revive offer as well, so that a CreateCubeFly already scheduled returns
            // without making a piece under the panel.
            isGameOver = true;
            break;
        }
        if (probe->ChildCount() > 0) probe->Child(0).SetActive(y >= WarningHeight);
    }
    if (spheres) {
        Vec3 at = spheres->Position();
        // Puts the grid one layer above the lowest column: tops at 5, 3 and 4 give 4. A lowest top
        // of 0.5 or less gives 1.
        at.y = m > 0.5f ? m + 1.f : 1.f;
        spheres->SetPosition(at);
    }
}

// Looks for nine heap cubes at one height, a full 3 x 3 layer, from the bottom up. Cubes told to
// fall again have not moved yet, so several full layers go in one call. Cubes already marked for
// destruction are skipped, since they may still be found by their tag.
void BuildingBlockGameCol::DestoryCube() {
    std::vector<Ref<SceneObject>> heap;
    for (SceneObject* object : engine::FindAllWithTag("CubeFlood"))
        heap.emplace_back(object);
    for (int layer = 1; layer <= TopLayer; ++layer) {
        std::vector<SceneObject*> gathered;
        for (const auto& object : heap) {
            if (!object || object->IsDestroyPending()) continue;
            const float y = object->Position().y;
            // Layers lie at whole heights, and Land rounds cubes to them. Layer 4 takes heights
            // between 3.8 and 4.2, which leaves out cubes still falling between layers.
            if (y <= layer - 0.2f || y >= layer + 0.2f) continue;
            gathered.push_back(object.Get());
            if (gathered.size() < 9) continue;
            PlayOnce(SoundManager::AudioSourceType::brick, SoundManager::BrickMusic::desCubeMusic);
            const float h = gathered.front()->Position().y;
            for (SceneObject* cube : gathered)
                engine::Destroy(*cube);
            for (const auto& above : heap) {
                if (!above || above->IsDestroyPending() || above->Position().y <= h + 0.3f)
                    continue;
                if (auto* col = above->GetComponent<CubeCol>()) col->FallAgain();
            }
            // Restores the normal speed, which CubeTipsCol may have cut to 2 for the landing,
            // before the cubes above begin to drop.
            CubeCol::speed = 5.f;
            if (bigTX) {
                bigTX->SetPosition({0.f, h - 0.5f, 0.f});
                bigTX->SetActive(true);
            }
            break;
        }
    }
}

void BuildingBlockGameCol::CubeFloodSort() {
    CubeFlood.clear();
    for (SceneObject* object : engine::FindAllWithTag("CubeFlood"))
        CubeFlood.emplace_back(object);
    std::ranges::stable_sort(CubeFlood, [](const Ref<SceneObject>& a, const Ref<SceneObject>& b) {
        return a->Position().y < b->Position().y;
    });
}

void BuildingBlockGameCol::ChangeCamrea() {
    CubeFloodSort();
    if (CubeFlood.empty() || !mainCamera) return;
    const float t = CubeFlood.back()->Position().y;
    // Moves size and height 7 percent of the remaining way on each call, so the camera eases in
    // rather than jumping. A heap top at 10 aims for size 10.1 and height 66.6.
    mainCamera->orthographicSize =
        glm::mix(mainCamera->orthographicSize, t * cameraSize + BaseCameraSize, CameraEase);
    SceneObject& camera = mainCamera->Object();
    Vec3 at = camera.Position();
    at.y = glm::mix(at.y, t * cameraHight + BaseCameraHeight, CameraEase);
    camera.SetPosition(at);
}

// Makes room by removing heap cubes above height 7, so one at 7 stays and one at 8 goes, then
// hides the probes' warnings. The removed cubes also score through CubeCol::OnRemoved.
void BuildingBlockGameCol::Revive() {
    for (SceneObject* object : engine::FindAllWithTag("CubeFlood")) {
        if (object->Position().y > ReviveClearAbove) engine::Destroy(*object);
    }
    for (const auto& probe : rayObjs) {
        if (probe && probe->ChildCount() > 0) probe->Child(0).SetActive(false);
    }
    isGameOver = false;
    BaseRotate::isClick = true;
}

// Reached from RayObjs or through gameJieSuan. The rank id is set before the panel is shown, so it
// is in place when the panel becomes active.
void BuildingBlockGameCol::GameOver() {
    AndroidInvoke::VyGame::OpenAdInters();
    DataManager::rankID = WFramework::Modules::RankUI::blockRankId;
    isGameOver = true;
    BaseRotate::isClick = false;
    if (GameOverPanel) GameOverPanel->SetActive(true);
}

}  // namespace pa::brick_block
