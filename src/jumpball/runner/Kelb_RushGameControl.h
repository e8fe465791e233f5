#pragma once
// One run of the runner: finds road, ball and camera rig, builds the lane, speed, spin and
// camera controllers from the tuning asset, cycles the colour of road and ball, drives speed,
// input and score, and runs pause, revive and end.

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "jumpball/runner/Kelb_RushBall.h"
#include "jumpball/runner/Kelb_RushScenery.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class MeshRenderer;
class Spline;
}

namespace pa::jumpball {

/// The runner's twenty tuning values.
struct RushDataConfig {
    float speed = 10.f;                ///< Units a second at the start.
    float camera_sideway = 0.35f;      ///< Sideways sway of the camera on a lane switch.
    float camera_distance = 6.f;       ///< Camera distance behind the rig.
    float camera_angle = 18.f;         ///< Camera pitch, degrees.
    float camera_distance_up = 2.6f;   ///< Camera height above the rig.
    float camera_speed = 0.25f;        ///< Seconds of the camera's sway.
    float camera_delay = 0.05f;        ///< Seconds before the camera sways.
    float sideway_speed = 0.12f;       ///< Seconds of the ball's lane switch.
    float speed_up_time = 1.f;         ///< Seconds over which speed_up_speed is added (never 0).
    float speed_up_speed = 0.5f;       ///< Speed added per speed_up_time.
    float speed_up_top = 22.f;         ///< Speed ceiling.
    float speed_rotational = 600.f;
    float object_position_Up = 0.f;
    float object_position_forward = 0.f;
    float time_end_fadein = 0.5f;
    float time_end_fadeout = 0.6f;     ///< Seconds of the glow fade before the revive or result.
    float time_end_fadewait = 0.5f;
    float glow_inner = 1.f;
    float glow_outer = 0.6f;
    float glow_boost = 1.2f;
    static RushDataConfig Load(const std::string& path);
};

/// Holds the runner's tuning asset for the scene.
class Kelb_RushDataControl final : public engine::Component {
public:
    static inline engine::Ref<Kelb_RushDataControl> instance;
    std::string path = "Kelb/DataConfig/RushDataConfig";
    static void Describe(engine::Fields<Kelb_RushDataControl>& fields);
    void OnCreate() override;
    const RushDataConfig* Config() const { return m_loaded ? &m_rushDataConfig : nullptr; }

private:
    RushDataConfig m_rushDataConfig;
    bool m_loaded = false;
};

class Kelb_RushGameControl final : public engine::Component {
public:
    static inline engine::Ref<Kelb_RushGameControl> inistace;

    bool isTest = false;       ///< Authoring scene: no panels.
    bool CanAddSpeed = true;   ///< The speed-up rule runs.
    float m_PollingTime = 40.f;  ///< Seconds of one full hue cycle.

    static void Describe(engine::Fields<Kelb_RushGameControl>& fields);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;
    void OnRemoved() override;

    void ReadyGameData();
    void GetMaterial();
    void UpdateColor(float h, float s, float v);
    void UpdateColor(float deltaTime);
    engine::Color CurrentColor() const;
    void StartGame();
    void GameOver();
    void FuHuo();
    void ShowVideo();
    void MovieRelive();
    void NotFuHuo();
    void ShowEndUI();
    void Stop(bool pause);
    void ResumeControl();
    void ReStart();
    void ReturnMainUI();

    bool IsRun() const { return m_isRun; }
    bool IsStartAddScore() const { return m_isStartAddScore; }
    bool Started() const { return m_started; }

    // Read by the panels and the authoring tool.
    bool m_ready = false;
    bool m_isRun = false;
    bool m_stop = false;
    bool m_clickState = false;
    bool m_isStartAddScore = false;
    std::optional<Kelb_PlayerControl> m_playerControl;
    std::optional<Kelb_PlayerMove> m_PlayerMove;
    std::optional<Kelb_Rotation> m_PlayerRotation;
    engine::Ref<engine::SceneObject> m_player;
    float m_Hue = 0.f, m_Saturation = 255.f, m_Value = 255.f;

private:
    engine::Routine ResetColor();
    engine::Routine ShowFuHuoUI();
    engine::Routine ShowEndUIIOR();
    engine::Routine CountdownThenRun();
    void CommonEnd(bool destroyAll);
    const RushDataConfig& Data() const;

    std::string m_dieEffectPath = "Kelb/Prefabs/Road/playerDie";
    bool m_canFuHuo = true;
    engine::SceneObject* m_dieEffect = nullptr;
    engine::Ref<engine::SceneObject> m_curRoad;
    engine::Ref<engine::Spline> m_roadSpline;
    engine::Ref<Kelb_RoadMesh> m_roadMesh;
    engine::Ref<engine::SceneObject> m_camera;
    std::optional<Kelb_CameraFade> m_CameraFade;
    engine::Ref<Kelb_CameraShakeEffect> m_CameraShakeEffect;
    bool seeMovie = false;
    engine::Ref<engine::SceneObject> m_roadParent, m_export;  ///< Unused.
    std::vector<engine::Ref<Kelb_AddRushScore>> m_listAddRushScore;
    float m_rushRunTime = 0.f;
    float m_StartTime = 0.f;
    std::vector<engine::Ref<engine::MeshRenderer>> m_meshRenders;
    engine::Ref<engine::MeshRenderer> m_playerMaterials;  ///< The ball; it keeps its skin's colours.
    float m_addTime = 0.f;
    float m_timer = 0.f;
    float m_addScoreSpeed = 1.f;
    int m_diaNum = 0;
    bool m_started = false;   ///< StartGame has run once.
    bool m_crashed = false;   ///< One crash per life.
    bool m_lifeSettled = false;
    RushDataConfig m_fallback;
};

}  // namespace pa::jumpball
