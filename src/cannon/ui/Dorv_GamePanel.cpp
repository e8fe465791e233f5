/*
 * Drives the play HUD, the out-of-bullets countdown and the aiming surface. The HUD copies level
 * and bullet numbers from the static fields of Dorv_GameData into its labels, and its two video
 * buttons grant their reward once an ad has answered "success". Dorv_JiShi times the countdown and
 * ends it by showing a revive or fail panel, while Dorv_JiShiImg plays a ring of the same length.
 * Dorv_AimPad passes pointer positions to the cannon, which is looked up by object name at each
 * use, so without a player those steps do nothing.
 */
#include "cannon/ui/Dorv_GamePanel.h"

#include "bridge/VyGame.h"
#include "cannon/play/Dorv_Audio.h"
#include "cannon/play/Dorv_GameData.h"
#include "cannon/play/Fimu_Data.h"
#include "cannon/play/GunCol.h"
#include "cannon/ui/Dorv_Panels.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Scene.h"
#include "shell/LimitTimeMgr.h"

namespace pa::cannon {

using namespace engine;

namespace {
constexpr int VideoBullets = 5;
// Shared by the count and the ring, so both run for the same 4 seconds.
constexpr int CountdownSeconds = 4;
constexpr float RingStart = 40.f;
constexpr float RingEnd = 5.f;

GunCol* Cannon() {
    SceneObject* player = FindObject("Player");
    return player ? player->GetComponent<GunCol>() : nullptr;
}
}  // namespace

void Dorv_GamePanel::Describe(Fields<Dorv_GamePanel>& fields) {
    fields.Add("pauseBtn", &Dorv_GamePanel::pauseBtn)
        .Add("pausePanel", &Dorv_GamePanel::pausePanel)
        .Add("txtLv", &Dorv_GamePanel::txtLv)
        .Add("txtBullet", &Dorv_GamePanel::txtBullet)
        .Add("txtDoubleBullet", &Dorv_GamePanel::txtDoubleBullet)
        .Add("addBallBtn", &Dorv_GamePanel::addBallBtn)
        .Add("limitSkinBtn", &Dorv_GamePanel::limitSkinBtn);
}

// Ownership is read by name from gunFile, but the answer is a position in that table, which
// callers also pass to ChangeSkin and store as defaultGunSkin. If the first two guns are owned and
// the third is not, the result is 2.
int Dorv_GamePanel::FirstGunNotOwned() {
    const auto& dic = Dorv_DataManager::GetInstance().GameData.GunSkinDic;
    for (int i = 0; i < dic.Count() && i < Dorv_GameData::SkinCount; ++i) {
        if (!dic.Get(Dorv_GameData::gunFile[i])) return i;
    }
    return -1;
}

void Dorv_GamePanel::OnActivate() {
    const bool ready = AndroidInvoke::VyGame::IsAdReady();
    if (addBallBtn) addBallBtn->Object().SetActive(ready);
    // With every gun skin owned there is nothing to lend.
    if (limitSkinBtn) limitSkinBtn->Object().SetActive(ready && FirstGunNotOwned() >= 0);
    if (ready) UpdateSkinImage();
}

void Dorv_GamePanel::OnStart() {
    if (pauseBtn) pauseBtn->onClick.Add(*this, [this] { PauseBtnClick(); });
    if (addBallBtn) addBallBtn->onClick.Add(*this, [this] { AddBallByVideoByAD(); });
    if (limitSkinBtn) limitSkinBtn->onClick.Add(*this, [this] { UnlockLimitTimeSkinByAd(); });
}

void Dorv_GamePanel::OnFrame() {
    // The flag is static, so code without a panel at hand can ask for a new label, and the text is
    // rebuilt once per request.
    if (isNewLv) {
        if (txtLv)
            txtLv->SetText("关卡" + std::to_string(Dorv_GameData::currentBigLv) + "-" +
                           std::to_string(Dorv_GameData::currentLittleLv));
        isNewLv = false;
    }
    if (txtBullet) txtBullet->SetText("+" + std::to_string(Dorv_GameData::bulletNum));
    if (txtDoubleBullet) txtDoubleBullet->SetText("+" + std::to_string(Dorv_GameData::DoubleBulletNum));
}

void Dorv_GamePanel::UpdateSkinImage() {
    const int i = FirstGunNotOwned();
    // The picture is expected on the button's first child. With all guns owned the old picture
    // stays.
    if (i < 0 || !limitSkinBtn || limitSkinBtn->Object().ChildCount() == 0) return;
    if (auto* image = limitSkinBtn->Object().Child(0).GetComponent<Image>())
        image->SetSprite(Assets::Load<Sprite>("Dorv/Prefabs/UI/UIIcon/GunSkin/" + Dorv_GameData::gunFile[i]));
}

void Dorv_GamePanel::PauseBtnClick() {
    AndroidInvoke::VyGame::OpenAdInters();
    // This stops scaled game time only. Dorv_JiShi counts in real seconds and goes on behind the
    // pause panel.
    Time::SetTimeScale(0.f);
    if (pausePanel) pausePanel->SetActive(true);
}

void Dorv_GamePanel::AddBallByVideoByAD() {
    Ref<Dorv_GamePanel> self(this);
    AndroidInvoke::VyGame::OpenAd([self](const std::string& answer) {
        // The answer may come when the panel no longer exists, so the Ref is tested before
        // anything is touched.
        if (!self) return;
        if (answer == "success") {
            self->__AddBallByVideo();
        } else {
            AndroidInvoke::VyGame::ShowToast(NoVideo);
        }
    });
}

void Dorv_GamePanel::__AddBallByVideo() {
    Dorv_GameData::bulletNum += VideoBullets;
    Dorv_MusicMgr::Instance().StartBgMusic();
    // New bullets end a countdown that was running out.
    if (GunCol* cannon = Cannon(); cannon && cannon->jishiImg) cannon->jishiImg->SetActive(false);
}

void Dorv_GamePanel::UnlockLimitTimeSkinByAd() {
    Ref<Dorv_GamePanel> self(this);
    AndroidInvoke::VyGame::OpenAd([self](const std::string& answer) {
        if (!self) return;
        if (answer == "success") {
            self->__UnlockLimitTimeSkin();
            Dorv_MusicMgr::Instance().StartBgMusic();
        } else {
            AndroidInvoke::VyGame::ShowToast(NoVideo);
        }
    });
}

void Dorv_GamePanel::__UnlockLimitTimeSkin() {
    // Looked up before the dictionary changes: once Set has marked gun i as owned, the same call
    // would give the next one.
    const int i = FirstGunNotOwned();
    if (i < 0) {
        if (limitSkinBtn) limitSkinBtn->Object().SetActive(false);
        return;
    }
    auto& manager = Dorv_DataManager::GetInstance();
    LimitTimeMgr::Instance()->SetVideoSkinTime(Dorv_GameData::gunFile[i]);
    manager.GameData.GunSkinDic.Set(Dorv_GameData::gunFile[i], true);
    if (GunCol* cannon = Cannon()) cannon->ChangeSkin(i);
    manager.GameData.defaultGunSkin = i;
    manager.SaveByJson();
    // Half a second later the button moves on to the next gun. After the last gun UpdateSkinImage
    // changes nothing and the button is hidden.
    Invoke("UpdateSkinImage", 0.5f, [this] {
        UpdateSkinImage();
        if (limitSkinBtn && FirstGunNotOwned() < 0) limitSkinBtn->Object().SetActive(false);
    });
}

void Dorv_JiShi::Describe(Fields<Dorv_JiShi>& fields) {
    fields.Add("txtJiShi", &Dorv_JiShi::txtJiShi)
        .Add("revivePanel", &Dorv_JiShi::revivePanel)
        .Add("failPanel", &Dorv_JiShi::failPanel);
}

void Dorv_JiShi::OnActivate() { StartRoutine(JiShiQi()); }

// Writes 4, then waits a second before each step, so 3, 2, 1 and 0 follow and the end comes after
// 4 seconds.
Routine Dorv_JiShi::JiShiQi() {
    time = CountdownSeconds;
    if (txtJiShi) txtJiShi->SetText(std::to_string(time));
    while (true) {
        co_await RealSeconds(1.f);
        --time;
        if (txtJiShi) txtJiShi->SetText(std::to_string(time));
        if (time > 0) continue;
        Log::Info("  没子弹了    。。。。。。    失败      ");
        Log::Info("level_" + std::to_string(Dorv_GameData::currentBigLv));
        // A pause opened meanwhile must not sit over the offer and restart time behind it.
        Dorv_PausePanel::CloseOpen();
        // Reviving is offered while receiveNum is 0 and an ad is ready. With an offer but no
        // revivePanel set, the fail panel is shown instead.
        const bool offer = Dorv_GameData::receiveNum == 0 && AndroidInvoke::VyGame::IsAdReady();
        if (offer && revivePanel) {
            revivePanel->SetActive(true);
        } else if (failPanel) {
            failPanel->SetActive(true);
        }
        // Switching itself off lets the next activation start a fresh count through OnActivate.
        Object().SetActive(false);
        co_return;
    }
}

void Dorv_JiShiImg::Describe(Fields<Dorv_JiShiImg>& fields) {
    fields.Add("revivePanel", &Dorv_JiShiImg::revivePanel).Add("failPanel", &Dorv_JiShiImg::failPanel);
}

void Dorv_JiShiImg::OnActivate() {
    // A tween left from an earlier countdown would go on scaling the same object, so it is ended
    // before the ring is set back to its full size.
    Tweens::Kill(Object());
    Object().SetLocalScale(Vec3{RingStart});
    // Unscaled, to keep step with the real-second count while the time scale is 0.
    Tweens::Scale(Object(), RingEnd, float(CountdownSeconds)).SetUnscaled();
}

void Dorv_AimPad::OnPointerDown(const PointerEvent& e) {
    if (GunCol* cannon = Cannon()) {
        cannon->SetPointer(e.position);
        cannon->ShootDirection();
    }
}

void Dorv_AimPad::OnDrag(const PointerEvent& e) { OnPointerDown(e); }

void Dorv_AimPad::OnPointerUp(const PointerEvent& e) {
    if (GunCol* cannon = Cannon()) {
        // Handed over first, so the cannon holds the release point and not the last drag point
        // when Fire runs.
        cannon->SetPointer(e.position);
        cannon->Fire();
    }
}

}  // namespace pa::cannon
