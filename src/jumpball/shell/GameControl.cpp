/*
 * Keeps both games' skins, the runner's score and the building of the helix world behind one
 * singleton. Initialize reads the skin ids from Prefs, and two constant tables turn them into
 * texture names and then loaded materials; later changes arrive as event-centre messages and are
 * written back to Prefs. AddRushScroe sends the combined score to its listeners and then to the
 * unlock ladder, which opens a panel for a skin it grants. The combo timer advances from OnFrame
 * while the runner's scene is current. ReStartBrud builds its world in a delayed coroutine and
 * hands the parts to Kelb_JumpController.
 */
#include "jumpball/shell/GameControl.h"

#include "engine/assets/Assets.h"
#include "engine/core/Counts.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "jumpball/helix/Kelb_Ball.h"
#include "jumpball/helix/Kelb_HelixParts.h"
#include "jumpball/helix/Kelb_HelixScenery.h"
#include "jumpball/helix/Kelb_JumpController.h"
#include "jumpball/shell/Kelb_EventCenter.h"
#include "jumpball/shell/Kelb_Keys.h"
#include "jumpball/shell/Kelb_TipPanel.h"
#include "jumpball/shell/Kelb_UIManager.h"

#include <array>

namespace pa::jumpball {

namespace {
// The resource name is cut down by TextureName before it is compared or put into a path; the
// condition is handed out as it stands.
struct SkinRow {
    int id;
    const char* resource;
    const char* condition;
};
constexpr std::array<SkinRow, 6> kJumpSkins{{
    {2000, "jump_sphere00_tex", "初始皮肤"},
    {2001, "jump_sphere01_tex", "分数达到100可解锁此皮肤"},
    {2002, "jump_sphere02_tex", "分数达到1000可解锁此皮肤"},
    {2003, "jump_sphere03_tex", "分数达到5000可解锁此皮肤"},
    {2004, "jump_sphere04_tex", "分数达到10000可解锁此皮肤"},
    {2005, "jump_sphere05_tex", "分数达到20000可解锁此皮肤"},
}};
// Rows follow the ids, not the scores: 3007 is granted at 5000, between 3002 at 3000 and 3003 at
// 7000. The thresholds actually tested are the numbers in UnLockSkin, so a changed score needs an
// edit in both places.
constexpr std::array<SkinRow, 8> kRushSkins{{
    {3000, "rush_sphere00_tex", "初始皮肤"},
    {3001, "rush_sphere01_tex", "分数达到1000可解锁此皮肤"},
    {3002, "rush_sphere02_tex", "分数达到3000可解锁此皮肤"},
    {3003, "rush_sphere03_tex", "分数达到7000可解锁此皮肤"},
    {3004, "rush_sphere04_tex", "分数达到12000可解锁此皮肤"},
    {3005, "rush_sphere05_tex", "连续登录两天可解锁此皮肤"},
    {3006, "rush_sphere06_tex", "累计2次游戏6000以上可解锁此皮肤"},
    {3007, "rush_sphere07_tex", "分数达到5000可解锁此皮肤"},
}};
constexpr const char* kRushSkinPath = "Kelb/Skin/Rush/";
constexpr const char* kJumpSkinPath = "Kelb/Skin/Jump/";
constexpr float kComboWindow = 1.f;  ///< Seconds in which gates and taps count towards a word.
constexpr float kComboRest = 5.f;    ///< Seconds between two combo windows.
const engine::Color kPraise = engine::Color::Bytes(248, 112, 16);

// Takes a texture name, not a full resource name. Both tables share these names, so the table
// decides the game: "sphere03" gives 2003 from the jump rows and 3003 from the rush rows. An
// unknown name gives 0, which is no row's id.
template <size_t N>
int IdOf(const std::array<SkinRow, N>& rows, const std::string& name) {
    for (const auto& row : rows) {
        if (GameControl::TextureName(row.resource) == name) return row.id;
    }
    return 0;
}
template <size_t N>
const SkinRow* RowOf(const std::array<SkinRow, N>& rows, int id) {
    for (const auto& row : rows) {
        if (row.id == id) return &row;
    }
    return nullptr;
}
template <size_t N>
const char* ConditionOf(const std::array<SkinRow, N>& rows, const std::string& name) {
    for (const auto& row : rows) {
        if (GameControl::TextureName(row.resource) == name) return row.condition;
    }
    return nullptr;
}
}  // namespace

// Cuts out what lies between the first two underscores: in "rush_sphere03_tex" they sit at 4 and
// 13, so eight characters from index 5 remain, "sphere03". With a single underscore the whole rest
// is returned, with none an empty string.
std::string GameControl::TextureName(const std::string& resourceName) {
    size_t first = resourceName.find('_');
    if (first == std::string::npos) return {};
    size_t second = resourceName.find('_', first + 1);
    return resourceName.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

int GameControl::GetJumpSkinID(const std::string& name) { return IdOf(kJumpSkins, name); }
int GameControl::GetRushSkinID(const std::string& name) { return IdOf(kRushSkins, name); }
// An unknown id gives an empty string, which GetBrudNormalSkin uses as its test for a valid stored
// id.
std::string GameControl::GetJumpSkinName(int id) {
    const SkinRow* row = RowOf(kJumpSkins, id);
    return row ? row->resource : "";
}
std::string GameControl::GetRushSkinName(int id) {
    const SkinRow* row = RowOf(kRushSkins, id);
    return row ? row->resource : "";
}
// Unlike the name lookups, this returns null for an unknown name, so callers must check before
// making a string of it.
const char* GameControl::GetJumpSkinCondiation(const std::string& name) { return ConditionOf(kJumpSkins, name); }
const char* GameControl::GetRushSkinCondiation(const std::string& name) { return ConditionOf(kRushSkins, name); }

// A failed load is logged but still returned as null; users of the current skin have to allow for
// that.
std::shared_ptr<engine::Material> GameControl::LoadSkin(const std::string& path) {
    auto material = engine::Assets::Load<engine::Material>(path);
    if (!material) engine::Log::Error(path + "   路径为空");
    return material;
}

// Every call resets the runner's base score and reloads both skins, but the listeners are added
// once, guarded by m_listening, so a repeated call does not register them again.
void GameControl::Initialize() {
    m_RushScroe = 0;
    m_curRushSkin = GetRushNormalSkin();
    m_curBrudSkin = GetBrudNormalSkin();
    if (m_listening) return;
    m_listening = true;
    Kelb_EventCenter::AddListener<std::string>(
        EGameEvent::RUSH_CHANGSKIN, {this, "SkinRushChange"},
        [this](std::string name) { SkinRushChange(name); }, this);
    Kelb_EventCenter::AddListener<std::string>(
        EGameEvent::BRUD_CHANGSKIN, {this, "SkinBrudChange"},
        [this](std::string name) { SkinBrudChange(name); }, this);
}

void GameControl::OnRemoved() {
    // The hub's clean-up can destroy the controller; its listeners go with it.
    if (!m_listening) return;
    m_listening = false;
    // The owner and name pairs must match those given to AddListener in Initialize, since they
    // identify the handler to remove.
    Kelb_EventCenter::RemoveListener<std::string>(EGameEvent::RUSH_CHANGSKIN, {this, "SkinRushChange"});
    Kelb_EventCenter::RemoveListener<std::string>(EGameEvent::BRUD_CHANGSKIN, {this, "SkinBrudChange"});
}

// The config has to be loaded before the lookup below, and SkinRushChange relies on it later. An
// id that falls back to the first skin is corrected in memory only; Prefs keeps the old value
// until the next skin change.
std::shared_ptr<engine::Material> GameControl::GetRushNormalSkin() {
    RushSkinConfig = Kelb_RushSkinConfig::Load("Kelb/DataConfig/RushSkinConfig");
    int id = engine::Prefs::GetInt(keys::RushSkin);
    // A stored id outside the table has no name: take the first skin.
    if (GetRushSkinName(id).empty()) id = Rush_sphere00;
    std::string texture = TextureName(GetRushSkinName(id));
    m_rushSkinName = id;
    if (const Kelb_SkinClass* entry = RushSkinConfig.Find(texture)) m_curRushSkinClass = *entry;
    return LoadSkin(kRushSkinPath + texture);
}

std::shared_ptr<engine::Material> GameControl::GetBrudNormalSkin() {
    int id = engine::Prefs::GetInt(keys::BrudSkin);
    if (GetJumpSkinName(id).empty()) id = Jump_sphere00;
    m_brudSkinName = id;
    return LoadSkin(kJumpSkinPath + TextureName(GetJumpSkinName(id)));
}

// More than a getter: fetching the material also puts the unlock ladder back to its start, so an
// extra call in the middle of a run would let skins be granted again.
std::shared_ptr<engine::Material> GameControl::CurRushSkin() {
    m_rushSkinState = RushSkinState::none;
    return m_curRushSkin;
}

// Expects a texture name such as "sphere03", which serves as table key, config key and last part
// of the path "Kelb/Skin/Rush/sphere03". The id is stored before the material is loaded, and a
// name without a config entry leaves the previous skin class in place.
void GameControl::SkinRushChange(const std::string& name) {
    m_rushSkinName = GetRushSkinID(name);
    engine::Log::Info("SkinRushChange:" + std::to_string(m_rushSkinName));
    engine::Prefs::SetInt(keys::RushSkin, m_rushSkinName);
    engine::Log::Info("GetFuWuQi:" + std::to_string(engine::Prefs::GetInt(keys::RushSkin)));
    auto material = LoadSkin(kRushSkinPath + name);
    if (const Kelb_SkinClass* entry = RushSkinConfig.Find(name)) m_curRushSkinClass = *entry;
    engine::Log::Info("SkinRushChange:" + m_curRushSkinClass.name);
    m_curRushSkin = material;
}

void GameControl::SkinBrudChange(const std::string& name) {
    m_brudSkinName = GetJumpSkinID(name);
    engine::Prefs::SetInt(keys::BrudSkin, m_brudSkinName);
    m_curBrudSkin = LoadSkin(kJumpSkinPath + name);
}

// The argument is the new base score, not an increment; only the bonus part accumulates. With a
// bonus of 15, a call with 990 broadcasts 1005 and reaches the 1000 rung.
void GameControl::AddRushScroe(int n) {
    m_RushScroe = n;
    Kelb_EventCenter::Broadcast<int>(EGameEvent::RUSH_ADDSCORE, n + zawScroe);
    UnLockSkin(n + zawScroe);
}

// Announces the new sum but does not test the ladder; bonus points count towards a skin at the
// next AddRushScroe. Each call also counts as one hit for the combo words.
void GameControl::AddZAWScroe(int n) {
    ++m_addZAWCount;
    zawScroe += n;
    Kelb_EventCenter::Broadcast<int>(EGameEvent::RUSH_ADDSCORE, m_RushScroe + zawScroe);
}

void GameControl::ResetRushScroe() {
    m_RushScroe = 0;
    zawScroe = 0;
}

// Taps made during the rest between two windows are dropped.
void GameControl::AddClick() {
    if (!m_isWiat) ++m_click;
}

// Climbs one rung per call at most. Each rung below 12000 needs both its score band and the state
// left by the rung before it, so a score that stays within a band grants its skin once.
void GameControl::UnLockSkin(int score) {
    auto grant = [](int id) {
        Kelb_UIManager::GetInstance().ShowUI(UINameEnum::UnLockSkinPanel, false, nullptr,
                                             {std::string("rush"), id});
    };
    using S = RushSkinState;
    // The top rung can be reached from any other state. Once it is set, the lower branches no
    // longer match, as each waits for a different state.
    if (score >= 12000 && m_rushSkinState != S::score_12000) {
        m_rushSkinState = S::score_12000;
        grant(Rush_sphere04);
    } else if (((score >= 7000 && score < 12000) || (score >= 12000 && m_rushSkinState == S::score_12000)) &&
               m_rushSkinState == S::score_6000) {
        m_rushSkinState = S::score_7000;
        grant(Rush_sphere03);
    } else if (score >= 6000 && score < 7000 && m_rushSkinState == S::score_5000) {
        // This rung counts runs rather than granting at once: the stored total goes up once per
        // climb, and the skin is offered from the second such run on. Saturating addition stops
        // the total at the largest int instead of overflowing.
        m_rushSkinState = S::score_6000;
        int games = engine::math::SaturatingAdd(engine::Prefs::GetInt(keys::Get6000), 1);
        engine::Prefs::SetInt(keys::Get6000, games);
        if (games >= 2) grant(Rush_sphere06);
    } else if (score >= 5000 && score < 6000 && m_rushSkinState == S::score_3000) {
        m_rushSkinState = S::score_5000;
        grant(Rush_sphere07);
    } else if (score >= 3000 && score < 5000 && m_rushSkinState == S::score_1000) {
        m_rushSkinState = S::score_3000;
        grant(Rush_sphere02);
    } else if (score >= 1000 && score < 3000 && m_rushSkinState == S::none) {
        m_rushSkinState = S::score_1000;
        grant(Rush_sphere01);
    }
}

void GameControl::OnFrame() {
    if (engine::Scenes::Current() == "RushScene") RushShowTip();
}

// Alternates a one-second counting window with a five-second rest. The rest follows every window,
// whether or not a word was shown, so words come about six seconds apart at the closest.
void GameControl::RushShowTip() {
    float dt = engine::Time::DeltaTime();
    if (m_isWiat) {
        m_waitTime += dt;
        if (m_waitTime >= kComboRest) {
            m_waitTime = 0.f;
            m_isWiat = false;
        }
        return;
    }
    m_rushZAWTime += dt;
    if (m_rushZAWTime < kComboWindow) return;
    m_rushZAWTime = 0.f;
    const char* word = nullptr;
    // Four hits with three taps earn the top word; four hits with two taps, or three hits with at
    // least two, earn the second. Four hits with one tap show nothing.
    if (m_addZAWCount >= 4 && m_click >= 3) word = "神之手！！！";
    else if (m_addZAWCount >= 4 && m_click == 2) word = "反应大师！";
    else if (m_addZAWCount == 3 && m_click >= 2) word = "反应大师！";
    if (word) {
        if (Kelb_TipPanel* tip = myTip.Get()) tip->ShowWordTip(word, kPraise);
    }
    m_addZAWCount = 0;
    m_click = 0;
    m_isWiat = true;
}

void GameControl::ReStartBrud(Kelb_jumpControl& scene) {
    StartRoutine(ReStartBrudCoroutine(engine::Ref<Kelb_jumpControl>(&scene)));
}

// Holds the scene through a Ref because it may be destroyed during the wait; a raw pointer would
// then dangle.
engine::Routine GameControl::ReStartBrudCoroutine(engine::Ref<Kelb_jumpControl> scene) {
    co_await engine::Seconds(0.2f);
    // The scene that asked may be gone, or already have its world.
    Kelb_jumpControl* owner = scene.Get();
    if (!owner || owner->built) co_return;
    // Marked before anything is shown or created, so a second request waiting on the same scene
    // finds it set and stops, and only one world is made.
    owner->built = true;
    auto& ui = Kelb_UIManager::GetInstance();
    ui.ShowUI(UINameEnum::RollballStop, false);
    ui.ShowUI(UINameEnum::TipPanel, false);
    engine::SceneObject* prefab = engine::Assets::LoadTemplate("Kelb/Prefabs/Jump/BrudScene");
    if (!prefab) co_return;
    auto world = engine::Instantiate(*prefab);
    world->SetActive(true);
    InitBrud(*world);
}

// Connects the controller to the new world by child path, so renaming a child in the prefab breaks
// its link. A missing Cylinder or Helix00 clears its field, while the other fields keep their
// earlier value when their object is not found.
void GameControl::InitBrud(engine::SceneObject& world) {
    auto& controller = Kelb_JumpController::GetInstance();
    controller.Cylinder = world.Find("Cylinder");
    if (engine::SceneObject* ball = world.Find("Ball/ball")) controller.ball = ball->GetComponent<Kelb_effectsMove>();
    if (engine::SceneObject* cam = world.Find("CameraMove/camera"))
        controller.cameraMove = cam->GetComponent<Kelb_effectsMove>();
    if (engine::SceneObject* ball = world.Find("Ball")) controller.ballJump = ball->GetComponent<Kelb_BallJump>();
    if (engine::SceneObject* rot = world.Find("HelixRot")) {
        controller.helixRot = rot->GetComponent<Kelb_HelixRot>();
        controller.helixParent = rot;
    }
    controller.helix00 = world.Find("Helix00");
    if (engine::SceneObject* back = world.Find("CameraMove/back"))
        controller.backColor = back->GetComponent<Kelb_BackColorChange>();
}

void GameControl::StartScreenFade() {
    Kelb_UIManager::GetInstance().ShowUI(UINameEnum::CameraMask, true);
}

}  // namespace pa::jumpball
