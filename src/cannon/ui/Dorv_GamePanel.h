#pragma once
// The play HUD (level and stage, bullets, pause, two video buttons) and the out-of-bullets
// countdown.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace pa::cannon {

class Dorv_GamePanel final : public engine::Component {
public:
    static inline bool isNewLv = false;

    engine::Ref<engine::Button> pauseBtn;
    engine::Ref<engine::SceneObject> pausePanel;
    engine::Ref<engine::Text> txtLv, txtBullet, txtDoubleBullet;
    engine::Ref<engine::Button> addBallBtn;
    engine::Ref<engine::Button> limitSkinBtn;

    static void Describe(engine::Fields<Dorv_GamePanel>& fields);
    void PauseBtnClick();
    void AddBallByVideoByAD();
    void UnlockLimitTimeSkinByAd();
    void UpdateSkinImage();
    void __AddBallByVideo();
    void __UnlockLimitTimeSkin();

    void OnActivate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    /// The first gun skin not owned, or -1.
    static int FirstGunNotOwned();
};

/// The count of the out-of-bullets countdown, in real seconds.
class Dorv_JiShi final : public engine::Component {
public:
    engine::Ref<engine::Text> txtJiShi;
    int time = 0;
    engine::Ref<engine::SceneObject> revivePanel;
    engine::Ref<engine::SceneObject> failPanel;

    static void Describe(engine::Fields<Dorv_JiShi>& fields);
    engine::Routine JiShiQi();
    void OnActivate() override;
};

/// The shrinking ring of the countdown.
class Dorv_JiShiImg final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> revivePanel;
    engine::Ref<engine::SceneObject> failPanel;
    static void Describe(engine::Fields<Dorv_JiShiImg>& fields);
    void OnActivate() override;
};

/// Turns the pointer over the play area into aiming (while it moves) and a shot (on release).
class Dorv_AimPad final : public engine::Component,
                          public engine::PointerDownHandler,
                          public engine::DragHandler,
                          public engine::PointerUpHandler {
public:
    static void Describe(engine::Fields<Dorv_AimPad>& fields) {}
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
};

}  // namespace pa::cannon
