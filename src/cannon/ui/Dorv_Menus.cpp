/*
 * Holds the menu panels of the cannon game: settings, skins with their tip panel, the level pager
 * and list, and the ranking. All of them read the saved record through Record(), and changes to it
 * are stored with SaveByJson. Skin cells and level cells are reused for different content, so each
 * fill writes the full state of a cell, and click handlers read the cell's fields when pressed.
 * Child objects are mostly addressed by position, which ties this code to the child order in the
 * prefabs.
 */
#include "cannon/ui/Dorv_Menus.h"

#include "bridge/VyGame.h"
#include "cannon/play/Dorv_Audio.h"
#include "cannon/play/Dorv_GameCol.h"
#include "cannon/play/Dorv_GameData.h"
#include "cannon/play/Fimu_Data.h"
#include "cannon/play/GunCol.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "shell/LimitTimeMgr.h"

#include <algorithm>
#include <cmath>

namespace pa::cannon {

using namespace engine;

namespace {
constexpr const char* ChosenColour = "#8a5695";
constexpr const char* OtherColour = "#323232FF";
constexpr int PageCount = 10;
// Together with PageCount this covers 150 levels; the position tables below have one entry per
// page.
constexpr int LevelsPerPage = 15;
constexpr float SkinBindDelay = 0.1f;

Dorv_DataManager& Manager() { return Dorv_DataManager::GetInstance(); }
Fimu_Data& Record() { return Manager().GameData; }

// Gives null when no such asset exists, so callers hand an empty sprite to the image instead of
// loading a missing path.
std::shared_ptr<Sprite> Icon(const std::string& path) {
    if (!Assets::Exists(path, ".svg")) return nullptr;
    return Assets::Load<Sprite>(path);
}

// Indexes past the last child are ignored, so prefabs with fewer parts still work. Negative
// indexes are not checked.
void SetChildActive(SceneObject& parent, int index, bool active) {
    if (index < parent.ChildCount()) parent.Child(index).SetActive(active);
}

GunCol* Cannon() {
    SceneObject* player = FindObject("Player");
    return player ? player->GetComponent<GunCol>() : nullptr;
}
}  // namespace

// ---- Settings -------------------------------------------------------------------------------

void Dorv_SetPanel::Describe(Fields<Dorv_SetPanel>& fields) {
    fields.Add("CloseBtn", &Dorv_SetPanel::CloseBtn)
        .Add("headImg", &Dorv_SetPanel::headImg)
        .Add("manBtn", &Dorv_SetPanel::manBtn)
        .Add("womanBtn", &Dorv_SetPanel::womanBtn)
        .Add("txtMan", &Dorv_SetPanel::txtMan)
        .Add("txtWoman", &Dorv_SetPanel::txtWoman)
        .Add("sexImg", &Dorv_SetPanel::sexImg)
        .Add("nameField", &Dorv_SetPanel::nameField)
        .Add("yinYueSld", &Dorv_SetPanel::yinYueSld)
        .Add("yinXiaoSld", &Dorv_SetPanel::yinXiaoSld);
}

void Dorv_SetPanel::OpenSetPanel() { Object().SetActive(true); }

void Dorv_SetPanel::CloseSetPanel() {
    // The volumes the player set are kept for the next start.
    auto& data = Record();
    // Both sliders must be set, otherwise neither volume is stored.
    if (yinYueSld && yinXiaoSld) {
        const double music = yinYueSld->value;
        const double sfx = yinXiaoSld->value;
        // Sliders hold floats and the record doubles, so equal settings can differ slightly. A
        // stored 0.8 comes back as about 0.800000012, which is within 1e-6 and causes no save.
        if (std::abs(music - data.musicVolume) > 1e-6 || std::abs(sfx - data.sfxVolume) > 1e-6) {
            data.musicVolume = music;
            data.sfxVolume = sfx;
            Manager().SaveByJson();
        }
    }
    Object().SetActive(false);
}

void Dorv_SetPanel::OnActivate() { SetPanelInfo(); }

// Has to run before the sliders are used: OnFrame sends their values to the music and
// CloseSetPanel compares them with the record, so stale sliders would change the volume.
void Dorv_SetPanel::SetPanelInfo() {
    if (yinYueSld) yinYueSld->SetValue(static_cast<float>(Record().musicVolume), false);
    if (yinXiaoSld) yinXiaoSld->SetValue(static_cast<float>(Record().sfxVolume), false);
}

void Dorv_SetPanel::OnStart() {
    if (CloseBtn) {
        CloseBtn->onClick.Add(*this, [this] { CloseBtnEvent(); });
        CloseBtn->onClick.Add(*this, [this] { CloseSetPanel(); });
    }
    if (manBtn) manBtn->onClick.Add(*this, [this] { ManBtnClick(); });
    if (womanBtn) womanBtn->onClick.Add(*this, [this] { WomanBtnClick(); });
}

// Applies the sliders on every frame, so a change is heard while dragging. Storing it waits for
// CloseSetPanel.
void Dorv_SetPanel::OnFrame() {
    auto& music = Dorv_MusicMgr::Instance();
    if (yinYueSld) music.SetBgVolume(yinYueSld->value);
    if (yinXiaoSld) music.SetEffectVolmue(yinXiaoSld->value);
}

std::shared_ptr<Sprite> Dorv_SetPanel::GetHeadIcon(const std::string& name) {
    return Icon("Dorv/Prefabs/UI/UIIcon/" + name);
}

void Dorv_SetPanel::ManBtnClick() {
    if (headImg) headImg->SetSprite(GetHeadIcon("man"));
    if (txtMan) txtMan->SetText(std::string("<color=") + ChosenColour + ">男</color>");
    if (txtWoman) txtWoman->SetText(std::string("<color=") + OtherColour + ">女</color>");
    // The marker takes the position of the button itself, so it follows any change to the layout.
    if (sexImg && manBtn) sexImg->SetPosition(manBtn->Object().Position());
}

// Mirror of ManBtnClick with the two colours swapped; a change to one needs the same change in the
// other.
void Dorv_SetPanel::WomanBtnClick() {
    if (headImg) headImg->SetSprite(GetHeadIcon("woman"));
    if (txtMan) txtMan->SetText(std::string("<color=") + OtherColour + ">男</color>");
    if (txtWoman) txtWoman->SetText(std::string("<color=") + ChosenColour + ">女</color>");
    if (sexImg && womanBtn) sexImg->SetPosition(womanBtn->Object().Position());
}

// ---- Skins ----------------------------------------------------------------------------------

void Dorv_SkinPanel::Describe(Fields<Dorv_SkinPanel>& fields) {
    fields.Add("CloseBtn", &Dorv_SkinPanel::CloseBtn)
        .Add("paoSkinBtn", &Dorv_SkinPanel::paoSkinBtn)
        .Add("scenceSkinBtn", &Dorv_SkinPanel::scenceSkinBtn)
        .Add("SkinItem", &Dorv_SkinPanel::SkinItem)
        .Add("Grids", &Dorv_SkinPanel::Grids);
}

std::shared_ptr<Sprite> Dorv_SkinPanel::GetGunSkinImg(const std::string& name) {
    return Icon("Dorv/Prefabs/UI/UIIcon/GunSkin/" + name);
}

std::shared_ptr<Sprite> Dorv_SkinPanel::GetScenceSkinImg(const std::string& name) {
    return Icon("Dorv/Prefabs/UI/UIIcon/ScenceSkin/" + name);
}

void Dorv_SkinPanel::OnCreate() {
    const int guns = Record().GunSkinDic.Count();
    const int scenes = Record().ScenceSkinDic.Count();
    // Both tabs share one set of cells, so there must be enough for the longer list. With 9 guns
    // and 6 sceneries, 9 cells are made and Fill leaves 3 hidden on the scenery tab.
    const int n = std::max(guns, scenes);
    if (guns >= scenes) {
        Log::Info(std::to_string(guns));
    } else {
        for (const auto& [name, owned] : Record().ScenceSkinDic.entries) Log::Info(name);
    }
    if (!SkinItem || !Grids) return;
    for (int i = 0; i < n; ++i) Instantiate(*SkinItem, Grids)->SetActive(true);
}

void Dorv_SkinPanel::OnActivate() {
    // Run for both kinds before the first tab is filled, so that Fill reads ownership as it stands
    // after the expiry check.
    SkinExpiry::Run(Dorv_SkinType::GunSkin, true, false);
    SkinExpiry::Run(Dorv_SkinType::scenceSkin, true, false);
    paoSkinBtnClick();
}

void Dorv_SkinPanel::OnStart() {
    if (CloseBtn) CloseBtn->onClick.Add(*this, [this] { CloseSkinPanel(); });
    if (paoSkinBtn) paoSkinBtn->onClick.Add(*this, [this] { paoSkinBtnClick(); });
    if (scenceSkinBtn) scenceSkinBtn->onClick.Add(*this, [this] { scenceSkinBtnClick(); });
}

void Dorv_SkinPanel::paoSkinBtnClick() { Fill(Dorv_SkinType::GunSkin); }
void Dorv_SkinPanel::scenceSkinBtnClick() { Fill(Dorv_SkinType::scenceSkin); }

// Rebuilds the shared cells for one kind of skin. Cell i stands for dictionary entry i and also
// for position i in the name and unlock tables, so all of these must keep the same order. The loop
// stops at the shortest of dictionary, grid and SkinCount.
void Dorv_SkinPanel::Fill(Dorv_SkinType kind) {
    if (!Grids) return;
    // All cells are hidden first, so those beyond the end of a shorter list do not keep showing
    // the other tab.
    for (SceneObject* cell : Grids->Children()) cell->SetActive(false);
    const bool gun = kind == Dorv_SkinType::GunSkin;
    // The chosen tab wears the accent, the other one the plain face.
    auto paint = [](const Ref<Button>& tab, bool chosen) {
        if (!tab) return;
        if (SceneObject* face = tab->Object().Find("Face")) {
            if (auto* image = face->GetComponent<Image>()) image->SetColor(Color::Hex(chosen ? "#FF8A3D" : "#FFF6EC"));
            for (const char* part : {"Label", "Icon"}) {
                SceneObject* child = face->Find(part);
                if (!child) continue;
                const Color ink = Color::Hex(chosen ? "#FFFFFF" : "#4A2B1A");
                if (auto* text = child->GetComponent<Text>()) text->SetColor(ink);
                if (auto* icon = child->GetComponent<Image>()) icon->SetColor(ink);
            }
        }
        if (auto* lip = tab->GetComponent<Image>()) lip->SetColor(Color::Hex(chosen ? "#D9622A" : "#D8C4B2"));
    };
    paint(paoSkinBtn, gun);
    paint(scenceSkinBtn, !gun);
    const auto& data = Record();
    const SkinDic& dic = gun ? data.GunSkinDic : data.ScenceSkinDic;
    const int chosen = gun ? data.defaultGunSkin : data.defaultScence;
    for (int i = 0; i < dic.Count() && i < Grids->ChildCount() && i < Dorv_GameData::SkinCount; ++i) {
        SceneObject& cell = Grids->Child(i);
        cell.SetActive(true);
        const std::string& file = dic.entries[size_t(i)].first;
        const bool owned = dic.entries[size_t(i)].second;
        // Within a cell, child 2 is the icon, 3 the lock cover, 4 the mark of the chosen skin and
        // 8 the name.
        if (cell.ChildCount() > 2) {
            if (auto* icon = cell.Child(2).GetComponent<Image>())
                icon->SetSprite(gun ? GetGunSkinImg(file) : GetScenceSkinImg(file));
        }
        if (cell.ChildCount() > 8) {
            if (auto* label = cell.Child(8).GetComponent<Text>())
                label->SetText(gun ? Dorv_GameData::gunName[i] : Dorv_GameData::scenceName[i]);
        }
        auto* item = cell.GetComponent<Dorv_SkinItemCol>();
        if (item) {
            // The click handler acts on these three fields, so they must be rewritten whenever the
            // cell changes its skin.
            item->skinType = kind;
            item->index = i;
            item->isOwen = owned;
        }
        if (owned) {
            SetChildActive(cell, 3, false);
            if (gun) Log::Info("true");
        } else {
            const int need = gun ? Dorv_GameData::GunJieSuoArray[i] : Dorv_GameData::ScenceJieSuoArray[i];
            // Guns are unlocked by the star total, sceneries by the highest level passed.
            const int have = gun ? data.GetMaxStar() : data.maxPassLv;
            if (cell.ChildCount() > 3) {
                // The cover shows the share still missing: with need 20 and have 5 it is 15 / 20 =
                // 0.75. The clamp keeps it at 0 when have exceeds need. The casts matter, as
                // integer division would drop the fraction.
                if (auto* lock = cell.Child(3).GetComponent<Image>())
                    lock->SetFillAmount(std::clamp(float(need - have) / float(need), 0.f, 1.f));
            }
            SetChildActive(cell, 3, true);
        }
        SetChildActive(cell, 4, i == chosen);
    }
}

void Dorv_SkinItemCol::OnCreate() {
    btn = GetComponent<Button>();
    // The tip panel is taken as the third child of the object named "SkinPanel". If it is not
    // found, pressing a locked skin does nothing.
    if (SceneObject* panel = FindObject("SkinPanel"); panel && panel->ChildCount() > 2)
        skinTipPanel = &panel->Child(2);
}

void Dorv_SkinItemCol::OnActivate() {
    // Fill switches cells off and on at each tab change. A call still pending from the last
    // activation is dropped, so only the newest one binds the button.
    CancelInvoke("Delaty");
    // Fill writes the cell's skin fields after activating it; the delay puts the binding after
    // that.
    Invoke("Delaty", SkinBindDelay, [this] { Delaty(); });
}

void Dorv_SkinItemCol::Delaty() {
    if (!btn) return;
    // Without this each activation would add one more handler and a single press would run them
    // all. It also removes any listener added from elsewhere.
    btn->onClick.Clear();
    // The handler reads the fields at the moment of the press, so a cell refilled for the other
    // tab acts on its present skin.
    btn->onClick.Add(*this, [this] {
        if (isOwen) {
            skinType == Dorv_SkinType::GunSkin ? ChooseCurrentGunSkin() : ChooseCurrentSceneSkin();
            return;
        }
        if (!skinTipPanel) return;
        if (auto* tip = skinTipPanel->GetComponent<Dorv_SkinTipPanel>()) {
            // Must be set before the panel is activated, because its OnActivate builds picture and
            // text from them.
            tip->tipSkinType = skinType;
            tip->index = index;
        }
        if (skinType == Dorv_SkinType::GunSkin) Log::Info(std::to_string(index));
        // Switching off and on makes OnActivate run even when the tip is already open for another
        // skin.
        skinTipPanel->SetActive(false);
        skinTipPanel->SetActive(true);
        Log::Info(skinType == Dorv_SkinType::GunSkin ? "没有 拥有 此炮 皮肤" : "没有 拥有 此场景");
    });
}

// Only one cell may carry the mark, so it is taken from every cell of the grid before this one
// gets it.
void Dorv_SkinItemCol::MarkChosen() {
    if (SceneObject* grid = Object().Parent()) {
        for (SceneObject* cell : grid->Children()) SetChildActive(*cell, 4, false);
    }
    SetChildActive(Object(), 4, true);
}

// The cannon may be absent in the menu; the choice is still stored, and only the immediate change
// of look is skipped.
void Dorv_SkinItemCol::ChooseCurrentGunSkin() {
    if (GunCol* cannon = Cannon()) cannon->ChangeSkin(index);
    Record().defaultGunSkin = index;
    Manager().SaveByJson();
    Log::Info("切换 炮皮肤成功  保存");
    MarkChosen();
}

void Dorv_SkinItemCol::ChooseCurrentSceneSkin() {
    if (SkinExpiry::ShowScenery(index)) {
        Log::Info("切换场景");
    } else {
        Log::Info("切换失败，正在使用此场景");
    }
    // The choice is stored whenever it differs, also when that scenery is already shown.
    if (Record().defaultScence != index) {
        Record().defaultScence = index;
        Manager().SaveByJson();
    }
    MarkChosen();
}

void Dorv_SkinTipPanel::Describe(Fields<Dorv_SkinTipPanel>& fields) {
    fields.Add("skinImg", &Dorv_SkinTipPanel::skinImg)
        .Add("txtInfo", &Dorv_SkinTipPanel::txtInfo)
        .Add("txtTiaoJian", &Dorv_SkinTipPanel::txtTiaoJian)
        .Add("closeBtn", &Dorv_SkinTipPanel::closeBtn)
        .Add("limitSkinBtn", &Dorv_SkinTipPanel::limitSkinBtn)
        .Add("Grids", &Dorv_SkinTipPanel::Grids);
}

void Dorv_SkinTipPanel::OnCreate() {
    if (limitSkinBtn) limitSkinBtn->onClick.Add(*this, [this] { GetLimitTimeSkinByVideo(); });
}

void Dorv_SkinTipPanel::OnStart() {
    if (closeBtn) closeBtn->onClick.Add(*this, [this] { CloseBtnClick(); });
}

void Dorv_SkinTipPanel::OnActivate() {
    if (limitSkinBtn) limitSkinBtn->Object().SetActive(AndroidInvoke::VyGame::IsAdReady());
    // The clamp keeps the table lookups below in range for whatever index the tip was given.
    const int i = std::clamp(index, 0, Dorv_GameData::SkinCount - 1);
    if (tipSkinType == Dorv_SkinType::scenceSkin) {
        if (skinImg) skinImg->SetSprite(Dorv_SkinPanel::GetScenceSkinImg(Dorv_GameData::scenceFile[i]));
        const int need = Dorv_GameData::ScenceJieSuoArray[i];
        if (txtInfo) txtInfo->SetText("达到" + std::to_string(need) + "关");
        // Progress reads as reached / needed: with 5 levels passed and 20 needed it shows "5/20".
        // The gun branch does the same with stars.
        if (txtTiaoJian) txtTiaoJian->SetText(std::to_string(Record().maxPassLv) + "/" + std::to_string(need));
    } else {
        if (skinImg) skinImg->SetSprite(Dorv_SkinPanel::GetGunSkinImg(Dorv_GameData::gunFile[i]));
        const int need = Dorv_GameData::GunJieSuoArray[i];
        if (txtInfo) txtInfo->SetText("获得星星数达到" + std::to_string(need));
        if (txtTiaoJian) txtTiaoJian->SetText(std::to_string(Record().GetMaxStar()) + "/" + std::to_string(need));
    }
}

void Dorv_SkinTipPanel::GetLimitTimeSkinByVideo() {
    Ref<Dorv_SkinTipPanel> self(this);
    AndroidInvoke::VyGame::OpenAd([self](const std::string& answer) {
        // The player may have left the menu while the video ran, so the Ref is tested before the
        // reward is given.
        if (!self) return;
        if (answer == "success") {
            self->__GetLimitTimeSkinByVideo();
        } else {
            AndroidInvoke::VyGame::ShowToast(NoVideo);
        }
    });
}

// Grants the lend: starts its time, marks the skin as owned, then puts it to use through its cell.
// Time and ownership are both keyed by the skin's file name.
void Dorv_SkinTipPanel::__GetLimitTimeSkinByVideo() {
    const int i = std::clamp(index, 0, Dorv_GameData::SkinCount - 1);
    const bool gun = tipSkinType == Dorv_SkinType::GunSkin;
    const std::string& file = gun ? Dorv_GameData::gunFile[i] : Dorv_GameData::scenceFile[i];
    LimitTimeMgr::Instance()->SetVideoSkinTime(file);
    (gun ? Record().GunSkinDic : Record().ScenceSkinDic).Set(file, true);
    // Cell i is taken as skin i, which holds while the grid still shows the tab the tip was opened
    // from.
    if (Grids && i < Grids->ChildCount()) {
        SceneObject& cell = Grids->Child(i);
        if (auto* item = cell.GetComponent<Dorv_SkinItemCol>()) {
            // The grid is not refilled here, so the cell's own flag and lock cover are brought up
            // to date by hand. Otherwise the next press would open the tip again.
            item->isOwen = true;
            SetChildActive(cell, 3, false);
            gun ? item->ChooseCurrentGunSkin() : item->ChooseCurrentSceneSkin();
        }
    }
    // Needed although choosing a skin can save too: the cell may be missing, and
    // ChooseCurrentSceneSkin skips saving when the choice is unchanged, which would leave the new
    // ownership unsaved.
    Manager().SaveByJson();
    Dorv_MusicMgr::Instance().StartBgMusic();
    Object().SetActive(false);
}

// ---- Level pager ----------------------------------------------------------------------------

void Dorv_SliderControl::Describe(Fields<Dorv_SliderControl>& fields) {
    fields.Add("m_Scrollbar", &Dorv_SliderControl::m_Scrollbar)
        .Add("txtPages", &Dorv_SliderControl::txtPages)
        .Add("leftBtn", &Dorv_SliderControl::leftBtn)
        .Add("rightBtn", &Dorv_SliderControl::rightBtn);
}

// Ten pages over a scroll range of 0 to 1 leave nine gaps, so page p sits near (p - 1) / 9; page 4
// is at 0.3333. Pages outside 1 to 10 are clamped. The release and arrow tables hold the same
// stops with fewer digits, such as 0.333 and 0.33.
float Dorv_SliderControl::OpeningPosition(int page) {
    static constexpr float table[] = {0.f,    0.1111f, 0.2222f, 0.3333f, 0.4444f,
                                      0.5555f, 0.6666f, 0.7777f, 0.8888f, 1.f};
    return table[std::clamp(page, 1, PageCount) - 1];
}
float Dorv_SliderControl::ReleasePosition(int page) {
    static constexpr float table[] = {0.f, 0.111f, 0.222f, 0.333f, 0.444f, 0.555f, 0.666f, 0.777f, 0.888f, 1.f};
    return table[std::clamp(page, 1, PageCount) - 1];
}
float Dorv_SliderControl::ArrowPosition(int page) {
    static constexpr float table[] = {0.f, 0.11f, 0.22f, 0.33f, 0.44f, 0.55f, 0.66f, 0.77f, 0.88f, 1.f};
    return table[std::clamp(page, 1, PageCount) - 1];
}

// Finds the page nearest to a scroll position. The borders lie half a step past each stop: 0.055,
// 0.165, 0.275, 0.385 and so on, so 0.3 passes the first three and gives page 4. Beyond 0.935 it
// is page 10, and values below 0 give page 1. The small addend absorbs float rounding at a border.
int Dorv_SliderControl::ReleasePage(float v) {
    for (int page = 1; page < PageCount; ++page) {
        if (v <= 0.055f + 0.11f * float(page - 1) + 1e-6f) return page;
    }
    return PageCount;
}

float Dorv_SliderControl::Value() const {
    return m_Scrollbar ? m_Scrollbar->NormalizedPosition().x : 0.f;
}

void Dorv_SliderControl::SetValue(float value) {
    if (!m_Scrollbar) return;
    // The vertical position is read first and passed back, so that paging moves the list sideways
    // only.
    Vec2 at = m_Scrollbar->NormalizedPosition();
    m_Scrollbar->SetNormalizedPosition({value, at.y});
}

void Dorv_SliderControl::WritePageText(int page) {
    if (txtPages && data) txtPages->SetText(std::to_string(page) + "/" + std::to_string(data->GetLvPages()));
}

void Dorv_SliderControl::OnStart() {
    // Set before RefreshPanel, which returns at once without it; WritePageText writes nothing
    // without it either.
    data = &Record();
    if (!m_Scrollbar) m_Scrollbar = GetComponent<ScrollView>();
    if (leftBtn) leftBtn->onClick.Add(*this, [this] { OnLeftButtonClick(true); });
    if (rightBtn) rightBtn->onClick.Add(*this, [this] { OnLeftButtonClick(false); });
    // Lets OnActivate refresh from now on. An activation before this point is left to the call
    // below.
    m_started = true;
    RefreshPanel();
}

void Dorv_SliderControl::OnActivate() {
    // The grid starts again from the first page at each opening; so does the pager.
    if (m_started) RefreshPanel();
}

void Dorv_SliderControl::RefreshPanel() {
    if (!data) return;
    // Rounds up to the page holding the highest level passed: 15 gives 29 / 15 = 1, and 16 gives
    // 30 / 15 = 2.
    currentPage = (data->maxPassLv + LevelsPerPage - 1) / LevelsPerPage;
    OnButtonClick(currentPage);
    WritePageText(currentPage);
}

void Dorv_SliderControl::OnButtonClick(int value) {
    if (value >= 1 && value <= PageCount) {
        // A page outside the range leaves the earlier target in place.
        mTargetValue = OpeningPosition(value);
    } else {
        Log::Info("!!!!!");
    }
    mNeedMove = true;
}

// Stops the automatic movement, which would pull against the player's finger during a drag.
void Dorv_SliderControl::OnPointerDown(const PointerEvent&) { mNeedMove = false; }

void Dorv_SliderControl::OnPointerUp(const PointerEvent&) { OnPointerUp(); }

// Settles the list on the nearest page after a drag. The page is worked out from the position at
// release, and OnFrame then glides there.
void Dorv_SliderControl::OnPointerUp() {
    currentPage = ReleasePage(Value());
    mTargetValue = ReleasePosition(currentPage);
    mNeedMove = true;
    Log::Info("抬起");
    // The glide starts from rest instead of using the speed left by an earlier one.
    mMoveSpeed = 0.f;
    // Ends the list's own motion, which would otherwise work against the glide to the target.
    if (m_Scrollbar) m_Scrollbar->StopMovement();
    WritePageText(currentPage);
}

void Dorv_SliderControl::ActivePage(int page) {
    OnPointerUp();
    WritePageText(page);
}

void Dorv_SliderControl::OnLeftButtonClick(bool isLeft) {
    // Held within 1 and PageCount, so pressing left on page 1 glides to page 1 again.
    currentPage = isLeft ? std::max(currentPage - 1, 1) : std::min(currentPage + 1, PageCount);
    WritePageText(currentPage);
    mTargetValue = ArrowPosition(currentPage);
    mNeedMove = true;
}

void Dorv_SliderControl::OnFrame() {
    // The list's own drag stands for the pointer going down and up on it.
    const bool dragging = m_Scrollbar && m_Scrollbar->IsDragging();
    // The flag from the last frame turns the dragging state into single events: down on the first
    // frame of a drag, up on the first frame after it. The up call sets mNeedMove, so the glide
    // starts in the same frame.
    if (dragging && !m_wasDragging) OnPointerDown(PointerEvent{});
    if (!dragging && m_wasDragging) OnPointerUp();
    m_wasDragging = dragging;
    if (!mNeedMove) return;
    const float value = Value();
    // Close enough counts as arrived and the exact stop is set, since smoothing only creeps
    // towards its target. The limit of 0.01 is far below the step of about 0.11 between pages, so
    // it cannot catch the wrong one.
    if (std::abs(value - mTargetValue) < 0.01f) {
        SetValue(mTargetValue);
        mNeedMove = false;
        return;
    }
    // mMoveSpeed carries the speed from frame to frame, which keeps the glide smooth.
    SetValue(math::SmoothDamp(value, mTargetValue, mMoveSpeed, SMOOTH_TIME, Time::DeltaTime()));
}

// ---- Level list -----------------------------------------------------------------------------

void Dorv_LevelPanel::Describe(Fields<Dorv_LevelPanel>& fields) {
    fields.Add("CloseBtn", &Dorv_LevelPanel::CloseBtn)
        .Add("Grids", &Dorv_LevelPanel::Grids)
        .Add("LvItem", &Dorv_LevelPanel::LvItem);
}

void Dorv_LevelPanel::OnCreate() {
    if (CloseBtn) CloseBtn->onClick.Add(*this, [this] { CloseLevelPanel(); });
}

void Dorv_LevelPanel::LoadLvUI() {
    if (!LvItem || !Grids) return;
    // Levels count from 1, so the loop includes MaxLv itself.
    for (int level = 1; level <= Record().MaxLv; ++level) {
        Ref<SceneObject> cell = Instantiate(*LvItem, Grids);
        cell->SetActive(true);
        if (auto* item = cell->GetComponent<Dorv_LvItemCol>()) item->lvShu = level;
    }
}

void Dorv_LvPageCol::OnCreate() {
    amount = Record().MaxLv;
    SceneObject* gridObject = Object().Find("Panel_Scroll/Viewport/Panel_Grid");
    if (!gridObject) return;
    infinityGridLayoutGroup = gridObject->GetComponent<Dorv_InfinityGridLayoutGroup>();
    if (!infinityGridLayoutGroup) return;
    // The grid reads amount when it fills, so it is set before the routine starts.
    infinityGridLayoutGroup->amount = amount;
    infinityGridLayoutGroup->StartRoutine(infinityGridLayoutGroup->InitChildren());
    // Assigned after the start, which works because InitChildren waits a frame before its first
    // bind. The callback holds this object by pointer; the grid sits below it in the scene.
    infinityGridLayoutGroup->updateChildrenCallback = [this](int index, SceneObject& cell) {
        UpdateChildrenCallback(index, cell);
    };
}

void Dorv_LvPageCol::UpdateChildrenCallback(int index, SceneObject& cell) {
    // The grid counts items from 0 and levels start at 1, so item 0 becomes level 1. It is written
    // before CheckItem, which takes the level from the cell, and Click later loads the same
    // number.
    if (auto* item = cell.GetComponent<Dorv_LvItemCol>()) item->lvShu = index + 1;
    CheckItem(cell);
}

// Draws one level cell: number, scenery mark, lock and stars. A recycled cell arrives with the
// look of its former level, so each part is set in both directions, on as well as off.
void Dorv_LvPageCol::CheckItem(SceneObject& cell) {
    auto* item = cell.GetComponent<Dorv_LvItemCol>();
    if (!item || cell.ChildCount() < 4) return;
    const int level = item->lvShu;
    const auto& data = Record();
    // starArray is indexed by the level number itself, and a level outside it counts as having no
    // stars.
    const int stars = level >= 0 && level < static_cast<int>(data.starArray.size())
                          ? data.starArray[size_t(level)]
                          : 0;
    SceneObject& button = cell.Child(1);
    // Children 1 and 2 of the button both carry the level number; child 0 holds the stars.
    for (int i = 1; i <= 2 && i < button.ChildCount(); ++i) {
        if (auto* text = button.Child(i).GetComponent<Text>()) text->SetText(std::to_string(level));
    }
    // Marks the levels at which a scenery is unlocked, since these are the same numbers the skin
    // panel uses as conditions.
    const bool marked = std::ranges::find(Dorv_GameData::ScenceJieSuoArray, level) !=
                        Dorv_GameData::ScenceJieSuoArray.end();
    cell.Child(3).SetActive(marked);
    SceneObject* holder = button.ChildCount() > 0 ? &button.Child(0) : nullptr;
    // Levels up to maxPassLv are open: with 16 passed, 16 shows its stars and 17 is covered.
    if (data.maxPassLv < level) {
        if (holder) {
            for (SceneObject* star : holder->Children()) star->SetActive(false);
            holder->SetActive(false);
        }
        cell.Child(2).SetActive(true);
        return;
    }
    if (holder) {
        holder->SetActive(true);
        // Limited to three stars, so a stored 5 lights three. The loop then switches star i on
        // when i is below that number.
        const int shown = stars == 0 ? 0 : stars == 1 ? 1 : stars == 2 ? 2 : 3;
        for (int i = 0; i < holder->ChildCount(); ++i) holder->Child(i).SetActive(i < shown);
    }
    cell.Child(2).SetActive(false);
}

void Dorv_LvItemCol::Describe(Fields<Dorv_LvItemCol>& fields) { fields.Add("lvShu", &Dorv_LvItemCol::lvShu); }

void Dorv_LvItemCol::OnStart() {
    // Uses the same second child that CheckItem writes the number on.
    if (Object().ChildCount() > 1) chooseLvBtn = Object().Child(1).GetComponent<Button>();
    if (chooseLvBtn) chooseLvBtn->onClick.Add(*this, [this] { Click(); });
}

void Dorv_LvItemCol::Click() {
    // A pause sets the time scale to 0, so it is put back before a level starts.
    Time::SetTimeScale(1.f);
    // Level and stage are stored before the canvas children are switched and the level is loaded,
    // so code run by either finds the new values.
    Dorv_GameData::currentBigLv = lvShu;
    Dorv_GameData::currentLittleLv = 1;
    // Relies on the order under the "Canvas" object: the second child is hidden and the first one
    // shown in its place.
    if (SceneObject* canvas = FindObject("Canvas"); canvas && canvas->ChildCount() > 1) {
        canvas->Child(1).SetActive(false);
        canvas->Child(0).SetActive(true);
    }
    if (Dorv_GameCol* game = Dorv_GameCol::Instance()) game->LoadLV(lvShu, 1);
    Log::Info("加载" + std::to_string(lvShu) + "               关");
}

// ---- Rank -----------------------------------------------------------------------------------

void Dorv_RankPanel::Describe(Fields<Dorv_RankPanel>& fields) {
    fields.Add("CloseBtn", &Dorv_RankPanel::CloseBtn)
        .Add("grids", &Dorv_RankPanel::grids)
        .Add("txtMyName", &Dorv_RankPanel::txtMyName)
        .Add("txtMyRank", &Dorv_RankPanel::txtMyRank)
        .Add("txtMyScore", &Dorv_RankPanel::txtMyScore)
        .Add("amount", &Dorv_RankPanel::amount);
}

void Dorv_RankPanel::OnCreate() {
    if (!grids) return;
    infinityGridLayoutGroupRank = grids->GetComponent<Dorv_InfinityGridLayoutGroupRank>();
    if (!infinityGridLayoutGroupRank) return;
    // Same order as for the level list: the amount first, then the routine, then the callback,
    // which the one-frame wait in InitChildren allows. Here the amount comes from the panel's own
    // field, not from the record.
    infinityGridLayoutGroupRank->amount = amount;
    infinityGridLayoutGroupRank->StartRoutine(infinityGridLayoutGroupRank->InitChildren());
    infinityGridLayoutGroupRank->updateChildrenCallback = [this](int index, SceneObject& row) {
        UpdateChildrenCallback(index, row);
    };
}

void Dorv_RankPanel::OnStart() {
    if (CloseBtn) CloseBtn->onClick.Add(*this, [this] { CloseRankPanel(); });
}

std::shared_ptr<Sprite> Dorv_RankPanel::GetImage(const std::string& name) {
    return Icon("Dorv/Prefabs/UI/UIIcon/" + name);
}

}  // namespace pa::cannon
