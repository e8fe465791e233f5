#pragma once
// Panels that slide in and out: the menu's tab pages. Show and Hide take
// [start position, end position, seconds]; a page that slides out is switched off at the end
// of its slide, unless a Show arrives first and slides it back.

#include "engine/core/Math.h"

#include <optional>
#include "engine/motion/Tween.h"
#include "jumpball/shell/Kelb_UIBase.h"

namespace pa::jumpball {

class Kelb_UITweenPosPanel : public Kelb_UIBase {
public:
    void Initialize() override;
    void UnInitialize() override {}
    void RegistEvent() override {}
    void UnRegistEvent() override {}
    using Kelb_UIBase::Show;
    using Kelb_UIBase::Hide;
    void Show(bool isResident, ShowCB showCB, const Kelb_Args& args) override;
    void Hide(HideCB hideCB, float deletyTime, const Kelb_Args& args) override;
    void OnFrame() override;
    /// Where the page sits now (the slide's x, y).
    engine::Vec2 SlidePosition() const;

protected:
    void PlayAnimation(engine::Vec3 from, engine::Vec3 to, float duration, bool isShow);
    engine::SceneObject& SlideTarget() const;

    engine::Tween m_tweenPosition;
    float m_startTime = 0.f;
    /// Where the page rests when it is in: slides are offsets from here.
    std::optional<engine::Vec2> m_rest;
};

/// Slides the menu's pages: the old one out, the new one in.
class Kelb_MainTabPageSwitch {
public:
    Kelb_MainTabPageSwitch(engine::Vec3 left, engine::Vec3 right) : m_leftPos(left), m_rightPos(right) {}
    void SwitchPage(UINameEnum lastUI, UINameEnum nextUI, float duration, bool dir);

private:
    UINameEnum m_lastUIBase = UINameEnum::None;
    UINameEnum m_nexUIBase = UINameEnum::None;
    engine::Vec3 m_leftPos;
    engine::Vec3 m_rightPos;
};

}  // namespace pa::jumpball
