#pragma once
// The turning base of the falling-block game: a horizontal swipe turns it and the heap a
// quarter turn; a tap drops the falling piece fast. In the first-play tutorial it takes one left
// swipe, then one tap.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace pa::brick_block {

class BaseRotate final : public engine::Component {
public:
    static inline bool isLuo = true;          ///< A tap may speed up the falling piece.
    static inline bool isRotate = false;      ///< A quarter turn is running.
    static inline bool isClick = false;       ///< Swipes and taps are taken.
    static inline bool isFirst = false;       ///< Tutorial input is taken.
    static constexpr float SwipeMin = 20.f;   ///< Pixels a release must be from its press to turn.
    static constexpr float TurnHold = 0.06f;  ///< Seconds before the turn snaps to its target.
    static constexpr float TapSpeed = 15.f;
    static constexpr float TutorialTapSpeed = 18.f;

    bool isScond = false;
    engine::Vec3 v3Start{0.f};
    engine::Vec3 v3End{0.f};
    engine::Vec3 v3{0.f};  ///< Target Euler angles, degrees.

    static void Describe(engine::Fields<BaseRotate>& fields) {}
    engine::Routine RotateSelf();
    /// Clears the tutorial overlay's steps, for a tutorial piece made again.
    static void ResetTutorial();

private:
    void OnStart() override;
    void OnFrame() override;
    void PlayFrame();
    void TutorialFrame();
    void StartTurn(float degrees);
    void Ease(float rate);
    /// Whether this release ends a press that the base saw; forgets that press.
    bool TakePress();

    bool m_pressSeen = false;  ///< The pointer went down while input was taken.
};

}  // namespace pa::brick_block
