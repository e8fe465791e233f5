#pragma once
// The helix ball: jumps on touch (with a hold push and a second jump in the air), lands by a
// downward ray, scores, collects, dies by its contacts; the jump board and the catch above it.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

#include <memory>

namespace engine {
class RigidBody;
class AudioSource;
class AudioClip;
class Camera;
class Collider;
struct Contact;
}

namespace pa::jumpball {

class Kelb_BallJump final : public engine::Component {
public:
    float JumpPressure = 20.f;   ///< Upward impulse of a jump.
    float laterForce = 86.f;     ///< Starting strength of the hold push; fades to 0.
    float jumpBordForce = 75.f;  ///< Upward impulse of the jump board.
    float minDistance = 0.4f;    ///< Ray distance below which the ball has landed.
    float jumpTime = 0.4f;       ///< Seconds the hold push lasts.
    float addTime = 1.f;         ///< Seconds a scoring combo stays open.

    static void Describe(engine::Fields<Kelb_BallJump>& fields);

    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;

    void Jump();
    void JumpByJumpBord();
    void JumpToBoard(float force);
    void TestJump();
    void AddScoreNum();
    void RestoreAddNum() { curAddScoreNum = 0; }
    void AddDiamond();
    void PlayJumpVoice();
    void StartAddScore();
    void GameEnd();
    /// Holds the body still while paused, and lets it go again.
    void Hold(bool hold);
    void SetGravity(bool on);
    bool SeeJumpboard() const { return seeJumpboard; }
    void SeeJumpBoard(bool see) { seeJumpboard = see; }
    int JumpsLeft() const { return jumpNum; }
    bool CanJump() const { return canJump; }
    engine::RigidBody* Body() const { return rig.Get(); }

private:
    engine::Routine JumpRoutine();
    engine::Routine AddScoreWithTime();
    void StopDead();

    bool canJump = false;
    bool isJump = false;
    bool jumpButtonPressed = false;
    engine::Ref<engine::RigidBody> rig;
    engine::Vec3 BallPos{};  ///< Unused.
    engine::RaycastHit hit{};
    engine::Ray ray{};
    engine::SceneObject* myTransform = nullptr;
    int DefautLayer = 0;
    float distance = 1.f;
    int jumpNum = 2;
    bool setData = false;
    engine::Ref<engine::AudioSource> myAudio;
    std::shared_ptr<engine::AudioClip> jumpClip;
    std::shared_ptr<engine::AudioClip> diamondClip;
    bool seeJumpboard = false;
    int curAddScoreNum = 0;
    engine::RoutineId m_jumpRoutine = 0;
    bool m_scoreStarted = false;
};

class Kelb_BallTrigger final : public engine::Component {
public:
    static void Describe(engine::Fields<Kelb_BallTrigger>& fields) {}
    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(engine::Collider& other) override;
    void OnContactBegin(const engine::Contact& contact) override;

private:
    engine::Ref<engine::SceneObject> Control;
    bool isActive = true;
    engine::Ref<engine::Camera> myCamera;
    engine::Vec3 diamondPos{};
    engine::Ref<engine::SceneObject> diamondPoint;
    engine::SceneObject* effect = nullptr;
};

/// Spins the visible ball about its own vertical axis.
class Kelb_BallRotate final : public engine::Component {
public:
    float speed = 240.f;  ///< Degrees a second.
    static void Describe(engine::Fields<Kelb_BallRotate>& fields);
    void OnFrame() override;
};

/// The board at the top of a board segment: throws the ball up, reverses the tower and makes
/// the next segment 6 units above.
class Kelb_JumpBoard final : public engine::Component {
public:
    float distance = 6.f;  ///< Height of the next segment above the board.
    static void Describe(engine::Fields<Kelb_JumpBoard>& fields);
    void OnStart() override;
    void OnOverlapBegin(engine::Collider& other) override;
    void ChangeColor();
    void CreateJumpLaterMap();
    void RestoreSpeed();

private:
    engine::Ref<engine::SceneObject> HelixParent;
    engine::Ref<engine::SceneObject> child;
    bool m_used = false;
};

/// Catch volume above a board: stops the rising ball at the next segment's height.
class Kelb_JumpDie final : public engine::Component {
public:
    static void Describe(engine::Fields<Kelb_JumpDie>& fields) {}
    void OnOverlapBegin(engine::Collider& other) override;
};

}  // namespace pa::jumpball
