/*
 * Turns the base of the falling-block game by quarter turns and speeds up the falling piece on a
 * tap. OnFrame picks tutorial or normal input; both compare the release point with the press
 * point, and StartTurn moves the target angle in v3. Ease then closes in on that target while the
 * RotateSelf routine snaps to it after a short hold. The static flags are shared with the panels,
 * which switch input off and on, and the tutorial reports its steps through the flags of
 * BlockGuideUICol.
 */
#include "brick_block/block/BaseRotate.h"

#include "brick_block/block/BlockPanels.h"
#include "brick_block/block/CubeCol.h"
#include "puzzle/frame/DataManager.h"
#include "puzzle/frame/SoundManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace pa::brick_block {

using WFramework::Managers::DataManager;
using WFramework::Managers::SoundManager;

namespace {
constexpr float PlayEase = 30.f;      ///< Per second.
constexpr float TutorialEase = 35.f;  ///< Per second.
}  // namespace

void BaseRotate::ResetTutorial() {
    BlockGuideUICol::isSecond = false;
    BlockGuideUICol::isThree = false;
}

void BaseRotate::OnStart() {
    // These flags are static and outlive the scene, so a reload must put them back; a pause panel
    // may have left isClick and isLuo false.
    isClick = true;
    isRotate = false;
    isLuo = true;
    // Turns count from the base's placement in the scene.
    v3 = engine::math::ToEuler(Object().LocalRotation());
}

void BaseRotate::OnFrame() {
    // Read on each frame, so normal play takes over as soon as the flag is cleared.
    if (DataManager::Instance()->GameData().isFirstBlock)
        TutorialFrame();
    else
        PlayFrame();
}

void BaseRotate::StartTurn(float degrees) {
    // A second swipe during a turn adds to where the first was going, not to a half-eased angle.
    v3 += engine::Vec3(0.f, degrees, 0.f);
    isRotate = true;
    // An earlier turn's routine would otherwise end its hold during this turn, snap to the new
    // target too soon and clear isRotate while the base is still turning.
    StopAllRoutines();
    StartRoutine(RotateSelf());
}

void BaseRotate::Ease(float rate) {
    // The share of the remaining angle covered this frame: at rate 30 and 1/60 s it is 0.5. The
    // clamp makes frames longer than 1/30 s land on the target instead of passing it.
    const float t = std::clamp(engine::Time::DeltaTime() * rate, 0.f, 1.f);
    Object().SetLocalRotation(glm::slerp(Object().LocalRotation(), engine::math::Euler(v3), t));
}

void BaseRotate::PlayFrame() {
    if (!isClick) {
        // A press made while input is off (on a panel's button, say) is no swipe's start.
        m_pressSeen = false;
        return;
    }
    const engine::Vec2 pointer = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown()) {
        v3Start = {pointer.x, pointer.y, 0.f};
        m_pressSeen = true;
    } else if (engine::Input::GetMouseButtonUp() && TakePress()) {
        v3End = {pointer.x, pointer.y, 0.f};
        const float dx = v3End.x - v3Start.x;
        // Only the horizontal distance counts. A dx of 25 turns by -90 degrees and -25 by 90,
        // while exactly 20, or a purely vertical drag, is a tap.
        if (dx > SwipeMin)
            StartTurn(-90.f);
        else if (dx < -SwipeMin)
            StartTurn(90.f);
        else if (isLuo)
            CubeCol::speed = TapSpeed;
    }
    Ease(PlayEase);
}

bool BaseRotate::TakePress() {
    const bool seen = m_pressSeen;
    m_pressSeen = false;
    return seen;
}

void BaseRotate::TutorialFrame() {
    if (!isFirst) {
        m_pressSeen = false;
        return;
    }
    const engine::Vec2 pointer = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown()) {
        v3Start = {pointer.x, pointer.y, 0.f};
        m_pressSeen = true;
        return;
    }
    if (!engine::Input::GetMouseButtonUp() || !TakePress()) return;
    v3End = {pointer.x, pointer.y, 0.f};
    const float dx = v3End.x - v3Start.x;
    if (dx > SwipeMin) {
        // The tutorial asks for a left swipe.
    } else if (dx < -SwipeMin) {
        // Only the first left swipe turns the base; later ones are ignored, and from then on a tap
        // is accepted.
        if (!isScond) {
            StartTurn(90.f);
            BlockGuideUICol::isSecond = true;
            isScond = true;
        }
    } else if (BlockGuideUICol::isSecond) {
        CubeCol::speed = TutorialTapSpeed;
        BlockGuideUICol::isThree = true;
    }
    Ease(TutorialEase);
}

engine::Routine BaseRotate::RotateSelf() {
    CubeTipsCol::isActive = false;
    SoundManager::Instance()->PlaySfx(SoundManager::AudioSourceType::block,
                                      SoundManager::Name(SoundManager::BrickMusic::rotate), false);
    co_await engine::Seconds(TurnHold);
    // Easing covers a fraction of what is left, so it may stop just short; this sets the exact
    // angle before the turn is declared over.
    Object().SetLocalRotation(engine::math::Euler(v3));
    isRotate = false;
    CubeTipsCol::isActive = true;
}

}  // namespace pa::brick_block
