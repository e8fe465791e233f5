/*
 * Shows the skins of both games, lends or grants them, and passes the chosen one on. Stored flags
 * under SkinPrefix plus the skin id are the shared state: a non-zero flag means usable, and a lent
 * skin also has a deadline stored under its kind and name. The grids read these flags to build
 * their cells, the trial page lends a skin after a video, and the unlock popup makes one
 * permanent. Changes of skin leave through RUSH_CHANGSKIN and BRUD_CHANGSKIN events that carry the
 * plain skin name.
 */
#include "jumpball/menu/Kelb_SkinPages.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "jumpball/shell/GameControl.h"
#include "jumpball/shell/Kelb_EventCenter.h"
#include "jumpball/shell/Kelb_Keys.h"
#include "jumpball/shell/Kelb_SceneGate.h"
#include "jumpball/shell/Kelb_Sdk.h"
#include "jumpball/shell/Kelb_UIManager.h"

#include <fmt/format.h>

namespace pa::jumpball {

namespace {
constexpr int kGridColumns = 4;
constexpr engine::Vec2 kCellStep{204.f, 204.f};
constexpr int kMaxOffered = 4;
constexpr float kPopupSeconds = 3.5f;
constexpr float kPulseScale = 1.2f;    ///< How far the try button swells.
constexpr float kPulseSeconds = 1.5f;  ///< Each way, so one swell and shrink takes 3 s.

// A lent skin sets the same flag as an earned one, so this is true for both. Ended trials must be
// cleared before asking.
bool Owned(int id) { return engine::Prefs::GetInt(keys::SkinPrefix + std::to_string(id)) != 0; }
// A null image is ignored, so callers can hand over a lookup result without checking it.
void SetSprite(engine::Image* image, const std::string& spriteName) {
    if (!image) return;
    image->SetSprite(engine::Assets::Load<engine::Sprite>(SkinSpritePath(spriteName)));
}
void Pulse(engine::SceneObject& button) {
    // Stops an earlier pulse and resets the size, so the endless swing always runs between 1 and
    // kPulseScale even when the page is opened again.
    engine::Tweens::Kill(button);
    button.SetLocalScale(engine::Vec3{1.f});
    engine::Tweens::Scale(button, kPulseScale, kPulseSeconds)
        .SetEase(engine::Ease::InOutCirc)
        .SetLoops(-1, engine::LoopKind::Yoyo);
}
}  // namespace

std::string SkinSpritePath(const std::string& spriteName) { return "Kelb/Sprites/skin/" + spriteName; }

void Kelb_BallInfo::Find() {
    // A found unlock object marks the lookup as done, so both OnCreate and SetInfo can call this
    // in either order.
    if (unlock) return;
    unlock = Object().Find("unlock");
    lockball = Object().Find("lock");
    notlock = Object().Find("notlock");
    select = Object().Find("unlock/Sprite");
    m_button = GetComponent<engine::Button>();
}

void Kelb_BallInfo::OnCreate() {
    Find();
    // The copy starts with its parts hidden; SetInfo and SetSelect then turn on what applies to
    // its skin.
    for (auto* part : {unlock.Get(), lockball.Get(), notlock.Get(), select.Get()})
        if (part) part->SetActive(false);
    m_BallObj = BallObj{};
}

void Kelb_BallInfo::SetInfo(const BallObj& ball, Kelb_CreateSkinList& grid) {
    Find();
    m_BallObj = ball;
    m_ParentCreateSkinList = &grid;
    if (unlock) SetSprite(unlock->GetComponent<engine::Image>(), ball.m_sprite);
    // Build leaves m_isSelect at its default and picks the current skin by name after this call,
    // so this branch serves callers that set the flag themselves.
    if (ball.m_isSelect) grid.SetCurSelect(*this);
    if (unlock) unlock->SetActive(true);
    if (lockball) lockball->SetActive(ball.m_isLock);
    if (!m_button) return;
    // SetInfo may run again on the same cell; without clearing, one tap would run several
    // handlers.
    m_button->onClick.Clear();
    m_button->onClick.Add(*this, [this] {
        Kelb_CreateSkinList* owner = m_ParentCreateSkinList.Get();
        if (!owner) return;
        // A tap on a locked cell, or on the one already selected, opens the popup with its unlock
        // condition. A tap on another owned cell moves the selection, which takes effect in the
        // game when the page closes.
        if (m_BallObj.m_isLock || owner->Selected() == this) {
            if (Kelb_SkinLockPanel* popup = Kelb_SkinLockPanel::m_instance.Get()) popup->SetInfo(m_BallObj);
            return;
        }
        owner->SetCurSelect(*this);
    });
}

void Kelb_BallInfo::SetSelect() {
    m_curSelectState = true;
    if (select) select->SetActive(true);
}

void Kelb_BallInfo::SetNotSelect() {
    m_curSelectState = false;
    if (select) select->SetActive(false);
}

void Kelb_CreateSkinList::Describe(engine::Fields<Kelb_CreateSkinList>& fields) {
    fields.Add("m_game", &Kelb_CreateSkinList::m_game).Add("m_name", &Kelb_CreateSkinList::m_name);
}

int Kelb_CreateSkinList::SkinId(const std::string& name) const {
    return m_game == Game::rush ? GameControl::GetRushSkinID(name) : GameControl::GetJumpSkinID(name);
}

// The list loaded here sets both which skins the grid shows and their order, and ExpireTrials
// walks it too, so it has to be loaded before either runs.
void Kelb_CreateSkinList::OnCreate() { m_RushSkinConfig = Kelb_RushSkinConfig::Load("Kelb/DataConfig/" + m_name); }

// Takes back lent skins whose time is over. For each one it empties the deadline, so the trial is
// not ended a second time, then locks the skin and announces sphere00 as the skin to change to.
// The window text, such as rush_sphere05, must be built just as the trial page and Grant build it,
// or the deadline is not found.
void Kelb_CreateSkinList::ExpireTrials() {
    for (const auto& entry : m_RushSkinConfig.m_SkinNameList) {
        std::string window = std::string(Kind()) + "_" + entry.name;
        if (!Sdk::CheckVideoSkin(window)) continue;
        Sdk::SetVideoSkinDeadline(window, "");
        engine::Prefs::SetInt(keys::SkinPrefix + std::to_string(SkinId(entry.name)), 0);
        Kelb_EventCenter::Broadcast<std::string>(
            m_game == Game::rush ? EGameEvent::RUSH_CHANGSKIN : EGameEvent::BRUD_CHANGSKIN, "sphere00");
    }
}

void Kelb_CreateSkinList::OnActivate() {
    // Runs before Build because Build reads the ownership flags and the current skin. On the first
    // activation m_built is still false, and the cells are left to OnStart.
    ExpireTrials();
    // A page that is shown again shows the skins as they are now (trials end, skins are earned).
    if (m_built) Build();
}

void Kelb_CreateSkinList::OnStart() { Build(); }

void Kelb_CreateSkinList::Build() {
    m_ins = Object().Find("BallClone");
    parent = Object().Find("SkinGrid");
    if (!m_ins || !parent) return;
    // The template stays hidden and only its copies are shown. If it or the grid object is absent,
    // Build returns early and m_built stays false.
    m_ins->SetActive(false);
    // The old cells are destroyed before new ones are made, and the selection is reset with them
    // because it points to one of them. A rebuild therefore drops a selection not yet applied and
    // returns to the skin in use.
    for (auto& cell : m_cells) {
        if (cell) engine::Destroy(cell->Object());
    }
    m_cells.clear();
    m_curSelectBallSkin.Reset();
    GameControl& control = GameControl::GetInstance();
    int current = m_game == Game::rush ? control.RushSkinId() : control.BrudSkinId();
    // TextureName reduces the sprite name to the plain name used in the list, so the two can be
    // compared below.
    std::string currentName = GameControl::TextureName(
        m_game == Game::rush ? GameControl::GetRushSkinName(current) : GameControl::GetJumpSkinName(current));
    int index = 0;
    for (const auto& entry : m_RushSkinConfig.m_SkinNameList) {
        int id = SkinId(entry.name);
        const char* condition = m_game == Game::rush ? GameControl::GetRushSkinCondiation(entry.name)
                                                     : GameControl::GetJumpSkinCondiation(entry.name);
        BallObj ball;
        ball.m_sprite = fmt::format("{}_{}_tex", Kind(), entry.name);
        // A skin without a condition gives a null pointer, which must not be assigned to a string,
        // so it becomes an empty text.
        ball.m_unlockCondition = condition ? condition : "";
        ball.m_name = entry.name;
        ball.m_isLock = !Owned(id);
        auto copy = engine::Instantiate(*m_ins, parent);
        copy->SetName(entry.name);
        copy->SetActive(true);
        if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
            // Cells fill rows of four, centred on the grid's anchor: the columns sit at -306,
            // -102, 102 and 306. Index 5 is column 1 of row 1, so it lands at (-102, -204).
            int col = index % kGridColumns, row = index / kGridColumns;
            rect->SetAnchoredPosition({(col - (kGridColumns - 1) * 0.5f) * kCellStep.x, -row * kCellStep.y});
        }
        auto& info = copy->AddComponent<Kelb_BallInfo>();
        info.SetInfo(ball, *this);
        // If no entry matches the current skin, nothing is selected, and closing the page then
        // sends no change for this grid.
        if (entry.name == currentName) SetCurSelect(info);
        m_cells.emplace_back(&info);
        ++index;
    }
    m_built = true;
}

void Kelb_CreateSkinList::SetCurSelect(Kelb_BallInfo& cell) {
    // The previous cell is cleared before the new one is marked, which keeps a single mark in the
    // grid. The order also matters when both are the same cell: it ends up selected.
    if (Kelb_BallInfo* previous = m_curSelectBallSkin.Get()) previous->SetNotSelect();
    m_curSelectBallSkin = &cell;
    cell.SetSelect();
}

void Kelb_SkinPanel::Initialize() {
    Kelb_UITweenPosPanel::Initialize();
    m_CloseBtn = FindIn<engine::Button>(Object(), "Page/closeBtn");
    m_CreateSkinList.clear();
    // The order found here carries meaning: Close treats the first grid as the rush skins and the
    // second as the brud skins. Swapping the two in the scene would send names to the wrong game.
    for (auto* grid : Object().GetComponentsInChildren<Kelb_CreateSkinList>(true)) m_CreateSkinList.emplace_back(grid);
}

void Kelb_SkinPanel::RegistEvent() {
    if (m_CloseBtn) m_CloseBtn->onClick.Add(*this, [this] { Close(); });
}

void Kelb_SkinPanel::Close() {
    Kelb_UIManager::GetInstance().HideUI(UINameEnum::SkinPanel, nullptr);
    Kelb_EventCenter::Broadcast<>(EGameEvent::UIMAIN_TAB_NOSELECT);
    // Only an owned selection becomes the current skin.
    auto chosen = [](Kelb_CreateSkinList* grid) -> std::string {
        // An empty name means no change. It is returned for a missing grid, for no selection and
        // for a locked cell, so the game keeps its skin in all three cases.
        Kelb_BallInfo* cell = grid ? grid->Selected() : nullptr;
        if (!cell || cell->Ball().m_isLock) return {};
        return cell->Ball().m_name;
    };
    if (m_CreateSkinList.size() > 0) {
        if (auto name = chosen(m_CreateSkinList[0].Get()); !name.empty())
            Kelb_EventCenter::Broadcast<std::string>(EGameEvent::RUSH_CHANGSKIN, name);
    }
    if (m_CreateSkinList.size() > 1) {
        if (auto name = chosen(m_CreateSkinList[1].Get()); !name.empty())
            Kelb_EventCenter::Broadcast<std::string>(EGameEvent::BRUD_CHANGSKIN, name);
    }
}

void Kelb_SkinLockPanel::OnCreate() {
    // The cells reach the popup through this static reference, so it is set before the popup hides
    // itself at the end. From then on SetInfo shows it and a tap on the mask hides it.
    m_instance = this;
    m_btn = FindIn<engine::Button>(Object(), "mask");
    m_headSprite = FindIn<engine::Image>(Object(), "bg/BallClone/unlock");
    m_condition = FindIn<engine::Text>(Object(), "bg/GetLabel/Describe");
    m_getSprite = Object().Find("bg/GetLabel/GetSprite");
    if (m_btn) m_btn->onClick.Add(*this, [this] { Object().SetActive(false); });
    Object().SetActive(false);
}

void Kelb_SkinLockPanel::SetInfo(const BallObj& ball) {
    m_ballObj = ball;
    Object().SetActive(true);
    SetSprite(m_headSprite.Get(), ball.m_sprite);
    // The extra sprite is for skins the player can already use; a locked skin shows just its
    // picture and condition.
    if (m_getSprite) m_getSprite->SetActive(!ball.m_isLock);
    if (m_condition) m_condition->SetText(ball.m_unlockCondition);
}

void Kelb_TrySkinPanel::Describe(engine::Fields<Kelb_TrySkinPanel>& fields) {
    fields.Add("closeBtn", &Kelb_TrySkinPanel::closeBtn)
        .Add("trySkinBtn", &Kelb_TrySkinPanel::trySkinBtn)
        .Add("jumpOverBtn", &Kelb_TrySkinPanel::jumpOverBtn)
        .Add("skinItems", &Kelb_TrySkinPanel::skinItems)
        .Add("skin", &Kelb_TrySkinPanel::skin)
        .Add("startPanel", &Kelb_TrySkinPanel::startPanel)
        .Add("tabList", &Kelb_TrySkinPanel::tabList);
}

void Kelb_TrySkinPanel::Initialize() {
    if (closeBtn)
        closeBtn->onClick.Add(*this, [this] {
            if (startPanel) startPanel->SetActive(true);
            if (tabList) tabList->SetActive(true);
            Object().SetActive(false);
        });
    if (trySkinBtn) trySkinBtn->onClick.Add(*this, [this] { StartWithLimitSkin(); });
    if (jumpOverBtn) jumpOverBtn->onClick.Add(*this, [this] { StartDirectly(); });
}

// Collects up to four skins the player cannot use yet and lays the page out for them. currentType
// and m_SkinConfig must be set before activation, because the offer is worked out from them right
// here.
void Kelb_TrySkinPanel::OnActivate() {
    skinName.clear();
    bool rush = currentType == Kelb_SceneType::RushScene;
    for (const auto& entry : m_SkinConfig.m_SkinNameList) {
        if (static_cast<int>(skinName.size()) >= kMaxOffered) break;
        int id = rush ? GameControl::GetRushSkinID(entry.name) : GameControl::GetJumpSkinID(entry.name);
        // An ended jump trial is taken back before the ownership test, so that skin can be offered
        // again in the same pass.
        if (!rush && Sdk::CheckVideoSkin("jump_" + entry.name)) {
            Sdk::SetVideoSkinDeadline("jump_" + entry.name, "");
            engine::Prefs::SetInt(keys::SkinPrefix + std::to_string(id), 0);
        }
        if (!Owned(id)) skinName.push_back(fmt::format("{}_{}_tex", rush ? "rush" : "jump", entry.name));
    }
    engine::SceneObject* items = Object().Find("SkinTipsPanel/rushSkinItems");
    // With nothing to offer the game starts at once; the return keeps the rest of the page from
    // being set up.
    if (skinName.empty()) {
        StartDirectly();
        return;
    }
    // Two or more skins use the row of toggles with the first one ticked, and a single skin uses
    // the one large picture. With three names and four items, the fourth item shows skin_mask.
    if (skinName.size() >= 2) {
        if (skin) skin->SetActive(false);
        if (items) items->SetActive(true);
        for (size_t i = 0; i < skinItems.size(); ++i) {
            engine::SceneObject* item = skinItems[i].Get();
            if (!item) continue;
            if (auto* toggle = item->GetComponent<engine::Toggle>()) toggle->SetIsOn(i == 0, false);
            auto image = FindIn<engine::Image>(*item, "ball");
            SetSprite(image, i < skinName.size() ? skinName[i] : "skin_mask");
        }
    } else {
        if (skin) {
            skin->SetActive(true);
            SetSprite(FindIn<engine::Image>(*skin, "ball"), skinName[0]);
        }
        if (items) items->SetActive(false);
    }
    PlayTweenToBig();
    if (startPanel) startPanel->SetActive(false);
    if (tabList) tabList->SetActive(false);
}

void Kelb_TrySkinPanel::PlayTweenToBig() {
    if (trySkinBtn) Pulse(trySkinBtn->Object());
}

void Kelb_TrySkinPanel::PlayTweenToSmall() {
    if (!trySkinBtn) return;
    // The endless pulse is stopped first, or it would keep driving the scale against this tween.
    engine::Tweens::Kill(trySkinBtn->Object());
    engine::Tweens::Scale(trySkinBtn->Object(), 1.f, 0.2f);
}

void Kelb_TrySkinPanel::StartWithLimitSkin() {
    // Index 0 stands for the single skin and for a row with nothing ticked. The loop stops at the
    // shorter of the two lists, so a ticked item without a skin behind it is not taken.
    m_index = 0;
    if (skinName.size() >= 2) {
        for (size_t i = 0; i < skinItems.size() && i < skinName.size(); ++i) {
            engine::SceneObject* item = skinItems[i].Get();
            auto* toggle = item ? item->GetComponent<engine::Toggle>() : nullptr;
            if (toggle && toggle->IsOn()) m_index = static_cast<int>(i);
        }
    }
    Sdk::OpenAd(
        [this](const std::string& answer) {
            // Without a finished video nothing is lent and the page stays open, so the player can
            // try again or skip.
            if (answer != Sdk::kVideoSuccess) {
                Sdk::ShowToast(Sdk::kNoVideoToast);
                return;
            }
            Invoke("__GetLimitSkin", 0.1f, [this] { __GetLimitSkin(); });
        },
        this);
}

void Kelb_TrySkinPanel::__GetLimitSkin() {
    // The index was chosen before the video and is used later, so it is checked against the list
    // as it is now.
    if (m_index < 0 || m_index >= static_cast<int>(skinName.size())) return;
    const std::string& sprite = skinName[static_cast<size_t>(m_index)];
    // The offered text is kind, name and tex joined by underscores. From rush_sphere05_tex the
    // part before the first underscore gives rush, and TextureName gives the plain name.
    size_t first = sprite.find('_');
    std::string kind = sprite.substr(0, first);
    std::string name = GameControl::TextureName(sprite);
    // Records the loan under the same key that the expiry checks use. The flag set below makes the
    // skin count as owned until one of those checks clears it.
    Sdk::SetVideoSkinTime(kind + "_" + name);
    if (kind == "rush") {
        engine::Prefs::SetInt(keys::SkinPrefix + std::to_string(GameControl::GetRushSkinID(name)), 1);
        Kelb_EventCenter::Broadcast<std::string>(EGameEvent::RUSH_CHANGSKIN, name);
    } else {
        engine::Prefs::SetInt(keys::SkinPrefix + std::to_string(GameControl::GetJumpSkinID(name)), 1);
        Kelb_EventCenter::Broadcast<std::string>(EGameEvent::BRUD_CHANGSKIN, name);
    }
    StartDirectly();
}

void Kelb_TrySkinPanel::StartScene(Kelb_SceneType type) {
    // The gate refuses a start while it is not free, and the return comes before any page is torn
    // down.
    if (!Kelb_SceneGate::Begin()) return;
    auto& ui = Kelb_UIManager::GetInstance();
    if (type == Kelb_SceneType::HelixScene) {
        // Here the mask is shown first, and loading and clearing the pages wait for its callback,
        // so the old pages remain until then.
        ui.ShowUI(UINameEnum::CameraMask, true, [] {
            Kelb_SceneGate::Load("HelixScene");
            Kelb_UIManager::GetInstance().DestroyAll();
        });
        return;
    }
    // The order matters: DestroyAll would remove the loading page too if it were shown first.
    ui.DestroyAll();
    ui.ShowUI(UINameEnum::LoadingPanel, false, nullptr, {std::string("RushScene")});
}

void Kelb_TrySkinPanel::StartDirectly() {
    StartScene(currentType);
    Object().SetActive(false);
}

void Kelb_TrySkinPanel::OnDeactivate() {
    // The list lasts for one opening. If the page is activated again without a new one, OnActivate
    // finds nothing to offer and goes straight to the game.
    m_SkinConfig = Kelb_RushSkinConfig{};
    PlayTweenToSmall();
}

void Kelb_UnLockSkinPanel::Initialize() {
    m_rush = Object().Find("Rush");
    m_jump = Object().Find("Jump");
    m_rushSprite = FindIn<engine::Image>(Object(), "Rush/ball");
    m_jumpSprite = FindIn<engine::Image>(Object(), "Jump/ball");
}

// Takes the kind, the skin id and optionally the seconds to stay open. The daily sign-in passes
// only the first two, so its popup stays for 3.5 s. Both pictures are hidden first, and a Show
// method turns one on only if Grant really gave something new.
void Kelb_UnLockSkinPanel::Show(bool isResident, ShowCB showCB, const Kelb_Args& args) {
    Kelb_UIBase::Show(isResident, std::move(showCB), args);
    if (m_rush) m_rush->SetActive(false);
    if (m_jump) m_jump->SetActive(false);
    std::string kind = ArgAs<std::string>(args, 0);
    int id = ArgAs<int>(args, 1);
    if (kind == "rush") ShowRushUnLockSkin(id);
    if (kind == "jump") ShowJumpUnLockSkin(id);
    // Ends the timer of an earlier popup, which would otherwise close this one too soon.
    StopAllRoutines();
    StartRoutine(HideSelf(args.size() > 2 ? ArgAs<float>(args, 2, kPopupSeconds) : kPopupSeconds));
}

// Returns true if the skin is newly the player's to keep. A locked skin is unlocked, a lent one
// loses its deadline and stays, and one already owned for good returns false and changes nothing.
// The window must match the key the loan was stored under, for example rush_sphere05.
bool Kelb_UnLockSkinPanel::Grant(int id, const std::string& window) {
    std::string key = keys::SkinPrefix + std::to_string(id);
    bool onTrial = !engine::Prefs::GetString("LimitSkin_" + window).empty();
    if (engine::Prefs::GetInt(key) != 0 && !onTrial) return false;
    // Earned while lent: the trial ends and the skin stays.
    if (onTrial) Sdk::SetVideoSkinDeadline(window, "");
    engine::Prefs::SetInt(key, 1);
    return true;
}

void Kelb_UnLockSkinPanel::ShowRushUnLockSkin(int id) {
    std::string sprite = GameControl::GetRushSkinName(id);
    if (!Grant(id, "rush_" + GameControl::TextureName(sprite))) return;
    if (m_rush) m_rush->SetActive(true);
    SetSprite(m_rushSprite.Get(), sprite);
}

void Kelb_UnLockSkinPanel::ShowJumpUnLockSkin(int id) {
    std::string sprite = GameControl::GetJumpSkinName(id);
    if (!Grant(id, "jump_" + GameControl::TextureName(sprite))) return;
    if (m_jump) m_jump->SetActive(true);
    SetSprite(m_jumpSprite.Get(), sprite);
}

engine::Routine Kelb_UnLockSkinPanel::HideSelf(float seconds) {
    // The wait belongs to this routine, so StopAllRoutines in Show can cancel it before the hide
    // below is reached.
    co_await engine::Seconds(seconds);
    Kelb_UIManager::GetInstance().HideUI(UINameEnum::UnLockSkinPanel, nullptr);
}

}  // namespace pa::jumpball
