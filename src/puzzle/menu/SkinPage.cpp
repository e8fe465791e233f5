/*
 * Builds a grid with one cell for each skin in the settings, and lets a cell be chosen or borrowed
 * in return for a video. The page first takes back lends that have run out, so the cells are drawn
 * from an up-to-date record. Each cell keeps its skin's id and its index in the list, while the
 * marker and the lock tip are single objects that the cells share. Choosing and borrowing both
 * write the save record straight away.
 */
#include "puzzle/menu/SkinPage.h"

#include "puzzle/frame/DataManager.h"
#include "puzzle/frame/DataSetter.h"
#include "puzzle/frame/GlobalManager.h"
#include "puzzle/frame/ResourcesManager.h"
#include "puzzle/menu/MenuSound.h"

#include "bridge/VyGame.h"
#include "shell/LimitTimeMgr.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"

using WFramework::Managers::DataManager;

namespace {
std::shared_ptr<engine::Sprite> Icon(const std::string& name) {
    return WFramework::Managers::ResourcesManager::Instance()->CreateSpriteObj(name);
}
}  // namespace

// Loads the cell template and finds the page's shared objects before OnStart builds the grid.
void SkinPageCol::OnCreate() {
    globalManager = WFramework::Managers::GlobalManager::Instance();
    dataSetter = DataSetter::Instance();
    imgLockTips = Zarn::Menu::Find("imgLockTips");
    skinGrids = Zarn::Menu::Find("skinGrids");
    imgChoose = Zarn::Menu::Find("imgChoose");
    skinItem = engine::Assets::LoadTemplate("Zarn/Prefabs/Birck/skinItem");
}

// Works from the manager instances alone and does nothing if one is missing. Ended ids are
// gathered first, so the record is changed and saved once, however many lends ran out together.
void SkinPageCol::TakeBackEndedLends() {
    DataManager* data = DataManager::Instance();
    DataSetter* setter = DataSetter::Instance();
    LimitTimeMgr* clock = LimitTimeMgr::Instance();
    if (!data || !setter || !clock) return;
    std::vector<std::string> ended;
    for (const SkinData& skin : setter->skinDataList) {
        if (clock->CheckVideoSkin(skin.skinID)) ended.push_back(skin.skinID);
    }
    if (ended.empty()) return;
    // Relock and save before the windows are closed: quitting in between must not keep a skin.
    Data& record = data->GameData();
    for (const std::string& id : ended) {
        record.skinUnlockDict.Set(id, false);
        // Only a player wearing the lent skin is moved to "Default"; another current skin stays
        // chosen.
        if (record.currentSkinID == id) record.currentSkinID = "Default";
    }
    DataManager::SaveByJson();
    for (const std::string& id : ended) clock->SetVideoSkinDeadline(id, "");
}

void SkinPageCol::OnStart() {
    skinWait = engine::Assets::LoadTemplate("Zarn/Prefabs/Birck/skinWait");
    if (!dataSetter) dataSetter = DataSetter::Instance();
    // Has to come before the cells are made, because Refresh reads the unlock state to decide
    // which of them are masked.
    TakeBackEndedLends();
    DataManager* data = DataManager::Instance();
    // So that the marker has a cell to stand on.
    if (dataSetter) dataSetter->ForgetUnknownSkin();
    if (!dataSetter || !data || !skinItem || !skinGrids) {
        engine::Log::Error("skin page: settings, save record, cell template or grid missing");
        return;
    }
    for (size_t i = 0; i < dataSetter->skinDataList.size(); ++i) {
        const std::string& skinID = dataSetter->skinDataList[i].skinID;
        engine::Ref<engine::SceneObject> cell = engine::Instantiate(*skinItem, skinGrids);
        cell->SetName("skinItem_" + skinID);
        auto* item = cell->GetComponent<SkinItemBtnClick>();
        if (!item) continue;
        // The id must be set before Refresh, which builds the sprite names from it; the index is
        // what BtnMaskClick later uses to find the lock text.
        item->SetRepresentedSkin(skinID);
        item->MaskId(static_cast<int>(i));
        engine::Log::Info(skinID);
        item->Refresh();
        // Reuses the click handler to put the marker on the saved skin, so opening the page also
        // plays the click sound and saves the same choice again.
        if (data->GameData().currentSkinID == skinID) item->BtnSkinItemClick();
    }
    // Added after the loop, so the placeholder follows the skins in the grid.
    if (skinWait) engine::Instantiate(*skinWait, skinGrids);
    if (imgLockTips) imgLockTips->SetActive(false);
}

// The lock tip and its parts are looked up for the whole menu and are common to all cells; the
// mask and the marker's spot are searched for under this cell.
void SkinItemBtnClick::OnCreate() {
    using Zarn::Menu::Find;
    using Zarn::Menu::FindComponent;
    dataSetter = DataSetter::Instance();
    imgLockTips = Find("imgLockTips");
    txtSkinLock = FindComponent<engine::Text>("txtSkinLock");
    imgSkinLock = FindComponent<engine::Image>("imgSkinLock");
    btnLockClose = FindComponent<engine::Button>("btnLockClose");
    btnMaskObj = Object().Find("btnMask");
    if (btnMaskObj) btnMask = btnMaskObj->GetComponent<engine::Button>();
    if (btnMask) btnMask->onClick.Add(*this, [this] { BtnMaskClick(); });
    if (btnLockClose) btnLockClose->onClick.Add(*this, [this] { CloseBtnClick(); });
    skinItemBtn = GetComponent<engine::Button>();
    // Bound once: a cell shown again must not save once more for every showing.
    if (skinItemBtn) skinItemBtn->onClick.Add(*this, [this] { BtnSkinItemClick(); });
    imgChoosePos = Object().Find("imgChoosePos");
}

// References found earlier are kept, so activating the cell again does not repeat the search.
void SkinItemBtnClick::OnActivate() {
    if (!globalManager) globalManager = WFramework::Managers::GlobalManager::Instance();
    if (!imgChoose) imgChoose = engine::FindObject("imgChoose");
    if (!scrollView) scrollView = engine::FindObject("ScrollView");
}

// For an id "X" the icon is "skin_X" and the mask's picture is "skin_XUnlock". Without a save
// record the skin counts as locked, so the mask stays on.
void SkinItemBtnClick::Refresh() {
    if (auto* image = Object().Find("Icon") ? Object().Find("Icon")->GetComponent<engine::Image>() : nullptr) {
        image->SetSprite(Icon("skin_" + representedSkinID));
    }
    DataManager* data = DataManager::Instance();
    bool unlocked = data && data->GameData().IsSkinUnlocked(representedSkinID);
    if (btnMaskObj) {
        if (auto* image = btnMaskObj->GetComponent<engine::Image>()) image->SetSprite(Icon("skin_" + representedSkinID + "Unlock"));
        btnMaskObj->SetActive(!unlocked);
    }
}

void SkinItemBtnClick::MoveMarkerHere() {
    // Searched for again here in case OnActivate ran when the marker could not be found.
    if (!imgChoose) imgChoose = engine::FindObject("imgChoose");
    if (!imgChoose || !imgChoosePos) return;
    // The marker becomes part of the cell, so that it scrolls with it.
    imgChoose->SetParent(ObjectRef(), false);
    // Placed after the change of parent, so the final position is set with the cell already as
    // parent. As there is only one marker, moving it here also unmarks the previous cell.
    Zarn::Menu::PlaceOn(*imgChoose, *imgChoosePos);
    imgChoose->SetActive(true);
}

// The choice is saved at once; the page has no confirm step.
void SkinItemBtnClick::BtnSkinItemClick() {
    Zarn::Menu::PlayClick();
    MoveMarkerHere();
    if (DataManager* data = DataManager::Instance()) {
        data->GameData().currentSkinID = representedSkinID;
        DataManager::SaveByJson();
    }
}

// Fills the shared tip with this cell's skin, replacing whatever the last opened cell left there.
void SkinItemBtnClick::BtnMaskClick() {
    Zarn::Menu::PlayClick();
    if (!imgLockTips) return;
    imgLockTips->SetActive(true);
    if (dataSetter && id >= 0 && id < static_cast<int>(dataSetter->skinDataList.size())) {
        const SkinData& skin = dataSetter->skinDataList[static_cast<size_t>(id)];
        if (txtSkinLock) txtSkinLock->SetText(skin.unlockConditionText);
        if (imgSkinLock) imgSkinLock->SetSprite(Icon("skin_" + skin.skinID + "Unlock"));
    }
    bool ready = AndroidInvoke::VyGame::IsAdReady();
    // The tip's children are picked by position: 3 carries the video button, and 3 and 4 appear
    // only while an ad is ready. Reordering them in the scene would break this.
    for (int child : {3, 4}) {
        if (child < imgLockTips->ChildCount()) imgLockTips->Child(child).SetActive(ready);
    }
    if (ready && imgLockTips->ChildCount() > 3) {
        if (auto* video = imgLockTips->Child(3).GetComponent<engine::Button>()) {
            // This cell's lend replaces that of any cell whose tip was open before.
            video->onClick.Clear();
            video->onClick.Add(*this, [this] { GetLimitSkinByVideo(); });
        }
    }
}

void SkinItemBtnClick::GetLimitSkinByVideo() {
    // One request at a time for all cells: the pointer names the cell that is waiting, and the
    // others return here until it is cleared.
    if (s_waitingForVideo) return;
    s_waitingForVideo = this;
    AndroidInvoke::VyGame::OpenAd(
        [this](const std::string& answer) {
            s_waitingForVideo = nullptr;
            // The wait has ended by now whatever the answer, so after a failed video any cell can
            // ask again.
            if (answer == "success") {
                __GetLimitSkinByVideo();
                return;
            }
            AndroidInvoke::VyGame::ShowToast(Zarn::Menu::NoVideoToast);
        },
        this);
}

// The comparison matters: removing some other cell must not end a wait that is still running.
void SkinItemBtnClick::OnRemoved() {
    // The answer will not reach a destroyed cell, so it must not keep the page waiting.
    if (s_waitingForVideo == this) s_waitingForVideo = nullptr;
}

// Lends the skin and makes it current. The deadline is set before the unlock is saved, so the
// record does not gain a lent skin ahead of the time limit by which TakeBackEndedLends later
// relocks it.
void SkinItemBtnClick::__GetLimitSkinByVideo() {
    MoveMarkerHere();
    if (LimitTimeMgr* clock = LimitTimeMgr::Instance()) clock->SetVideoSkinTime(representedSkinID);
    if (DataManager* data = DataManager::Instance()) {
        data->GameData().currentSkinID = representedSkinID;
        data->GameData().skinUnlockDict.Set(representedSkinID, true);
        DataManager::SaveByJson();
    }
    // Hiding the mask by hand brings the cell in line with the new unlock state without a call to
    // Refresh.
    if (btnMaskObj) btnMaskObj->SetActive(false);
    if (imgLockTips) imgLockTips->SetActive(false);
}

// Closing only hides the tip; the video button keeps this lend's listener until BtnMaskClick
// replaces it with an ad ready.
void SkinItemBtnClick::CloseBtnClick() {
    Zarn::Menu::PlayClick();
    if (imgLockTips) imgLockTips->SetActive(false);
}
