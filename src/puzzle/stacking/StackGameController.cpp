/*
 * Runs a round of a tower game in which a slab slides to and fro, a touch freezes it, and the part
 * that overhangs the tower is cut off and dropped. OnFrame drives play: FreezeStack compares the
 * slab's footprint with lastStackRect, a hit counts a floor and spawns the next slab, and a miss
 * goes to CheckRevive. Footprints are rectangles in the ground plane, so a Rect's y and height
 * carry world Z. lastStackRect and the x and z of baseStackScale describe the same footprint and
 * have to change together. Each round begins in ResetGame, which recycles the old tower, resets
 * the counters and schedules StartGame.
 */
#include "puzzle/stacking/StackGameController.h"

#include "puzzle/frame/CameraController.h"
#include "puzzle/frame/DataManager.h"
#include "puzzle/frame/GameController.h"
#include "puzzle/frame/GlobalManager.h"
#include "puzzle/frame/MatColorManager.h"
#include "puzzle/frame/ResourcesManager.h"
#include "puzzle/frame/SoundManager.h"
#include "puzzle/frame/Tools.h"
#include "puzzle/stacking/BgGradientCtrl.h"
#include "puzzle/stacking/SpawnPool.h"
#include "puzzle/stacking/StackController.h"
#include "puzzle/stacking/StackMainUI.h"

#include "bridge/VyGame.h"

#include "engine/core/Counts.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Tessarun::Managers {

using WFramework::Managers::GameController;
using WFramework::Managers::SoundManager;
using Mode = GameController::GamePlayMode;
using Source = SoundManager::AudioSourceType;

namespace {
// Also the height of one floor: SpawnStack multiplies it, through baseStackScale.y, by the floor
// count.
constexpr float SlabThickness = 0.5f;
constexpr float BaseSize = 3.f;
constexpr float WindowShift = 1.5f;       ///< Moves the base footprint to 0..3 in the picture.
constexpr int VisibleSlabs = 30;          ///< Slabs further down are hidden during play.
constexpr int ScoreForUnlockChecks = 50;  ///< From this score every hit checks skin unlocks.
constexpr float StartDelay = 2.f;         ///< Seconds from a reset to the first slab.
constexpr float GameOverPanelDelay = 1.5f;
constexpr float ResetDelay = 1.5f;        ///< Seconds the blown-up tower flies before a reset.
constexpr float ResetFade = 2.f;          ///< Background fade at a reset, seconds.
constexpr float SetChangeFade = 8.f;      ///< Background fade when the colours enter a new set.
constexpr const char* DiamondKey = "Wabo_Zarn_Diamond";
constexpr const char* ParticlesPool = "Particles";

void LogRect(const char* label, const engine::Rect& rect) {
    engine::Log::Info(fmt::format("{}xMin = {:.3f}, yMin = {:.3f}, width = {:.3f}, height = {:.3f}", label,
                                  rect.x, rect.y, rect.width, rect.height));
}

// A Rect is stored by its lowest corner, so a 3 by 3 footprint around the origin becomes x = -1.5,
// y = -1.5, width 3, height 3.
engine::Rect Centred(engine::Vec2 centre, float width, float height) {
    return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap. This keeps a
// zero-width slab from being frozen.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x + a.width > b.x && a.x < b.x + b.width && a.y + a.height > b.y && a.y < b.y + b.height;
}

// Needs rectangles that overlap; for separate ones the width or height comes out negative.
// FreezeStack tests Overlaps before a cut gets here.
engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b) {
    float xMin = std::max(a.x, b.x);
    float yMin = std::max(a.y, b.y);
    float xMax = std::min(a.x + a.width, b.x + b.width);
    float yMax = std::min(a.y + a.height, b.y + b.height);
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}
}  // namespace

void StackGameController::Describe(engine::Fields<StackGameController>& fields) {
    fields.Add("movingSlabLighten", &StackGameController::movingSlabLighten)
        .Add("movingSlabGlow", &StackGameController::movingSlabGlow);
}

// Shifts without scaling, so the window stays in world units: a footprint reaching from -0.7 to
// 1.5 along X becomes 0.8 to 3.
engine::Rect StackGameController::TextureWindow(const engine::Rect& footprint) {
    return {footprint.x + WindowShift, footprint.y + WindowShift, footprint.width, footprint.height};
}

void StackGameController::OnCreate() {
    stackCtrlList.clear();
    cutStackRects.clear();
    InitializeRecycleCollider();
}

void StackGameController::InitializeRecycleCollider() {
    auto& box = Object().AddComponent<engine::BoxCollider>();
    // A trigger reports what enters it without holding it up, so falling pieces pass into this
    // wide plate below the tower and OnOverlapBegin hands them back.
    box.isTrigger = true;
    box.center = {0.f, -20.f, 0.f};
    box.size = {50.f, 1.f, 50.f};
    recycleCollider = &box;
}

void StackGameController::OnOverlapBegin(engine::Collider& other) {
    engine::SceneObject& object = other.Object();
    // The pool is asked first because other colliders may touch the plate too; only objects it has
    // spawned are despawned.
    if (m_stacks && m_stacks->IsSpawned(object)) m_stacks->Despawn(object);
}

void StackGameController::OnSingletonInit() {
    WFramework::WMonoSingleton<StackGameController>::OnSingletonInit();
    globalManager = WFramework::Managers::GlobalManager::Instance();
    dataManager = WFramework::Managers::DataManager::Instance();
    resManager = WFramework::Managers::ResourcesManager::Instance();
    gameCtrl = GameController::Instance();
    camCtrl = WFramework::Managers::CameraController::Instance();
    colorManager = WFramework::Managers::MatColorManager::Instance();
    soundManager = SoundManager::Instance();
}

void StackGameController::OnStart() {
    // The order below matters: the managers are fetched before anything reads them, and the
    // holders and pools must exist before ResetGame spawns the base slab into them.
    OnSingletonInit();
    if (engine::SceneObject* ui = engine::FindObject("UI_Tessarun")) stackUiScript = ui->GetComponent<Modules::StackMainUI>();
    InitializeUserData();
    InitializeSkinData();
    stackHolder = CreateHolder("StackHolder");
    fragmentHolder = CreateHolder("FragmentHolder");
    CreateObjectPools();
    ResetGame();
    AndroidInvoke::VyGame::OpenAdNativeBanner(100);
}

void StackGameController::InitializeUserData() {
    if (!dataManager || !dataManager->UserInfo()) {
        engine::Log::Warning("Can't get userInfo. Won't update highest score from Server.");
    }
}

void StackGameController::InitializeSkinData() {
    DataSetter* setter = DataSetter::Instance();
    // Without a DataSetter the list is empty, both lookups below fail and the built-in default
    // skin at the end is used.
    currentSkinDataList = setter ? setter->skinDataList : std::vector<SkinData>{};
    std::string wanted = dataManager ? dataManager->GameData().currentSkinID : "Default";
    // Returns a pointer into currentSkinDataList, valid only while that list is left unchanged;
    // the result is copied into currentSkinData before the method ends.
    auto find = [this](const std::string& id) -> const SkinData* {
        for (const SkinData& skin : currentSkinDataList) {
            if (skin.skinID == id) return &skin;
        }
        return nullptr;
    };
    const SkinData* skin = find(wanted);
    if (!skin) {
        // An id the skin list does not know (an old or edited file) plays the plain skin, and
        // the record is mended so that the skin page marks it too.
        if (setter) setter->ForgetUnknownSkin();
        skin = find("Default");
    }
    if (skin) {
        currentSkinData = *skin;
    } else {
        // Even the list has no default entry, so an empty record with the default id keeps the
        // checks for the plain skin working.
        currentSkinData = SkinData{};
        currentSkinData.skinID = "Default";
    }
}

engine::Ref<engine::SceneObject> StackGameController::CreateHolder(const std::string& name) {
    engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create(name);
    // With the holder at the origin and unrotated, a slab's position under it equals its world
    // position.
    holder->SetPosition({0.f, 0.f, 0.f});
    holder->SetRotation(engine::Quat{1, 0, 0, 0});
    return holder;
}

void StackGameController::CreateObjectPools() {
    m_stacks = Modules::SpawnPool::Named("Stacks");
    m_particles = Modules::SpawnPool::Named(ParticlesPool);
    m_uiObjects = Modules::SpawnPool::Named("UIObjects");
    // One missing pool stops the registration for all three, so no templates are added even to
    // those that were found.
    if (!m_stacks || !m_particles || !m_uiObjects) {
        engine::Log::Error("Tessarun needs the pools Stacks, Particles and UIObjects");
        return;
    }
    auto add = [](Modules::SpawnPool* pool, const std::string& key, engine::SceneObject* prefab, int preload) {
        // A missing template is logged and skipped. Spawning code therefore has to cope with an
        // empty result, and the methods below check for one.
        if (prefab) pool->AddPrefabPool(key, *prefab, preload);
        else engine::Log::Error("Tessarun: no template for " + key);
    };
    // Tower slabs and cut-off fragments both come from this key, so the preloaded objects are
    // shared between the two.
    add(m_stacks, SkinStackKey(), resManager->CreateGameObject("Stacks/" + SkinStackKey()), 50);
    add(m_stacks, "Stack_Base", resManager->CreateGameObject("Stacks/Stack_Base"), 1);
    engine::ParticleSystem* match = resManager->CreateParticleSystem("MatchEffect");
    // The effect's template is the whole tree that holds the particle system.
    add(m_particles, "MatchEffect", match ? match->Object().Root() : nullptr, 20);
    engine::ParticleSystem* combo = resManager->CreateParticleSystem("ComboEffect");
    add(m_particles, "ComboEffect", combo ? combo->Object().Root() : nullptr, 5);
    add(m_uiObjects, "AddScoreText", resManager->CreateUI("AddScoreText", Mode::Tessarun), 5);
}

void StackGameController::RecycleAllStacks() {
    for (engine::Ref<engine::SceneObject> holder : {stackHolder, fragmentHolder}) {
        if (!holder) continue;
        // Takes the first child again and again because the list shrinks during the loop. It ends
        // only if Despawn moves every child it accepts out of the holder.
        while (holder->ChildCount() > 0) {
            engine::SceneObject& child = holder->Child(0);
            if (!m_stacks || !m_stacks->Despawn(child)) {
                // Not from the pool: do not loop on it for ever.
                child.SetParent(nullptr);
                // The child was detached first, so the child count falls even if the destruction
                // takes effect later.
                engine::Destroy(child);
            }
        }
    }
}

void StackGameController::InitializeGamePlayData() {
    DataSetter* setter = DataSetter::Instance();
    startPosX = -4.f;
    endPosX = 4.f;
    baseStackScaleY = 1.5f;
    baseStackScale = {BaseSize, SlabThickness, BaseSize};
    // Without a DataSetter these tuning values keep whatever they held before the reset.
    if (setter) {
        currentMoveTime = setter->baseMoveTime;
        // The two times start equal but part later: combos change currentMoveTime, floors change
        // m_baseMoveTime, and a cut copies the base value back into the current one.
        m_baseMoveTime = setter->baseMoveTime;
        currentMoveTimeAdjustRatio = setter->currentMoveTimeAdjustRatio;
        m_matchPosErrorRange = setter->matchPosErrorRange;
        maxComboForResize = setter->maxComboForResize;
        m_revivePrices = setter->reviveDiamondPrize_Tessarun;
    }
    moveAlongAxisZ = false;
    reverseMovement = false;
    stackFloors = 0;
    stackCtrlList.clear();
    cutStackRects.clear();
    comboCount = 0;
    currentStackCtrl.Reset();
    currentScore = 0;
    // There is one revive per listed price, so three prices allow three revives in a round.
    totalReviveTimes = static_cast<int>(m_revivePrices.size());
    currentReviveTimes = totalReviveTimes;
    m_reviveOffered = false;
    perfectSfxListLength = soundManager ? soundManager->GetClipListLength("PerfectFreeze") : 0;
}

void StackGameController::FadeBackground(float seconds) {
    if (!bgGradientCtrl) return;
    // A gradient skin with no colour manager falls through to its fixed colours.
    if (currentSkinData.isBgGradient && colorManager) {
        colorManager->SetBackgroundColor(false);
        bgGradientCtrl->ChangeColor(colorManager->BgTopColor(), colorManager->BgBottomColor(), seconds);
    } else {
        bgGradientCtrl->ChangeColor(currentSkinData.fixedBgTopColor, currentSkinData.fixedBgBottomColor, seconds);
    }
}

void StackGameController::ResetGame() {
    // Recycling works from the holders' children, not from stackCtrlList, so it also collects
    // dropped slabs that have already left the list.
    RecycleAllStacks();
    InitializeGamePlayData();
    if (colorManager) {
        if (!currentSkinData.colorDataList.empty()) colorManager->SetColorDataList(currentSkinData.colorDataList);
        // Has to come before the fade and the base slab, since both read their colours from the
        // manager.
        colorManager->ResetGradientData();
    }
    if (!bgGradientCtrl && stackUiScript) bgGradientCtrl = stackUiScript->bgGradientCtrl;
    FadeBackground(ResetFade);
    InitializeBaseStack();
    if (camCtrl) camCtrl->ResetCamera();
    // BlowUpStacks switches the collider off, and it must be on again before the first fragment
    // falls.
    if (recycleCollider) recycleCollider->SetEnabled(true);
    // The score has just been set to 0, so only skins whose condition is 0 or less can unlock
    // here.
    CheckSkinUnlock();
    if (dataManager && dataManager->UserInfo()) {
        m_lastHighestScore = dataManager->UserInfo()->score_all;
        engine::Log::Info("User lastHighestScore: " + m_lastHighestScore);
    }
    Invoke("StartGame", StartDelay, [this] { StartGame(); });
}

void StackGameController::InitializeBaseStack() {
    // Spans -1.5 to 1.5 on both axes. It stays unchanged for the whole round because Regrow widens
    // the tower back to it.
    baseStackRect = Centred({0.f, 0.f}, baseStackScale.x, baseStackScale.z);
    lastStackRect = baseStackRect;
    if (!m_stacks) return;
    engine::Color color = colorManager ? colorManager->StackColor() : engine::Color::White;
    bool plain = currentSkinData.skinID == "Default";
    engine::Ref<engine::SceneObject> base =
        m_stacks->Spawn(plain ? "Stack_Base" : SkinStackKey(), {0.f, 0.f, 0.f}, engine::Quat{1, 0, 0, 0}, stackHolder);
    if (!base) return;
    // The plain base has a separate first child with its own controller, which must be coloured
    // along with the base itself.
    if (plain && base->ChildCount() > 0) {
        if (auto* cap = base->Child(0).GetComponent<Modules::StackController>()) cap->SetMatColor(color);
    }
    auto* stack = base->GetComponent<Modules::StackController>();
    if (!stack) return;
    currentStackCtrl = stack;
    // The base has to be the first entry: BlowUpStacks drops index 0 and blasts the rest.
    stackCtrlList.push_back(currentStackCtrl);
    base->SetName("Stack_Base");
    // Only the base is 1.5 thick. baseStackScale keeps the thickness of 0.5 that the sliding slabs
    // are built from.
    stack->SetStackScale({BaseSize, baseStackScaleY, BaseSize});
    if (currentSkinData.clipUV) {
        LogRect("BaseStackRect: ", baseStackRect);
        engine::Rect window = TextureWindow(baseStackRect);
        LogRect("IntersectRect after Pos reset: ", window);
        stack->SetUV(window);
    }
    base->SetPosition({0.f, -10.f, 0.f});
    stack->SetMatColor(color);
    // The base rises from -10 to -(1.5 + 0.5) / 2 = -1, which puts its top at -0.25. The first
    // slab, centred at height 0 and 0.5 thick, has its underside exactly there.
    stack->Move({0.f, -(baseStackScaleY + SlabThickness) / 2.f, 0.f});
}

void StackGameController::StartGame() {
    if (gameCtrl) gameCtrl->OnPlayGame(Mode::Tessarun);
    // The first slab must not inherit a frame time averaged before play began.
    m_smoothingFresh = true;
    SpawnStack();
    if (soundManager) soundManager->PlaySfx(Source::BgMusic, "BeginGame", false);
    if (stackUiScript) {
        stackUiScript->SetGuideTextActive(!(dataManager && dataManager->GameData().isGuidePass));
        stackUiScript->SetPauseButtonActive(true);
    }
    playDuration = 0.f;
}

void StackGameController::EnableAllStacks() {
    for (engine::Ref<engine::SceneObject> holder : {stackHolder, fragmentHolder}) {
        if (!holder) continue;
        // Undoes the hiding done in OnFrame, so the whole tower can be seen at the end of a round.
        for (engine::SceneObject* child : holder->Children()) child->SetActive(true);
    }
}

Modules::StackController* StackGameController::CurrentStack() const { return currentStackCtrl.Get(); }

bool StackGameController::GetGradientUpdateStatus() const {
    return bgGradientCtrl && bgGradientCtrl->GetGradientUpdateStatus();
}

// ---------------------------------------------------------------------------------------------
// The per-frame loop.

float StackGameController::SmoothedFrameTime() {
    // The sample is capped so that a frame stretched by a load or a pause does not leap.
    constexpr float LongestSample = 1.f / 20.f;
    // Each frame closes a fifth of the gap: with an average of 0.016 s and a sample of 0.026 s the
    // result is 0.018 s.
    constexpr float Weight = 0.2f;
    float sample = std::clamp(engine::Time::DeltaTime(), 0.f, LongestSample);
    // After a break the old average means nothing, so the first sample is taken whole.
    if (m_smoothingFresh) {
        m_smoothedFrameTime = sample;
        m_smoothingFresh = false;
    } else {
        m_smoothedFrameTime += (sample - m_smoothedFrameTime) * Weight;
    }
    return m_smoothedFrameTime;
}

void StackGameController::OnFrame() {
    if (!gameCtrl || gameCtrl->CurGameState() != GameController::GameState::Playing) {
        // Set on every frame outside play, so that play resumes from a new sample.
        m_smoothingFresh = true;
        return;
    }
    if (IsTouchDown() || AutoDetectPerfectFreeze()) {
        if (FreezeStack()) {
            if (currentStackCtrl && colorManager) {
                // Takes away the lightening and glow given in SpawnStack. It has to happen before
                // the next SpawnStack call, which moves the manager's colour on.
                currentStackCtrl->SetMatColor(colorManager->StackColor());
                currentStackCtrl->SetMatGlow(engine::Color::Black);
            }
            reverseMovement = false;
            // Flipped only after FreezeStack, because Footprint needs the axis along which the
            // frozen slab was sliding.
            moveAlongAxisZ = !moveAlongAxisZ;
            // Must run before SpawnStack, which takes the new slab's height from stackFloors.
            CountStackedFloors();
            AdjustBaseMoveTime();
            SpawnStack();
            MoveUpCamera();
            int count = static_cast<int>(stackCtrlList.size());
            // The count includes the base and the slab just spawned. At 30 entries index 0, the
            // base, is hidden; each further floor hides one more, so a single call per hit is
            // enough.
            if (count >= VisibleSlabs) {
                if (auto& hidden = stackCtrlList[static_cast<size_t>(count - VisibleSlabs)]) hidden->Object().SetActive(false);
            }
            if (currentScore >= ScoreForUnlockChecks) CheckSkinUnlock();
        } else {
            if (currentStackCtrl) currentStackCtrl->Drop();
            if (camCtrl) camCtrl->StopFollowTarget();
            // With the missed slab removed, the last entry is the top of the tower again, which
            // Regrow relies on.
            if (!stackCtrlList.empty()) stackCtrlList.pop_back();
            CheckRevive();
        }
    }
    // The state is read again because CheckRevive may have ended play in this same frame. After a
    // hit this call also places the new slab at its start on the right axis.
    if (gameCtrl->CurGameState() == GameController::GameState::Playing) StackMovement();
    playDuration += engine::Time::DeltaTime();
}

bool StackGameController::IsTouchDown() const {
    // Only the first touch counts, and only in the frame it begins, so holding a finger down does
    // not freeze slab after slab.
    if (engine::Input::TouchCount() < 1) return false;
    if (stackUiScript && stackUiScript->IsPauseClicked()) return false;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Began) return false;
    // A press on a button (pause, or an overlay's) is that button's, not a placement.
    return !engine::EventSystem::IsPointerOverWidget(touch.fingerId);
}

engine::Rect StackGameController::Footprint(const Modules::StackController& stack) const {
    engine::Vec3 position = stack.Object().Position();
    // The size comes from baseStackScale, not from the slab, so the result holds only for the
    // sliding slab, before a cut or a resize changes that field.
    engine::Rect rect = Centred({position.x, position.z}, baseStackScale.x, baseStackScale.z);
    // The axis that is not sliding sits on the last footprint by construction; rebuilding it
    // from the centre can miss by a rounding step and cut a sliver, so take it as it was.
    if (moveAlongAxisZ) {
        rect.x = lastStackRect.x;
        rect.width = lastStackRect.width;
    } else {
        rect.y = lastStackRect.y;
        rect.height = lastStackRect.height;
    }
    return rect;
}

bool StackGameController::AutoDetectPerfectFreeze() {
    DataSetter* setter = DataSetter::Instance();
    if (!setter || !setter->isAutoControl || !currentStackCtrl) return false;
    engine::Rect current = Footprint(*currentStackCtrl);
    // Uses the same distance and tolerance as FreezeStack, so a hit triggered here is judged
    // perfect there.
    if (glm::distance(current.Center(), lastStackRect.Center()) >= m_matchPosErrorRange) return false;
    engine::Log::Info("==============AUTO perfect match!==============");
    // Repeated combos multiply the slide time by a ratio; once it is under 0.3 s, automatic play
    // puts it back to 1.4 s.
    if (currentMoveTime < 0.3f) currentMoveTime = 1.4f;
    return true;
}

bool StackGameController::FreezeStack() {
    if (!currentStackCtrl) return false;
    engine::Rect current = Footprint(*currentStackCtrl);
    // Over the full base, a slab centred at x = 3 spans 1.5 to 4.5 and only touches the edge at
    // 1.5, so it is a miss.
    if (!Overlaps(current, lastStackRect)) {
        engine::Log::Info("LOL, no match at all!");
        return false;
    }
    // Both footprints have the same size here, so the distance between their centres is the whole
    // error.
    if (glm::distance(current.Center(), lastStackRect.Center()) < m_matchPosErrorRange) {
        PerfectFreeze();
        engine::Log::Info("Perfect match!");
    } else {
        SlicingFreeze(current);
        engine::Log::Info("Matched but not perfect.");
    }
    return true;
}

void StackGameController::PerfectFreeze() {
    // Raised before the sound is played and the points are counted, since both work from the new
    // value.
    comboCount += 1;
    PlayPerfectFreezeSfx();
    engine::SceneObject& slab = currentStackCtrl->Object();
    engine::Vec2 centre = lastStackRect.Center();
    // Snapping to the exact centre keeps small errors from adding up over many perfect hits.
    slab.SetPosition({centre.x, slab.Position().y, centre.y});
    PlayPerfectFreezeVfx();
    if (comboCount < maxComboForResize) return;
    // Undoes the latest cut first. After cuts from 3 to 2.4 and then to 2 wide, one such hit
    // restores 2.4 and the next restores 3.
    if (!cutStackRects.empty()) {
        engine::Rect target = cutStackRects.back();
        cutStackRects.pop_back();
        GrowTopTo(target);
    }
    // Applies on every hit from the combo threshold on, even with no cut left to undo, until a cut
    // resets the time.
    currentMoveTime *= currentMoveTimeAdjustRatio;
    PlayComboVfx();
    engine::Log::Info("Resize and Vfx!");
}

void StackGameController::GrowTopTo(const engine::Rect& target) {
    if (currentSkinData.clipUV) {
        LogRect("TargetStackRect: ", target);
        engine::Rect window = TextureWindow(target);
        LogRect("IntersectRect after Pos reset: ", window);
        currentStackCtrl->SetUV(window);
    }
    // The thickness is kept from the slab being grown and ends up in baseStackScale, so this must
    // be called on an ordinary slab, not on the thicker base.
    engine::Vec3 size{target.width, currentStackCtrl->GetStackScale().y, target.height};
    engine::Vec2 centre = target.Center();
    currentStackCtrl->Resize({centre.x, currentStackCtrl->Object().Position().y, centre.y}, size);
    // Set to the final footprint at once although the slab is still growing, because the next slab
    // is spawned in the same frame and needs the full size.
    lastStackRect = target;
    baseStackScale = size;
    if (soundManager) soundManager->PlaySfx(Source::Tessarun_Scrape, "BrickScrape", false);
}

// Finds the strip of the lower footprint that the kept part leaves uncovered. It is as wide as the
// overhang but lies on the opposite side of the tower.
engine::Rect StackGameController::FragmentWindow(const engine::Rect& lastRect, const engine::Rect& keptRect) const {
    engine::Rect last = TextureWindow(lastRect);
    engine::Rect kept = TextureWindow(keptRect);
    LogRect("LastStackRect: ", lastRect);
    LogRect("LastStackRect after Pos reset: ", last);
    // Works on one axis. With the lower range 0 to 3 and a kept range 0.8 to 3, the low side is
    // uncovered and the strip is 0 to 0.8; an axis without a cut gives its whole range.
    auto strip = [](float lastMin, float lastMax, float keptMin, float keptMax, float& outMin, float& outMax) {
        outMin = outMax = 0.f;
        if (keptMin > lastMin) {
            outMin = lastMin;
            outMax = keptMin;
        } else if (keptMax < lastMax) {
            outMin = keptMax;
            outMax = lastMax;
        } else if ((keptMin + keptMax) == (lastMin + lastMax)) {
            outMin = keptMin;
            outMax = keptMax;
        }
    };
    float xMin, xMax, yMin, yMax;
    strip(last.x, last.x + last.width, kept.x, kept.x + kept.width, xMin, xMax);
    strip(last.y, last.y + last.height, kept.y, kept.y + kept.height, yMin, yMax);
    engine::Rect window{xMin, yMin, xMax - xMin, yMax - yMin};
    LogRect("NonIntersectRect: ", window);
    return window;
}

void StackGameController::SlicingFreeze(engine::Rect current) {
    engine::Rect previous = lastStackRect;
    // Remembers the footprint from before the cut, so that PerfectFreeze can grow back to it.
    cutStackRects.push_back(lastStackRect);
    comboCount = 0;
    // Drops the speed change built up by combos and picks up any change AdjustBaseMoveTime has
    // made since the last cut.
    currentMoveTime = m_baseMoveTime;
    if (soundManager) soundManager->PlaySfx(Source::Tessarun_Slice, "BrickSlice", false);

    engine::Rect kept = Intersection(current, lastStackRect);
    engine::SceneObject& slab = currentStackCtrl->Object();
    float thickness = currentStackCtrl->GetStackScale().y;
    engine::Vec2 keptCentre = kept.Center();
    // The sliding slab itself becomes the kept part. At x = 0.8 over the full base it spans -0.7
    // to 2.3, keeps -0.7 to 1.5, and ends up 2.2 wide with its centre at 0.4.
    currentStackCtrl->SetStackScale({kept.width, thickness, kept.height});
    slab.SetPosition({keptCentre.x, slab.Position().y, keptCentre.y});
    if (currentSkinData.clipUV) {
        LogRect("IntersectRect: ", kept);
        engine::Rect window = TextureWindow(kept);
        LogRect("IntersectRect after Pos reset: ", window);
        currentStackCtrl->SetUV(window);
    }

    float fx = slab.Position().x;
    float fz = slab.Position().z;
    engine::Vec3 torque{0.f};
    // a is the overhang on the low side and b that on the high side. In the example above a is 0
    // and b is 2.3 - 1.5 = 0.8.
    float a = std::abs(current.x - kept.x);
    float b = std::abs((current.x + current.width) - (kept.x + kept.width));
    if (a > b) {
        fx = (current.x + kept.x) / 2.f;
        torque = {0.f, 0.f, 1.f};
    } else if (a < b) {
        // The middle of the overhang, (2.3 + 1.5) / 2 = 1.9 in the example. The torque turns the
        // fragment's outer edge downwards.
        fx = ((current.x + current.width) + (kept.x + kept.width)) / 2.f;
        torque = {0.f, 0.f, -1.f};
    }
    // The same steps along Z. If this axis has an overhang, its torque replaces the one chosen for
    // X.
    a = std::abs(current.y - kept.y);
    b = std::abs((current.y + current.height) - (kept.y + kept.height));
    if (a > b) {
        fz = (current.y + kept.y) / 2.f;
        torque = {-1.f, 0.f, 0.f};
    } else if (a < b) {
        fz = ((current.y + current.height) + (kept.y + kept.height)) / 2.f;
        torque = {1.f, 0.f, 0.f};
    }

    float dw = current.width - kept.width;
    float dh = current.height - kept.height;
    if (dw + dh > 0.f && m_stacks) {
        engine::Ref<engine::SceneObject> fragment =
            m_stacks->Spawn(SkinStackKey(), {fx, slab.Position().y, fz}, engine::Quat{1, 0, 0, 0}, fragmentHolder);
        if (fragment) {
            // The number is the count of cuts still to be undone, so names can repeat after a
            // combo has restored one.
            fragment->SetName("FragmentStack_" + std::to_string(cutStackRects.size()));
            auto* piece = fragment->GetComponent<Modules::StackController>();
            engine::Vec3 size{1.f};
            // A fragment cut along X is as wide as the overhang and as deep as the kept part;
            // along Z it is the other way round.
            if (dw > 0.f) size = {dw, thickness, kept.height};
            if (dh > 0.f) size = {kept.width, thickness, dh};
            fragment->SetLocalScale(size);
            fragment->SetPosition({fx, slab.Position().y, fz});
            if (piece) {
                if (currentSkinData.clipUV) piece->SetUV(FragmentWindow(previous, kept));
                piece->SetMatColor(colorManager ? colorManager->StackColor() : engine::Color::White);
                piece->Drop(torque);
            }
        }
    }
    lastStackRect = kept;
    // Later slabs take this size, while the thickness stays as it was because floor heights are
    // computed from it.
    baseStackScale = {kept.width, baseStackScale.y, kept.height};
}

void StackGameController::CountStackedFloors() {
    stackFloors += 1;
    // FreezeStack has already updated the combo, so three perfect hits in a row give 2 + 4 + 6 =
    // 12 points and a cut gives 1.
    int points = comboCount != 0 ? 2 * comboCount : 1;
    currentScore += points;
    if (stackUiScript) stackUiScript->UpdateScore(std::to_string(currentScore), std::to_string(points));
    // The first floor ever placed ends the guide. The flag is saved at once, so later rounds and
    // launches skip it.
    if (dataManager && !dataManager->GameData().isGuidePass) {
        dataManager->GameData().isGuidePass = true;
        WFramework::Managers::DataManager::SaveByJson();
        if (stackUiScript) stackUiScript->SetGuideTextActive(false);
    }
}

void StackGameController::AdjustBaseMoveTime() {
    // Runs on every fifth floor, after stackFloors has been raised, so it never sees 0.
    if (stackFloors % 5 != 0) return;
    m_baseMoveTime -= 0.05f;
    if (stackFloors <= 99) {
        // The time falls in steps and then jumps back: up to floor 99, a step from 1.22 to 1.17
        // lands below 1.2 and becomes 1.4. The new value is used from the next cut on.
        if (m_baseMoveTime < 1.2f) m_baseMoveTime = 1.4f;
    } else if (stackFloors <= 299) {
        if (m_baseMoveTime < 0.8f) m_baseMoveTime = 1.3f;
    } else if (m_baseMoveTime < 0.7f) {
        m_baseMoveTime = 1.3f;
    }
}

void StackGameController::SpawnStack() {
    if (!m_stacks) return;
    // With four floors down the slab sits at 0.5 * 4 = 2. Its X and Z here are provisional, as
    // StackMovement sets both on its first run.
    engine::Ref<engine::SceneObject> object = m_stacks->Spawn(
        SkinStackKey(), {startPosX, baseStackScale.y * static_cast<float>(stackFloors), 0.f}, engine::Quat{1, 0, 0, 0},
        stackHolder);
    if (!object) return;
    auto* stack = object->GetComponent<Modules::StackController>();
    if (!stack) return;
    currentStackCtrl = stack;
    stack->SetStackScale(baseStackScale);
    if (currentSkinData.clipUV) {
        LogRect("LastStackRect: ", lastStackRect);
        engine::Rect window = TextureWindow(lastStackRect);
        LogRect("IntersectRect after Pos reset: ", window);
        stack->SetUV(window);
    }
    stackCtrlList.push_back(currentStackCtrl);
    object->SetName("Stack_" + std::to_string(stackCtrlList.size() - 1));
    // The slide starts from the end of the track, not from where the previous slab was stopped.
    movedTime = 0.f;
    if (!colorManager) return;
    bool newSet = false;
    // Moves the manager on to this slab's colour, and newSet reports whether that entered a new
    // colour set.
    colorManager->ColorGradient(newSet);
    const engine::Color own = colorManager->StackColor();
    const float white = std::clamp(movingSlabLighten, 0.f, 1.f);
    // Blends each channel towards white: with a share of 0.25, a channel of 0.4 becomes 0.4 + 0.6
    // * 0.25 = 0.55. OnFrame restores the plain colour on a hit.
    stack->SetMatColor({own.r + (1.f - own.r) * white, own.g + (1.f - own.g) * white,
                        own.b + (1.f - own.b) * white, own.a});
    if (currentSkinData.clipUV) {
        const float glow = std::clamp(movingSlabGlow, 0.f, 1.f);
        stack->SetMatGlow({glow, glow, glow});
    }
    if (newSet && currentSkinData.isBgGradient && bgGradientCtrl) {
        colorManager->SetBackgroundColor(false);
        bgGradientCtrl->ChangeColor(colorManager->BgTopColor(), colorManager->BgBottomColor(), SetChangeFade);
    }
}

void StackGameController::MoveUpCamera() {
    // The camera stays put for the first three floors, then follows the slab just spawned.
    if (stackFloors > 3 && camCtrl && currentStackCtrl) camCtrl->FollowTarget(currentStackCtrl->Object());
}

void StackGameController::StackMovement() {
    if (!currentStackCtrl) return;
    movedTime += SmoothedFrameTime();
    // Capped at 1 so that a late frame cannot carry the slab past the end of its track.
    float t = movedTime > currentMoveTime ? 1.f : movedTime / currentMoveTime;
    float from = reverseMovement ? endPosX : startPosX;
    float to = reverseMovement ? startPosX : endPosX;
    // The track is fixed in the world from -4 to 4, not centred on the tower; a quarter of the way
    // along, the slab is at -2.
    float v = from + (to - from) * t;
    engine::SceneObject& slab = currentStackCtrl->Object();
    engine::Vec2 centre = lastStackRect.Center();
    float y = slab.Position().y;
    // The axis at rest is taken from the footprint below, so an error is possible only along the
    // sliding axis.
    slab.SetPosition(moveAlongAxisZ ? engine::Vec3{centre.x, y, v} : engine::Vec3{v, y, centre.y});
    if (t >= 1.f) {
        // Time left over beyond the end is dropped, so each return trip starts exactly at the
        // turning point.
        movedTime = 0.f;
        reverseMovement = !reverseMovement;
    }
}

void StackGameController::PlayPerfectFreezeSfx() {
    if (!soundManager || perfectSfxListLength <= 0) return;
    int n = perfectSfxListLength;
    int c = comboCount;
    // Runs through the clips in order and starts over at double pitch, at most three times. With 8
    // clips, the tenth perfect hit plays index 1 at pitch 2, and from the 25th the pitch stays at
    // 8.
    int index = (c - 1) % n;
    float pitch = std::pow(2.f, static_cast<float>(std::min((c - 1) / n, 3)));
    soundManager->PlaySfx(Source::Tessarun_Freeze, "PerfectFreeze", index, pitch);
}

void StackGameController::PlayPerfectFreezeVfx() {
    if (!m_particles || !currentStackCtrl) return;
    engine::Ref<engine::SceneObject> effect =
        m_particles->Spawn("MatchEffect", currentStackCtrl->Object().Position(), engine::Quat{1, 0, 0, 0},
                           currentStackCtrl->ObjectRef());
    if (!effect) return;
    // The offset is scaled by the slab it hangs from: -0.5 times a thickness of 0.5 is -0.25, the
    // slab's underside.
    effect->SetLocalPosition({0.f, -baseStackScale.y, 0.f});
    effect->SetLocalRotation(engine::math::Euler(90.f, 0.f, 0.f));
    // The slab's own scale already stretches the effect to its footprint.
    effect->SetLocalScale({1.5f, 1.5f, 1.f});
}

void StackGameController::PlayComboVfx() {
    if (!m_particles || !currentStackCtrl) return;
    engine::Ref<engine::SceneObject> effect =
        m_particles->Spawn("ComboEffect", currentStackCtrl->Object().Position(), engine::Quat{1, 0, 0, 0},
                           currentStackCtrl->ObjectRef());
    if (!effect) return;
    // The same offset upwards puts this effect on the slab's top face.
    effect->SetLocalPosition({0.f, baseStackScale.y, 0.f});
    effect->SetLocalRotation(engine::math::Euler(90.f, 0.f, 0.f));
    effect->SetLocalScale({1.f, 1.f, 1.f});
}

// ---------------------------------------------------------------------------------------------
// Round end, revive and restart.

void StackGameController::CheckRevive() {
    if (currentReviveTimes <= 0) {
        GameOver();
        engine::Log::Info("Revive checked, can't revive, ran out reviveTimes.");
        return;
    }
    // Prices are used in list order: with three revives, 3 - 3 = 0 picks the first and 3 - 2 = 1
    // the second. The check above keeps the index inside the list.
    currentRevivePrize = m_revivePrices[static_cast<size_t>(totalReviveTimes - currentReviveTimes)];
    if (AndroidInvoke::VyGame::IsAdReady()) {
        if (stackUiScript) stackUiScript->EnableReviveUI(std::to_string(currentRevivePrize));
        // The revive is used up when it is offered, whether or not the player accepts it.
        currentReviveTimes -= 1;
        m_reviveOffered = true;
        if (gameCtrl) gameCtrl->OnNormal(Mode::Tessarun);
        engine::Log::Info("Revive checked, is able to revive!");
        return;
    }
    GameOver();
    engine::Log::Info("Revive checked, can't revive, insufficient Diamonds.");
}

bool StackGameController::Revive() {
    // An offer can be used once: Regrow clears the flag, so a second call for the same miss does
    // nothing.
    if (!m_reviveOffered) return false;
    int diamonds = engine::Prefs::GetInt(DiamondKey, 0);
    // Too few diamonds leave the offer open, so VideoRevive can still take it up.
    if (diamonds < currentRevivePrize) {
        AndroidInvoke::VyGame::ShowToast("钻石不足");
        return false;
    }
    engine::Prefs::SetInt(DiamondKey, engine::math::SaturatingAdd(diamonds, -currentRevivePrize));
    Regrow();
    if (stackUiScript) stackUiScript->UpdateDiamondNum();
    return true;
}

bool StackGameController::VideoRevive() {
    if (!m_reviveOffered) return false;
    Regrow();
    return true;
}

void StackGameController::Regrow() {
    m_reviveOffered = false;
    if (gameCtrl) gameCtrl->OnPlayGame(Mode::Tessarun);
    // The tower returns to its full footprint, and an older, narrower entry left here would make a
    // later combo shrink it.
    cutStackRects.clear();
    // If the footprint was never narrowed, or is already full again, there is nothing to grow.
    // This also keeps the thick base out of GrowTopTo, since with no slab on it the footprint is
    // still the full one.
    if (!(lastStackRect == baseStackRect) && !stackCtrlList.empty() && stackCtrlList.back()) {
        // currentStackCtrl still points to the slab that missed and fell, so it is turned back to
        // the top of the tower first.
        currentStackCtrl = stackCtrlList.back();
        GrowTopTo(baseStackRect);
    }
    m_smoothingFresh = true;
    // The missed slab was never counted as a floor, so the new one appears at the same height.
    SpawnStack();
}

void StackGameController::GameOver() {
    m_reviveOffered = false;
    WFramework::Managers::DataManager::rankID = WFramework::Tools::Tools::mode_id;
    if (soundManager) soundManager->PlaySfx(Source::Tessarun_Slice, "BrickSlice", false);
    if (gameCtrl) gameCtrl->OnNormal(Mode::Tessarun);
    engine::Log::Info("This playthrough duration: " + std::to_string(static_cast<int>(playDuration)) + "s");
    AndroidInvoke::VyGame::OpenAdInters();
    // Slabs hidden during play must be shown before the camera pulls back over the whole tower.
    EnableAllStacks();
    if (camCtrl) camCtrl->ZoomOut();
    Invoke("DisplayGameOverUI", GameOverPanelDelay, [this] { DisplayGameOverUI(); });
    engine::Log::Info("GameOver!");
}

void StackGameController::DisplayGameOverUI() {
    if (stackUiScript) stackUiScript->GameOver();
}

void StackGameController::BlowUpStacks() {
    // Otherwise pieces flying down through the plate would go back to the pool in mid-flight.
    // ResetGame collects them all and switches it on again.
    if (recycleCollider) recycleCollider->SetEnabled(false);
    if (!stackCtrlList.empty() && stackCtrlList.front()) stackCtrlList.front()->Drop(-20.f);
    // One force is drawn for the whole tower, while each piece gets its own random point, so they
    // scatter differently.
    float force = engine::Random::Range(1000.f, 10000.f);
    auto point = [this] {
        // A floor is 0.5 high, so 0.25 per floor is half the tower's height: 40 floors reach 20
        // and the push comes from 10.
        return engine::Vec3{engine::Random::Range(5.f, 10.f), static_cast<float>(stackFloors) * 0.25f,
                            engine::Random::Range(5.f, 10.f)};
    };
    // Starts at 1 because the base has already been sent straight down.
    for (size_t i = 1; i < stackCtrlList.size(); ++i) {
        if (stackCtrlList[i]) stackCtrlList[i]->BlastAway(force, point());
    }
    if (fragmentHolder) {
        for (engine::SceneObject* child : fragmentHolder->Children()) {
            if (auto* piece = child->GetComponent<Modules::StackController>()) piece->BlastAway(force, point());
        }
    }
    Invoke("ResetGame", ResetDelay, [this] { ResetGame(); });
}

void StackGameController::CheckSkinUnlock() {
    if (!dataManager) return;
    Data& data = dataManager->GameData();
    for (const SkinData& skin : currentSkinDataList) {
        engine::Log::Info("Checking unlock status of " + skin.skinID);
        if (data.skinUnlockDict.Find(skin.skinID).value_or(false) || skin.skinID == "Default" ||
            skin.skinUnlockType != SkinData::SkinUnlockType::HighestScore) {
            continue;
        }
        // Compares the score of the running round, not a stored best.
        if (currentScore < skin.unlockConditionValue) continue;
        // Set before the save so that it is written out, and later checks then skip this skin,
        // which shows the unlock message only once.
        data.skinUnlockDict.Set(skin.skinID, true);
        WFramework::Managers::DataManager::SaveByJson();
        if (stackUiScript) stackUiScript->DisplaySkinUnlockUI(skin.skinID);
        engine::Log::Info("Skin " + skin.skinID + " UNLOCKED!");
    }
}

}  // namespace Tessarun::Managers
