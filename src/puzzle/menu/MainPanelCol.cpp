/*
 * Runs the logo scene and the collection's menu. The logo waits for its animation and then loads
 * the menu scene. At start the menu looks up its widgets by name, attaches click handlers and sets
 * the opening state with the game tab chosen. After that, tab clicks go through one shared switch
 * that updates marker, page and buttons together, and game clicks go through one scene opener. The
 * video button starts an ad request whose answer decides whether diamonds are added to the stored
 * total.
 */
#include "puzzle/menu/MainPanelCol.h"

#include "puzzle/frame/DataManager.h"
#include "puzzle/frame/SoundManager.h"
#include "puzzle/menu/MenuSound.h"

#include "bridge/PictureDownload.h"
#include "bridge/VyGame.h"
#include "shell/ClearData.h"
#include "shell/MainSceneGameLoder.h"

#include "engine/core/Counts.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"

namespace {
constexpr const char* DiamondKey = "Wabo_Zarn_Diamond";
// The toast in VideoAddDiamonds spells this amount out in its text, so the two must change
// together.
constexpr int VideoDiamonds = 20;
}  // namespace

// ---------------------------------------------------------------------------------------------

void LogoScene::Describe(engine::Fields<LogoScene>& fields) {
    fields.Add("logoAni", &LogoScene::logoAni).Add("playOnStart", &LogoScene::playOnStart);
}

void LogoScene::OnStart() {
    // With the flag off, the logo waits until something calls ShowLogo.
    if (playOnStart) ShowLogo();
}

void LogoScene::ShowLogo() {
    // OnStart and an outside caller may both get here; the flag keeps a second routine from
    // loading the scene again.
    if (m_started) return;
    m_started = true;
    StartRoutine(ShowLogoCoroutine());
}

// The animator is tested again after each frame, because the reference can turn empty while the
// routine is suspended. Without an animator the scene is loaded straight away.
engine::Routine LogoScene::ShowLogoCoroutine() {
    while (logoAni && logoAni->NormalizedTime() < 1.f) co_await engine::NextFrame();
    // Freezes the picture at its end, so a looping clip does not begin again while the next scene
    // loads.
    if (logoAni) logoAni->speed = 0.f;
    engine::Scenes::Load("ZarnMainScence");
}

// ---------------------------------------------------------------------------------------------

void MainPanelCol::Describe(engine::Fields<MainPanelCol>& fields) {
    // These references are filled through the described fields; the tab buttons, markers and game
    // page are instead found by name in OnStart.
    fields.Add("wu", &MainPanelCol::wu)
        .Add("promoButton_1", &MainPanelCol::promoButton_1)
        .Add("promoButton_2", &MainPanelCol::promoButton_2)
        .Add("videoShareBtn", &MainPanelCol::videoShareBtn)
        .Add("btnVideo", &MainPanelCol::btnVideo)
        .Add("BtnBack", &MainPanelCol::BtnBack)
        .Add("rankPage", &MainPanelCol::rankPage)
        .Add("skinPage", &MainPanelCol::skinPage)
        .Add("helpPage", &MainPanelCol::helpPage)
        .Add("setPage", &MainPanelCol::setPage)
        .Add("SignInPanel", &MainPanelCol::SignInPanel);
}

void MainPanelCol::OnStart() {
    using Zarn::Menu::Find;
    using Zarn::Menu::FindComponent;
    AndroidInvoke::VyGame::CloseAdBanner();
    if (auto* sound = WFramework::Managers::SoundManager::Instance()) {
        sound->StopSfx(WFramework::Managers::SoundManager::AudioSourceType::BgMusic);
    }
    // Find looks for shown objects, so these lookups have to run before anything below hides a
    // widget. A name that is not found leaves its reference empty, which the later code tests for.
    gamePos = Find("gamePos");
    rankPos = Find("rankPos");
    skinPos = Find("skinPos");
    helpPos = Find("helpPos");
    setPos = Find("setPos");
    imgJiao = Find("imgJiao");
    btnBrick = FindComponent<engine::Button>("btnBrick");
    btnStack = FindComponent<engine::Button>("btnStack");
    btnBlock = FindComponent<engine::Button>("btnBlock");
    btnGame = FindComponent<engine::Button>("btnGame");
    btnRank = FindComponent<engine::Button>("btnRank");
    btnHelp = FindComponent<engine::Button>("btnHelp");
    btnSet = FindComponent<engine::Button>("btnSet");
    btnSkin = FindComponent<engine::Button>("btnSkin");
    btnSignIn = FindComponent<engine::Button>("btnSignIn");
    imgGame = Find("imgGame");
    imgHelp = Find("imgHelp");
    imgSkin = Find("imgSkin");
    imgRank = Find("imgRank");
    imgSet = Find("imgSet");
    gamePage = Find("gamePage");
    imgSignRedPot = Find("imgSignRedPot");
    txtGPDiamondCount = FindComponent<engine::Text>("txtGPDiamondCount");

    if (txtGPDiamondCount) txtGPDiamondCount->SetText("");
    // Skips buttons that were not found. The member pointer is captured by value because the click
    // handler outlives this call.
    auto bind = [this](engine::Ref<engine::Button>& button, void (MainPanelCol::*action)()) {
        if (button) button->onClick.Add(*this, [this, action] { (this->*action)(); });
    };
    bind(btnGame, &MainPanelCol::BtnGameClick);
    bind(btnRank, &MainPanelCol::BtnRankClick);
    bind(btnSkin, &MainPanelCol::BtnSkinClick);
    bind(btnHelp, &MainPanelCol::BtnHelpClick);
    bind(btnSet, &MainPanelCol::BtnSetClick);
    bind(btnBrick, &MainPanelCol::BtnBrickClick);
    bind(btnStack, &MainPanelCol::BtnStackClick);
    bind(btnBlock, &MainPanelCol::BtnBlockClick);
    bind(btnSignIn, &MainPanelCol::BtnSignInClick);

    if (BtnBack) {
        // The back button depends on this value: "0" hides it and leaves it unbound, any other
        // text shows it.
        bool hub = MainSceneGameLoder::data != "0";
        BtnBack->Object().SetActive(hub);
        if (hub) bind(BtnBack, &MainPanelCol::ReturnMainScene);
    }
    if (btnVideo) {
        // Readiness is asked once, at start; the button's visibility is not revisited afterwards
        // in this class.
        bool ready = AndroidInvoke::VyGame::IsAdReady();
        btnVideo->Object().SetActive(ready);
        if (ready) {
            // Handlers already on the button are dropped, so that BtnVideoClick is the one that
            // answers a click.
            btnVideo->onClick.Clear();
            bind(btnVideo, &MainPanelCol::BtnVideoClick);
        }
    }
    // The opening state is set by hand because SwitchTab would also play the click sound. The
    // chosen tab's button is hidden, as it is after a switch.
    if (btnGame) btnGame->Object().SetActive(false);
    ActiveOne("imgGame");
}

// Matches children by object name, so the highlight names passed in must equal those in the scene.
// A name without a match hides all of them.
void MainPanelCol::ActiveOne(const std::string& name) {
    if (!imgJiao) return;
    for (engine::SceneObject* child : imgJiao->Children()) child->SetActive(child->Name() == name);
}

// Keeps marker, page, highlight and buttons in step. For the rank tab, rankPage is shown and the
// other four pages hidden, while btnRank disappears and the other four buttons return. Hiding the
// chosen button also means that the current tab cannot be clicked again.
void MainPanelCol::SwitchTab(engine::Ref<engine::SceneObject> position, engine::Ref<engine::SceneObject> page,
                             const std::string& highlight, engine::Ref<engine::Button> own) {
    Zarn::Menu::PlayClick();
    if (imgJiao && position) Zarn::Menu::PlaceOn(*imgJiao, *position);
    for (auto& each : {gamePage, rankPage, skinPage, helpPage, setPage}) {
        // An empty page reference matches none of the existing pages, so all of them end up
        // hidden.
        if (each) each->SetActive(each == page);
    }
    ActiveOne(highlight);
    for (auto& tab : {btnGame, btnRank, btnSkin, btnHelp, btnSet}) {
        if (tab) tab->Object().SetActive(tab != own);
    }
}

// Each handler passes four values that belong to the same tab; mixing them would show one page
// under another tab's marker.
void MainPanelCol::BtnGameClick() { SwitchTab(gamePos, gamePage, "imgGame", btnGame); }
void MainPanelCol::BtnRankClick() { SwitchTab(rankPos, rankPage, "imgRank", btnRank); }
void MainPanelCol::BtnSkinClick() { SwitchTab(skinPos, skinPage, "imgSkin", btnSkin); }
void MainPanelCol::BtnHelpClick() { SwitchTab(helpPos, helpPage, "imgHelp", btnHelp); }
void MainPanelCol::BtnSetClick() { SwitchTab(setPos, setPage, "imgSet", btnSet); }

namespace {
/// Opens a game's scene; a build without that game says so instead of failing.
void OpenGame(const char* scene) {
    // Tested before loading, so a missing scene leaves the player in the menu with a message.
    if (!engine::Scenes::Exists(scene)) {
        AndroidInvoke::VyGame::ShowToast("即将开放，敬请期待");
        engine::Log::Warning(std::string("menu: this build has no scene ") + scene);
        return;
    }
    engine::Scenes::Load(scene);
}
}  // namespace

void MainPanelCol::BtnBrickClick() {
    Zarn::Menu::PlayClick();
    auto* data = WFramework::Managers::DataManager::Instance();
    // Without a data manager the player counts as new and gets the guide scene. The flag is only
    // read here, not cleared.
    bool firstPlay = !data || data->GameData().isFirstPlay;
    OpenGame(firstPlay ? "GuideScence" : "BrickWorld1");
}

void MainPanelCol::BtnStackClick() {
    Zarn::Menu::PlayClick();
    OpenGame("Tessarun");
}

void MainPanelCol::BtnBlockClick() {
    Zarn::Menu::PlayClick();
    OpenGame("BuildingBlock");
}

void MainPanelCol::BtnSignInClick() {
    Zarn::Menu::PlayClick();
    if (SignInPanel) SignInPanel->SetActive(true);
}

void MainPanelCol::BtnVideoClick() {
    if (m_waitingForVideo) return;
    // Set before the request, so that even an answer given during the OpenAd call finds the flag
    // set and clears it.
    m_waitingForVideo = true;
    AndroidInvoke::VyGame::OpenAd(
        [this](const std::string& answer) {
            // Cleared for either answer, so a failed video can be requested again.
            m_waitingForVideo = false;
            if (answer == "success") {
                VideoAddDiamonds();
                return;
            }
            AndroidInvoke::VyGame::ShowToast(Zarn::Menu::NoVideoToast);
        },
        this);
}

void MainPanelCol::VideoAddDiamonds() {
    // A total that was not stored yet counts as 0, so the first video leaves 20 and the second 40.
    int diamonds = engine::math::SaturatingAdd(engine::Prefs::GetInt(DiamondKey, 0), VideoDiamonds);
    engine::Prefs::SetInt(DiamondKey, diamonds);
    AndroidInvoke::VyGame::ShowToast("恭喜获得20钻石");
}

void MainPanelCol::ReturnMainScene() { ClearData::LoadClearScene("MainScene"); }

// This is an ordinary function, not a coroutine: it has no co_await, so the button is shown during
// the call itself. The routine handed back is the one made by ShowPictureOnButton, and the caller
// has to run it.
engine::Routine MainPanelCol::CheckSDKButtonCoroutine(engine::Ref<engine::Button> button, std::string url) {
    if (button && !button->Object().ActiveSelf()) {
        button->Object().SetActive(true);
        engine::Log::Info(button->Object().Name() + " enabled.");
    }
    // The button is moved away here, so it must not be used after this point.
    return AndroidInvoke::ShowPictureOnButton(std::move(button), std::move(url));
}
