#pragma once
// The runner's ball: speed along the road, the two lanes, the spin, and its contacts.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>

namespace engine {
class Spline;
class SplineFollower;
class Collider;
}

namespace pa::jumpball {

/// Speed along the spline: rises once a second up to a ceiling, eases to a stop, runs back.
class Kelb_PlayerMove {
public:
    using ReturnDele = std::function<void()>;
    Kelb_PlayerMove(engine::SceneObject& player, engine::Spline* road, float speedUpTop, float speedUpSpeed,
                    float speedUpTime, float startSpeed);
    void StartMove();
    void UniformlyAcceleratedMotion(float deltaTime);
    void StopMove();
    void Return3S(ReturnDele callback);
    void Die();
    void SetControlActivity();
    void FuHuo();
    float Speed() const;
    void SetSpeed(float speed);
    float CurSpeed() const { return m_curSpeed; }
    bool IsNormalDir() const { return m_isNormalDir; }
    engine::SplineFollower* Follower() const { return m_playerSplineControl.Get(); }

private:
    float m_speedUpTop, m_speedUpSpeed, m_speedUpTime, m_addSpeedValue, m_startSpeed;
    engine::Ref<engine::SceneObject> m_player, m_control;
    engine::Ref<engine::SplineFollower> m_playerSplineControl;
    bool m_isNormalDir = true;
    std::vector<ReturnDele> ReturnEvent;
    float m_timer = 0.f;
    float m_curSpeed = 0.f;
};

/// Two lanes 0.55 either side of the road; the camera sways after the ball.
class Kelb_PlayerControl {
public:
    Kelb_PlayerControl(engine::SceneObject& player, engine::SceneObject& rig, float sidewaySpeed, float cameraSideway,
                       float cameraDelay, float cameraSpeed);
    void OnClickDir();
    void ControlChangeDir(int dir);
    void RandomDir();
    int Taps() const { return m_curClickNum; }
    void SetTaps(int taps) { m_curClickNum = taps; }

private:
    int m_curClickNum = 0;
    engine::Ref<engine::SceneObject> m_playerTr, m_cameraTr;
    engine::Vec3 m_leftPos{-0.55f, 0.f, 0.f}, m_rightPos{0.55f, 0.f, 0.f};
    float m_sidewaySpeed, m_cameraSideway, m_cameraDelay, m_camera_speed;
};

/// Rolls the ball at the current skin's rate.
class Kelb_Rotation {
public:
    Kelb_Rotation(engine::SceneObject& player, float speed);
    void UpdateRotation();
    void StartRotation() { m_canRotation = true; }
    void StopRotation() { m_canRotation = false; }
    bool m_canRotation = false;

private:
    engine::Ref<engine::SceneObject> m_player, m_playerTr, m_realyPlayerTr;
    float m_speedRotational;
    engine::Vec3 angle{0.f};
};

/// On the ball's collider: barriers end the run, diamonds are collected.
class Kelb_PlayerDetection final : public engine::Component {
public:
    bool m_AutoChangeDir = false;  ///< Authoring: a barrier switches lanes instead of ending the run.
    static void Describe(engine::Fields<Kelb_PlayerDetection>& fields);
    void OnCreate() override;
    void OnOverlapBegin(engine::Collider& other) override;

private:
    engine::SceneObject* m_eatDiamondEffect = nullptr;
};

/// A soft shadow on the road under the ball: it follows the ball's lane, not its roll.
class Kelb_LaneShadow final : public engine::Component {
public:
    std::string follow = "Control";  ///< The sibling whose sideways place it takes.
    static void Describe(engine::Fields<Kelb_LaneShadow>& fields);
    void OnLateFrame() override;
};

}  // namespace pa::jumpball
