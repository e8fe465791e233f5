#pragma once
// The player's hole: its actor, camera growth, joystick binding, see-through props, revive
// countdown, and the floating name and level bar that every hole carries.

#include "hole/Player/HoleComponents.h"

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Slider;
class Text;
class Joystick;
}

namespace Gulvar::Player {

class PlayerMoveCtrl;

class PlayerHoleCtrl final : public GulvarCtrl {
public:
    static void Describe(engine::Fields<PlayerHoleCtrl>& fields) {}

    void SpawnCamera();
    void RegisterEvents();
    void UnregisterEvents();
    void UpdateUIScore(int targetScore, int currentScore_ThisLevel, int currentScore_Total);
    void UpdateUIKillCount();
    void DisplayUITitle();
    void ResumeHoleState();

    void Death() override;
    void SetAttackerName(const std::string& attackerName) override;
    void AddKillCount(int killCount) override;

    engine::Ref<PlayerMoveCtrl> m_playerMoveCtrl;
    engine::Ref<engine::SceneObject> m_SizeScaler;
    engine::Ref<engine::SceneObject> m_PlayerCamera;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnRemoved() override;
    void OnDespawned() override;

    HoleData::AddScoreEvent::Id m_scoreHandler = 0;
    HoleData::LevelUpEvent::Id m_titleHandler = 0;
    bool m_resumed = false;
};

/// Grows the camera holder with the hole: its scale sets the camera's distance.
class PlayerLevelUpCtrl final : public HoleLevelUpCtrl {
public:
    static void Describe(engine::Fields<PlayerLevelUpCtrl>& fields) {}
    void SizeGrow(HoleData::Row currentLevelData, HoleData::Row nextLevelData) override;

    engine::Ref<engine::SceneObject> scaleSyncHolder_Cam;

private:
    void OnCreate() override;
    engine::Routine ChildrenSizeGrowLerp(float targetRadius, float camScale);
};

/// Binds the on-screen joystick "playerJoystick" to the hole's movement.
class PlayerMoveCtrl final : public engine::Component, public IComponent {
public:
    static void Describe(engine::Fields<PlayerMoveCtrl>& fields) {}
    void InitComponent(GulvarCtrl& owner) override;
    void OnPlayerMove(engine::Vec2 direction);

    engine::Ref<engine::Joystick> playerJs;
    engine::Ref<GulvarCtrl> m_GulvarCtrl;
    IHoleMoveCtrl* holeMoveCtrl = nullptr;  ///< The owner's movement, taken at InitComponent.

private:
    void OnStart() override;
    void OnFrame() override;
    void Bind();
    uint64_t m_movedFrame = 0;
    bool m_bound = false;
};

/// Turns props between the camera and the player's hole see-through.
class PlayerObscuredCtrl final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> playerCamera;
    engine::Ref<engine::SceneObject> obscurePoint;
    float rayLength = 95.f;           ///< Units the ray reaches from its origin toward the hole.
    float distanceMagnitude = 100.f;  ///< Units behind the hole, toward the camera, where it starts.

    static void Describe(engine::Fields<PlayerObscuredCtrl>& fields);

    std::vector<engine::Ref<SceneObject::ObjBase>> currentObscureObjs;
    engine::Ref<engine::SceneObject> playerParent;

private:
    void OnSpawned() override;
    void OnStart() override { currentObscureObjs.clear(); }
    void OnLateFrame() override;
};

/// The player's revive shows the eater's name and counts 3, 2, 1.
class PlayerReviveCtrl final : public HoleReviveCtrl {
public:
    static void Describe(engine::Fields<PlayerReviveCtrl>& fields) {}
    engine::Routine ReviveCoroutine() override;

private:
    engine::Routine ReviveCountDown();
};

/// The floating name and level bar over every hole.
class PlayerUICtrl final : public engine::Component, public IComponent {
public:
    static void Describe(engine::Fields<PlayerUICtrl>& fields) {}
    void InitComponent(GulvarCtrl& owner) override;
    void SetHoleName(const std::string& name);
    void SetLevelProgressRange(HoleData::Row currentLevelData, HoleData::Row nextLevelData);
    void SetLevelProgressValue(float value);

    engine::Ref<engine::Slider> levelProgressSlider;
    engine::Ref<engine::Text> holeNameText;
    std::shared_ptr<Skins_Gulvar> currentSkinData;  ///< The hole's skin when the bar was bound.
    float sliderLerpTime = 0.5f;  ///< Seconds a rising bar takes.
    float sliderEndValue = 0.f;
    float sliderCurrentValue = 0.f;
    /// Screen units a unit of the label's canvas may span: however big the hole or far the
    /// camera, the name stays readable and never grows over the play.
    float minScreenScale = 0.8f;
    float maxScreenScale = 1.3f;
    engine::Ref<GulvarCtrl> m_GulvarCtrl;

private:
    void OnCreate() override;
    void OnLateFrame() override;
    engine::Routine LevelProgressValueSmooth(float endValue);
    float m_templateScale = 0.f;  ///< The label's own scale in its template.
};

/// Adds the parts every hole is made of, in this order: movement on the root; death, revive,
/// eating and growth on the size scaler; the name and level bar on its "HoleUI".
template <class Revive, class Consume, class LevelUp>
void AddHoleParts(GulvarCtrl& hole, engine::SceneObject& scaler) {
    engine::SceneObject& root = hole.Object();
    auto& move = root.AddComponent<HoleMoveCtrl>();
    hole.RegisterHoleMoveCtrl(&move, &move);
    auto& death = scaler.AddComponent<HoleDeathCtrl>();
    hole.RegisterHoleDeathCtrl(&death, &death);
    auto& revive = scaler.AddComponent<Revive>();
    hole.RegisterHoleReviveCtrl(&revive, &revive);
    hole.RegisterHoleConsumeCtrl(&scaler.AddComponent<Consume>());
    hole.RegisterHoleLevelUpCtrl(&scaler.AddComponent<LevelUp>());
    if (auto* ui = root.Find("SizeScaler/ColliderScaleSyncHolder/HoleUI")) hole.RegisterPlayerUICtrl(&ui->AddComponent<PlayerUICtrl>());
}

/// Names one of each hole component and the hole's record, for a template to show what a hole
/// is made of; it does nothing with them.
class PlayerComponentInit final : public engine::Component {
public:
    static void Describe(engine::Fields<PlayerComponentInit>& fields) {
        fields.Add("holeMoveCtrl", &PlayerComponentInit::holeMoveCtrl)
            .Add("holeConsumeCtrl", &PlayerComponentInit::holeConsumeCtrl)
            .Add("playerHoleCtrl", &PlayerComponentInit::playerHoleCtrl)
            .Add("holeLevelUpCtrl", &PlayerComponentInit::holeLevelUpCtrl)
            .Add("holeDeathCtrl", &PlayerComponentInit::holeDeathCtrl)
            .Add("holeReviveCtrl", &PlayerComponentInit::holeReviveCtrl)
            .Add("holeSkinCtrl", &PlayerComponentInit::holeSkinCtrl)
            .Add("holeUICtrl", &PlayerComponentInit::holeUICtrl);
    }

    engine::Ref<HoleMoveCtrl> holeMoveCtrl;
    engine::Ref<HoleConsumeCtrl> holeConsumeCtrl;
    engine::Ref<PlayerHoleCtrl> playerHoleCtrl;
    engine::Ref<HoleLevelUpCtrl> holeLevelUpCtrl;
    engine::Ref<HoleDeathCtrl> holeDeathCtrl;
    engine::Ref<HoleReviveCtrl> holeReviveCtrl;
    engine::Ref<HoleSkinCtrl> holeSkinCtrl;
    engine::Ref<PlayerUICtrl> holeUICtrl;
    HoleData* playerHoleData = nullptr;  ///< Not owned.
};

}  // namespace Gulvar::Player
