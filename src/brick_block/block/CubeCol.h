#pragma once
// One cube of a falling piece: moves down by itself, lands on the heap and merges into it, and
// the drop markers that show where each cube of the piece will come down.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

#include <string>
#include <vector>

namespace pa::brick_block {

class CubeCol final : public engine::Component {
public:
    static inline float speed = 5.f;  ///< Units a second, shared by every falling cube.
    static constexpr float MaxStep =
        0.4f;  ///< Units; longer moves are split so none skips a layer.
    static constexpr float SpeedCap = 9.f;
    static constexpr float SpeedAfterCap = 8.f;

    engine::Ref<engine::SceneObject> bases;
    engine::Ref<engine::RigidBody> rigid;
    bool childXiaLuo = true;  ///< Moves down each frame.
    bool isFirst = false;     ///< The piece's first cube, which signals the merge.
    std::string selfTag;
    int ID = 0;
    bool isf = true;  ///< The merge has not been signalled yet.
    engine::Ref<engine::SceneObject> littleTX;
    engine::Ref<engine::SceneObject> parent;

    static void Describe(engine::Fields<CubeCol>& fields) {}
    /// The speed rise of one new cube at the given score.
    static float RaisedSpeed(float current, int score);
    /// A landed cube's height: the nearest whole number, halves to the even one.
    static float LandingHeight(float y);

    void Dealty();
    /// Sets a landed cube falling again after the layer below it was cleared.
    void FallAgain();
    /// The landing test against one collider the cube touches.
    void Touch(engine::Collider& other);

private:
    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(engine::Collider& other) override;
    void OnRemoved() override;
    void Land(engine::Collider& other);
    void SetFalling(bool falling);

    int m_round = 0;
};

/// The landing markers of the falling piece, one child per cube.
class CubeTipsCol final : public engine::Component {
public:
    static inline bool isActive = false;
    static constexpr float Lift = 0.15f;  ///< Units the marker floats above the landing point.
    /// Units the marker rays reach down: from a piece raised above a heap at its limit to the floor.
    static constexpr float Reach = 20.f;
    std::vector<engine::Ref<engine::SceneObject>> cubeFlys;
    int count = 0;

    static void Describe(engine::Fields<CubeTipsCol>& fields) {}
    /// Shows the first `count` markers.
    void ActiveTips();

private:
    void OnPhysicsStep() override;
};

}  // namespace pa::brick_block
