/*
 * Drives the settings page and the ranking page with its rows. Settings go from the controls to
 * Prefs when the player presses the submit button, and the player's own ranking row reads the name
 * and avatar back from there. Both pages close through one helper, which hides the page and tells
 * the menu that no tab is selected. The ranking list reuses a small set of row objects and fills
 * each one on request from the scrolling component.
 */
#include "jumpball/menu/Kelb_SettingPages.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Controls.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "jumpball/shell/Kelb_AppStart.h"
#include "jumpball/shell/Kelb_EventCenter.h"
#include "jumpball/shell/Kelb_Keys.h"
#include "jumpball/shell/Kelb_Sdk.h"
#include "jumpball/shell/Kelb_UIManager.h"

#include <algorithm>
#include <cctype>

namespace pa::jumpball {

namespace {
// Strips blanks at both ends and keeps those inside, so "  Ann Lee " becomes "Ann Lee". For a text
// of blanks only, the two searches cross, begin is no longer before end, and the result is empty.
std::string Trimmed(const std::string& text) {
    // The parameter is an unsigned char because isspace is undefined for negative values, which
    // the bytes of non-ASCII names can be where char is signed.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    auto end = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return begin < end ? std::string(begin, end) : std::string();
}
// The page is hidden before the broadcast, which the menu answers by resetting its tabs. Without
// the broadcast the mask would stay up over the menu and the tab would stay selected.
void CloseButton(engine::Component& owner, engine::Ref<engine::Button>& button, UINameEnum page) {
    if (!button) return;
    button->onClick.Add(owner, [page] {
        Kelb_UIManager::GetInstance().HideUI(page, nullptr);
        Kelb_EventCenter::Broadcast<>(EGameEvent::UIMAIN_TAB_NOSELECT);
    });
}
}  // namespace

void Kelb_SettingPanel::Initialize() {
    Kelb_UITweenPosPanel::Initialize();
    engine::SceneObject& root = Object();
    m_CloseBtn = FindIn<engine::Button>(root, "Page/closeBtn");
    m_SubmitBtn = FindIn<engine::Button>(root, "Page/Card/Body/Content/SureBtn");
    m_Input = FindIn<engine::InputField>(root, "Page/Card/Body/Content/nameInput");
    m_man = FindIn<engine::Toggle>(root, "Page/Card/Body/Content/SexSelect/man");
    m_woman = FindIn<engine::Toggle>(root, "Page/Card/Body/Content/SexSelect/woman");
    m_manSprite = root.Find("Page/Card/Body/Content/photo/man");
    m_womanSprite = root.Find("Page/Card/Body/Content/photo/woman");
    m_yy = FindIn<engine::Slider>(root, "Page/Card/Body/Content/MusicSlider/bg");
    m_yx = FindIn<engine::Slider>(root, "Page/Card/Body/Content/SoundSlider/bg");
    // A player who has never saved gets both sliders at full, 1.0.
    if (m_yy) m_yy->SetValue(engine::Prefs::GetFloat(keys::MusicVolume, 1.f), false);
    if (m_yx) m_yx->SetValue(engine::Prefs::GetFloat(keys::SoundVolume, 1.f), false);
    if (m_SubmitBtn) m_SubmitBtn->onClick.Add(*this, [this] { Save(); });
    if (m_man) m_man->onValueChanged.Add(*this, [this](bool on) { OnManToggle(on); });
    if (m_woman) m_woman->onValueChanged.Add(*this, [this](bool on) { OnWoManToggle(on); });
}

void Kelb_SettingPanel::OnStart() {
    RegistEvent();
    // The field starts with a made-up guest name on each start, not with the stored one. It
    // becomes the player's name only if Save is pressed.
    if (m_Input) m_Input->SetText("游客" + std::to_string(engine::Random::Range(1000, 10000)));
}

void Kelb_SettingPanel::RegistEvent() { CloseButton(*this, m_CloseBtn, UINameEnum::SettingPanel); }

// Reads the toggle itself and acts only when it is on. When the choice moves from one toggle to
// the other, the one going off changes nothing, so a picture stays visible throughout.
void Kelb_SettingPanel::OnManToggle(bool) {
    if (!m_man || !m_man->IsOn()) return;
    if (m_manSprite) m_manSprite->SetActive(true);
    if (m_womanSprite) m_womanSprite->SetActive(false);
}

void Kelb_SettingPanel::OnWoManToggle(bool) {
    if (!m_woman || !m_woman->IsOn()) return;
    if (m_womanSprite) m_womanSprite->SetActive(true);
    if (m_manSprite) m_manSprite->SetActive(false);
}

// A blank name stops everything, so the avatar and volumes are not stored either. Trimming serves
// this test only; the name is stored as typed.
void Kelb_SettingPanel::Save() {
    std::string name = m_Input ? m_Input->GetText() : std::string();
    if (Trimmed(name).empty()) {
        Sdk::ShowToast("输入名字为空，请重新输入");
        return;
    }
    // With neither toggle on, the choice counts as woman and stores 1. The avatar key gets the
    // same number, and the ranking rows show the man's picture for "0" alone.
    bool man = m_man && m_man->IsOn();
    engine::Prefs::SetString(keys::UserName, name);
    engine::Prefs::SetInt(keys::Sex, man ? 0 : 1);
    engine::Prefs::SetInt(keys::HeadImgUrl, man ? 0 : 1);
    if (m_yy) engine::Prefs::SetFloat(keys::MusicVolume, m_yy->value);
    if (m_yx) engine::Prefs::SetFloat(keys::SoundVolume, m_yx->value);
}

// Rows are refilled as the list scrolls, so all four rank marks are hidden first and one is shown
// again. Ranks 1 to 3 have their own mark; rank 4 shows the general one with the number 4. A
// non-empty text replaces that number.
void Kelb_RanjLineInfo::SetInfo(const RankItem& item, const std::string& text) {
    engine::SceneObject& root = Object();
    for (const char* medal : {"OneRabking", "TwoRabking", "ThreeRabking", "Rabking"}) {
        if (engine::SceneObject* part = root.Find(medal)) part->SetActive(false);
    }
    const char* shown = item.rankId == 1 ? "OneRabking" : item.rankId == 2 ? "TwoRabking" : item.rankId == 3 ? "ThreeRabking" : "Rabking";
    if (engine::SceneObject* part = root.Find(shown)) part->SetActive(true);
    if (auto index = FindIn<engine::Text>(root, "Rabking/Index")) index->SetText(std::to_string(item.rankId));
    if (auto name = FindIn<engine::Text>(root, "Name")) name->SetText(item.userName);
    if (auto score = FindIn<engine::Text>(root, "Score")) score->SetText(item.score);
    if (!text.empty()) {
        if (auto index = FindIn<engine::Text>(root, "Rabking/Index")) index->SetText(text);
    }
    std::string avatar = item.headImgUrl;
    // Blanks are removed before the comparison, so " 0" still counts as "0". Any other value, an
    // empty one included, shows the woman's picture.
    std::erase_if(avatar, [](unsigned char c) { return std::isspace(c); });
    if (engine::SceneObject* man = root.Find("headPortrait/man")) man->SetActive(avatar == "0");
    if (engine::SceneObject* woman = root.Find("headPortrait/woman")) woman->SetActive(avatar != "0");
}

void Kelb_RankItem::OnCreate() {
    index_t = FindIn<engine::Text>(Object(), "index");
    nickName_t = FindIn<engine::Text>(Object(), "nickName");
    score_t = FindIn<engine::Text>(Object(), "score");
    manSprite = Object().Find("icon/icon_m");
    womanSprite = Object().Find("icon/icon_w");
}

// The index counts from 0 and is shown from 1, so Init(0) displays 1. Parts that OnCreate did not
// find are skipped.
void Kelb_RankItem::SetMyItem(const RankItem& item, int index) {
    std::string avatar = item.headImgUrl;
    std::erase_if(avatar, [](unsigned char c) { return std::isspace(c); });
    if (index_t) index_t->SetText(std::to_string(index + 1));
    if (nickName_t) nickName_t->SetText(item.userName);
    if (score_t) score_t->SetText(item.score);
    if (manSprite) manSprite->SetActive(avatar == "0");
    if (womanSprite) womanSprite->SetActive(avatar != "0");
}

void Kelb_RankItem::Init(int index) {
    // No ranking service: the own row shows the player's name and avatar with no score yet.
    RankItem self;
    self.userName = engine::Prefs::GetString(keys::UserName);
    self.headImgUrl = std::to_string(engine::Prefs::GetInt(keys::HeadImgUrl));
    self.score = "0";
    SetMyItem(self, index);
}

void Kelb_RankInfo::Describe(engine::Fields<Kelb_RankInfo>& fields) {
    fields.Add("m_modeid", &Kelb_RankInfo::m_modeid).Add("m_UIWrapContent", &Kelb_RankInfo::m_UIWrapContent);
}

// The wrapping component stays disabled until the rows, the handler and the limits are in place,
// so it cannot ask for items halfway through the set-up. Without that component the rows go into
// the first grid layout found, and the method ends before the scrolling part.
void Kelb_RankInfo::OnStart() {
    Show();
    engine::WrapContent* wrap = m_UIWrapContent.Get();
    if (wrap) wrap->SetEnabled(false);
    m_inst = Object().Find("Tab/Ins");
    if (m_inst) m_inst->SetActive(false);
    engine::SceneObject* grid = wrap ? &wrap->Object() : nullptr;
    if (!grid) {
        if (auto* layout = Object().GetComponentInChildren<engine::GridLayout>(true)) grid = &layout->Object();
    }
    const int count = static_cast<int>(m_rankItemList.size());
    if (m_inst && grid) {
        // At most 15 row objects are made, however long the list is; the wrapping component then
        // reuses them for the remaining entries.
        for (int i = 0; i < std::min(count, 15); ++i) {
            engine::Ref<engine::SceneObject> row = engine::Instantiate(*m_inst, grid);
            row->SetName(std::to_string(i));
            row->SetActive(true);
        }
    }
    if (!wrap) return;
    // A handler that is already set is kept.
    if (!wrap->onInitializeItem) {
        wrap->onInitializeItem = [this](engine::SceneObject& row, int index, int realIndex) {
            OnUpdateItem(row, index, realIndex);
        };
    }
    // Indices run downwards from 0: 20 entries give -19 to 0, which OnUpdateItem turns into list
    // places 19 to 0. For a single entry both limits would be 0, so the upper one becomes -1 and
    // they stay different.
    wrap->minIndex = 1 - count;
    wrap->maxIndex = count >= 2 ? 0 : -1;
    wrap->SetEnabled(true);
}

// Runs at the start and again each time the ranking page is shown, so a name or avatar saved in
// the settings meanwhile appears in the player's own row.
void Kelb_RankInfo::Show() {
    modeID = m_modeid == ModeID::vusk ? Kelb_AppStart::kelb_vusk : Kelb_AppStart::kelb_brud;
    m_self = Object().Find("Self");
    // Rankings are local only and nothing fills the list: the page shows its frame.
    if (m_self) {
        if (auto* own = m_self->GetComponent<Kelb_RankItem>()) own->Init(0);
    }
}

void Kelb_RankInfo::OnUpdateItem(engine::SceneObject& row, int index, int realIndex) {
    // The sign is dropped because the indices count downwards: -3 means list place 3. An index
    // past the end leaves the row as it was.
    const int at = std::abs(realIndex);
    if (at >= static_cast<int>(m_rankItemList.size())) return;
    if (auto* line = row.GetComponent<Kelb_RanjLineInfo>()) line->SetInfo(m_rankItemList[static_cast<size_t>(at)], "");
}

void Kelb_RankingPanel::Initialize() {
    Kelb_UITweenPosPanel::Initialize();
    m_CloseBtn = FindIn<engine::Button>(Object(), "Page/closeBtn");
    // Cleared first so that a repeated set-up does not list the same ranking twice.
    m_rankInfoList.clear();
    for (auto* list : Object().GetComponentsInChildren<Kelb_RankInfo>(true)) m_rankInfoList.emplace_back(list);
}

void Kelb_RankingPanel::OnStart() { RegistEvent(); }

void Kelb_RankingPanel::RegistEvent() { CloseButton(*this, m_CloseBtn, UINameEnum::RankingsPanel); }

void Kelb_RankingPanel::Show(bool isResident, ShowCB showCB, const Kelb_Args& args) {
    Kelb_UITweenPosPanel::Show(isResident, std::move(showCB), args);
    for (auto& list : m_rankInfoList) {
        if (Kelb_RankInfo* info = list.Get()) info->Show();
    }
}

}  // namespace pa::jumpball
