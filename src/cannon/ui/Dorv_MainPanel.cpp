/*
 * Runs the main menu: it refreshes the star total and the scenery on each activation, and wires
 * the buttons, music and sub-panels once at start. isFirstLoad joins the two paths. While it is
 * set, activation leaves the skin expiry to OnStart, which runs it with other arguments and clears
 * the flag; later activations then run it themselves.
 */
#include "cannon/ui/Dorv_MainPanel.h"

#include "bridge/PictureDownload.h"
#include "bridge/VyGame.h"
#include "cannon/play/Dorv_Audio.h"
#include "cannon/play/Dorv_GameCol.h"
#include "cannon/play/Dorv_GameData.h"
#include "cannon/play/Fimu_Data.h"
#include "cannon/ui/Dorv_Menus.h"
#include "cannon/ui/Dorv_SkinExpiry.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "shell/ClearData.h"
#include "shell/MainSceneGameLoder.h"

namespace pa::cannon {

using namespace engine;

void Dorv_MainPanel::Describe(Fields<Dorv_MainPanel>& fields) {
    fields.Add("setPanel", &Dorv_MainPanel::setPanel)
        .Add("rankPanel", &Dorv_MainPanel::rankPanel)
        .Add("skinPanel", &Dorv_MainPanel::skinPanel)
        .Add("levelPanel", &Dorv_MainPanel::levelPanel)
        .Add("GamePage", &Dorv_MainPanel::GamePage)
        .Add("levelBtn", &Dorv_MainPanel::levelBtn)
        .Add("setBtn", &Dorv_MainPanel::setBtn)
        .Add("rankBtn", &Dorv_MainPanel::rankBtn)
        .Add("skinBtn", &Dorv_MainPanel::skinBtn)
        .Add("BtnBack", &Dorv_MainPanel::BtnBack)
        .Add("txtScore", &Dorv_MainPanel::txtScore)
        .Add("socre", &Dorv_MainPanel::socre)
        .Add("promoButton_1", &Dorv_MainPanel::promoButton_1)
        .Add("promoButton_2", &Dorv_MainPanel::promoButton_2);
}

void Dorv_MainPanel::OnCreate() { isFirstLoad = true; }

void Dorv_MainPanel::OnActivate() {
    Log::Info("MainPanel");
    if (GamePage) GamePage->SetActive(false);
    // The star total is written only while socre is empty; a filled socre leaves the label as it
    // is.
    if (socre.empty() && txtScore) {
        txtScore->SetText("总星数:" +
                          std::to_string(Dorv_DataManager::GetInstance().GameData.GetMaxStar()));
    }
    if (Dorv_GameCol* game = Dorv_GameCol::Instance()) game->PaoTuiHou();
    if (!isFirstLoad) {
        SkinExpiry::Run(Dorv_SkinType::scenceSkin, true, true);
        SkinExpiry::Run(Dorv_SkinType::GunSkin, true, true);
    }
    // Comes after the expiry runs, so the scenery shown is compared with the choice that is stored
    // by then.
    ActNewScence();
}

void Dorv_MainPanel::OnStart() {
    auto& data = Dorv_DataManager::GetInstance().GameData;
    auto& music = Dorv_MusicMgr::Instance();
    music.PlayBg(Dorv_MusicType::BgMusic::bgMusic, true);
    music.SetBgVolume(static_cast<float>(data.musicVolume));
    music.SetEffectVolmue(static_cast<float>(data.sfxVolume));

    auto open = [this](const Ref<Button>& button, const Ref<SceneObject>& panel) {
        if (!button) return;
        // The Ref is captured by value, since the handler runs long after the parameter it was
        // copied from is gone.
        button->onClick.Add(*this, [panel] {
            if (panel) panel->SetActive(true);
        });
    };
    open(levelBtn, levelPanel);
    open(setBtn, setPanel);
    open(rankBtn, rankPanel);
    open(skinBtn, skinPanel);

    if (BtnBack) {
        if (MainSceneGameLoder::data == "0") {
            BtnBack->Object().SetActive(false);
        } else {
            BtnBack->Object().SetActive(true);
            BtnBack->onClick.Add(*this, [this] { BtnBackClick(); });
        }
    }
    if (isFirstLoad) {
        isFirstLoad = false;
        SkinExpiry::Run(Dorv_SkinType::scenceSkin, false, true);
        SkinExpiry::Run(Dorv_SkinType::GunSkin, false, true);
    }
    OnlyShowMainPanel();
}

void Dorv_MainPanel::OnlyShowMainPanel() {
    for (auto* panel : {levelPanel.Get(), setPanel.Get(), rankPanel.Get(), skinPanel.Get()}) {
        if (!panel) continue;
        // An open settings panel is closed through its own method, which stores the volumes and
        // then hides the object. One that is not open must not take that path: its sliders are
        // loaded from the record on activation, so their unloaded values could overwrite the saved
        // volumes.
        if (auto* settings = panel->GetComponent<Dorv_SetPanel>(); settings && panel->ActiveSelf()) {
            settings->CloseSetPanel();
            continue;
        }
        panel->SetActive(false);
    }
}

void Dorv_MainPanel::ActNewScence() {
    const int chosen = Dorv_DataManager::GetInstance().GameData.defaultScence;
    SceneObject* shown = FindWithTag("scence");
    if (!shown) return;
    // The scenery object is recognised by its name, which has to equal the scenceFile entry of the
    // chosen index. A match means that nothing needs to be swapped.
    if (shown->Name() == Dorv_GameData::scenceFile[chosen]) {
        Log::Info("回到主界面 切换失败，正在使用此场景");
        return;
    }
    SkinExpiry::ShowScenery(chosen);
    Log::Info("回到主界面 切换场景");
}

void Dorv_MainPanel::BtnBackClick() {
    // The banner is closed before the change to the hub scene is requested.
    AndroidInvoke::VyGame::CloseAdBanner();
    ClearData::LoadClearScene("MainScene");
}

Routine Dorv_MainPanel::CheckSDKButtonCoroutine(Ref<Button> button, std::string url) {
    // Has no co_await of its own; the caller receives the Routine made by ShowPictureOnButton.
    return AndroidInvoke::ShowPictureOnButton(std::move(button), std::move(url));
}

}  // namespace pa::cannon
