/*
 * Runs the settings page and the help page, which share only the sprite lookup below. The settings
 * page fills its controls from the save record and the user profile, then feeds the slider values
 * to the sound manager every frame. The chosen sex is not kept in a variable: it is where the
 * marker stands, and confirming reads it back from there. The help page wires its entries to one
 * routine that moves a marker, swaps the picture and shows a single text.
 */
#include "puzzle/menu/SettingsPages.h"

#include "puzzle/frame/DataManager.h"
#include "puzzle/frame/ResourcesManager.h"
#include "puzzle/frame/SoundManager.h"
#include "puzzle/menu/MenuSound.h"

#include "bridge/VyGame.h"

#include "engine/core/SceneObject.h"

#include <glm/geometric.hpp>

namespace {
constexpr float SamePlace = 0.00001f;  ///< Positions closer than this count as equal.

// Expects the resources manager to exist already.
std::shared_ptr<engine::Sprite> Icon(const char* name) {
    return WFramework::Managers::ResourcesManager::Instance()->CreateSpriteObj(name);
}
}  // namespace

void SetPageCol::OnStart() {
    using Zarn::Menu::Find;
    using Zarn::Menu::FindComponent;
    inputName = FindComponent<engine::InputField>("inputName");
    btnMan = FindComponent<engine::Button>("btnMan");
    btnWoman = FindComponent<engine::Button>("btnWoman");
    btnSure = FindComponent<engine::Button>("btnSure");
    sldMusic = FindComponent<engine::Slider>("sldMusic");
    sldSoundEffect = FindComponent<engine::Slider>("sldSoundEffect");
    imgHeadIcon = FindComponent<engine::Image>("imgHeadIcon");
    imgSexChoose = Find("imgSexChoose");
    if (btnMan) btnMan->onClick.Add(*this, [this] { BtnManClick(); });
    if (btnWoman) btnWoman->onClick.Add(*this, [this] { BtnWomanClick(); });
    if (btnSure) btnSure->onClick.Add(*this, [this] { BtnSureClick(); });
    // The sliders take the saved volumes here, before OnFrame reads them; otherwise the values
    // they have in the scene would be sent to the sound manager. Without a data manager they keep
    // those scene values.
    if (auto* data = WFramework::Managers::DataManager::Instance()) {
        if (sldMusic) sldMusic->SetValue(static_cast<float>(data->GameData().musicVolume), false);
        if (sldSoundEffect) sldSoundEffect->SetValue(static_cast<float>(data->GameData().sfxVolume), false);
    }
    LoadDataBySdk();
}

// Polling the sliders makes a volume change audible while the handle is still moving, without
// waiting for the confirm button.
void SetPageCol::OnFrame() {
    auto* sound = WFramework::Managers::SoundManager::Instance();
    if (!sound) return;
    if (sldMusic) sound->AdjustMusicVolume(sldMusic->value);
    if (sldSoundEffect) sound->AdjustSfxVolume(sldSoundEffect->value);
}

// Placing the marker is what records the choice, because SaveToSdk compares its position with
// btnMan. Moving the marker or that button elsewhere would change what gets saved.
void SetPageCol::ChooseSex(bool female) {
    engine::Button* target = female ? btnWoman.Get() : btnMan.Get();
    if (imgSexChoose && target) Zarn::Menu::PlaceOn(*imgSexChoose, target->Object());
    if (imgHeadIcon) imgHeadIcon->SetSprite(Icon(female ? "set_female" : "set_male"));
}

void SetPageCol::LoadDataBySdk() {
    auto* data = WFramework::Managers::DataManager::Instance();
    // Until a profile exists the name field and the marker stay as the scene has them.
    if (!data || !data->UserInfo()) return;
    if (inputName) inputName->SetText(data->UserInfo()->userName);
    ChooseSex(data->UserInfo()->sex != 0);
}

void SetPageCol::BtnManClick() {
    Zarn::Menu::PlayClick();
    ChooseSex(false);
}

void SetPageCol::BtnWomanClick() {
    Zarn::Menu::PlayClick();
    ChooseSex(true);
}

void SetPageCol::BtnSureClick() {
    Zarn::Menu::PlayClick();
    // Only a text of no characters is refused, so a name made of spaces passes. A missing input
    // field is treated like an empty name, and nothing is saved in either case.
    if (!inputName || inputName->GetText().empty()) {
        AndroidInvoke::VyGame::ShowToast("昵称不能为空");
        return;
    }
    WFramework::Managers::DataManager::SaveByJson();
    SaveToSdk();
}

// An existing profile is edited through the shared pointer, so other holders of it see the new
// values at once.
void SetPageCol::SaveToSdk() {
    auto* data = WFramework::Managers::DataManager::Instance();
    if (!data) return;
    // Nothing else makes a profile: the first confirm makes one in memory.
    std::shared_ptr<UserInfo> profile = data->UserInfo();
    if (!profile) profile = std::make_shared<UserInfo>();
    profile->userName = inputName ? inputName->GetText() : std::string();
    // The tolerance absorbs rounding in the positions. If the marker or btnMan is missing, the
    // test is false and the profile gets sex 1.
    bool male = imgSexChoose && btnMan &&
                glm::distance(imgSexChoose->Position(), btnMan->Object().Position()) < SamePlace;
    profile->sex = male ? 0 : 1;
    // The avatar text is the digit itself, "0" or "1", the two indices that RankUI::AvatarIndex
    // can return.
    profile->headImgUrl = std::to_string(profile->sex);
    data->SetUserInfo(profile);
}

// These four references are exposed as named fields; OnStart finds the remaining objects by name
// under the page, and takes imgGame from imgGameObj.
void HelpPageCol::Describe(engine::Fields<HelpPageCol>& fields) {
    fields.Add("txtStackHelp", &HelpPageCol::txtStackHelp)
        .Add("txtBrickHelp", &HelpPageCol::txtBrickHelp)
        .Add("txtBlockHelp", &HelpPageCol::txtBlockHelp)
        .Add("imgGameObj", &HelpPageCol::imgGameObj);
}

void HelpPageCol::OnStart() {
    auto child = [this](const char* name) { return Object().Find(name); };
    auto button = [&](const char* name) -> engine::Button* {
        engine::SceneObject* found = child(name);
        return found ? found->GetComponent<engine::Button>() : nullptr;
    };
    btnStackHelp = button("btnStackHelp");
    btnBrickHelp = button("btnBrickHelp");
    btnBlockHelp = button("btnBlockHelp");
    StackBtnPos = child("StackBtnPos");
    BrickBtnPos = child("BrickBtnPos");
    BlockBtnPos = child("BlockBtnPos");
    imgChooseBg = child("imgChooseBg");
    if (imgGameObj) imgGame = imgGameObj->GetComponent<engine::Image>();
    if (btnStackHelp) btnStackHelp->onClick.Add(*this, [this] { BtnStackHelpClick(); });
    if (btnBrickHelp) btnBrickHelp->onClick.Add(*this, [this] { BtnBrickHelpClick(); });
    if (btnBlockHelp) btnBlockHelp->onClick.Add(*this, [this] { BtnBlockHelpClick(); });
    // Two texts are hidden and the third keeps its scene state, so that one can be showing before
    // any entry is clicked.
    if (txtStackHelp) txtStackHelp->SetActive(false);
    if (txtBlockHelp) txtBlockHelp->SetActive(false);
    // The page hides itself only after its references and listeners are in place.
    Object().SetActive(false);
}

void HelpPageCol::Choose(engine::Ref<engine::SceneObject> position, const char* picture,
                         engine::Ref<engine::SceneObject> text) {
    Zarn::Menu::PlayClick();
    if (imgChooseBg && position) Zarn::Menu::PlaceOn(*imgChooseBg, *position);
    if (imgGame) imgGame->SetSprite(Icon(picture));
    // The list holds copies of the references, which still point to the same objects. Comparing
    // each with the wanted text shows that one and hides the others, whichever was visible before.
    for (auto& each : {txtStackHelp, txtBrickHelp, txtBlockHelp}) {
        if (each) each->SetActive(each == text);
    }
}

void HelpPageCol::BtnStackHelpClick() { Choose(StackBtnPos, "list_game1", txtBrickHelp); }
void HelpPageCol::BtnBrickHelpClick() { Choose(BrickBtnPos, "list_game2", txtStackHelp); }
void HelpPageCol::BtnBlockHelpClick() { Choose(BlockBtnPos, "list_game3", txtBlockHelp); }
