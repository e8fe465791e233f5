/*
 * Turns Show and Hide into tweens of one slide target, with PlayAnimation as the shared path for
 * both. A hide finishes in two steps: PlayAnimation stores a closure in m_hideCB, then OnFrame
 * counts the seconds and runs it, which reaches the base class's Hide. SwitchPage drives two
 * panels through the manager, passing start, end and duration in the order the panels unpack them.
 */
#include "jumpball/shell/Kelb_UITweenPosPanel.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "jumpball/shell/Kelb_UIManager.h"

namespace pa::jumpball {

void Kelb_UITweenPosPanel::Initialize() {}

engine::SceneObject& Kelb_UITweenPosPanel::SlideTarget() const {
    // A page's widgets sit under "Page", so the canvas itself stays on the screen.
    if (engine::SceneObject* page = PanelObject().Find("Page")) return *page;
    return PanelObject();
}

// Until the first slide has set m_rest, this gives the raw anchored position.
engine::Vec2 Kelb_UITweenPosPanel::SlidePosition() const {
    auto* rect = SlideTarget().GetComponent<engine::RectTransform>();
    if (!rect) return engine::Vec2{SlideTarget().LocalPosition()};
    return rect->anchoredPosition - m_rest.value_or(engine::Vec2{0.f});
}

void Kelb_UITweenPosPanel::Show(bool isResident, ShowCB showCB, const Kelb_Args& args) {
    Kelb_UIBase::Show(isResident);
    m_showCB = std::move(showCB);
    PlayAnimation(ArgAs<engine::Vec3>(args, 0), ArgAs<engine::Vec3>(args, 1), ArgAs<float>(args, 2), true);
}

void Kelb_UITweenPosPanel::Hide(HideCB, float, const Kelb_Args& args) {
    PlayAnimation(ArgAs<engine::Vec3>(args, 0), ArgAs<engine::Vec3>(args, 1), ArgAs<float>(args, 2), false);
}

void Kelb_UITweenPosPanel::PlayAnimation(engine::Vec3 from, engine::Vec3 to, float duration, bool isShow) {
    engine::SceneObject& target = SlideTarget();
    m_tweenPosition.Kill();
    if (auto* rect = target.GetComponent<engine::RectTransform>()) {
        // Taken once, before the first slide moves the page, so a slide cut short can't shift it.
        // With a rest of (10, 0) and from.x = 500 the page starts at x = 510.
        if (!m_rest) m_rest = rect->anchoredPosition;
        rect->SetAnchoredPosition(*m_rest + engine::Vec2{from.x, from.y});
        m_tweenPosition = engine::Tweens::AnchorMove(target, *m_rest + engine::Vec2{to.x, to.y}, duration);
    } else {
        target.SetLocalPosition(from);
        m_tweenPosition = engine::Tweens::LocalMove(target, to, duration);
    }
    m_deletyTime = duration;
    m_startTime = 0.f;
    if (isShow) {
        m_hideCB = nullptr;
    } else {
        m_hideCB = [this] { Kelb_UIBase::Hide(nullptr, 0.f); };
    }
}

void Kelb_UITweenPosPanel::OnFrame() {
    if (!m_hideCB) return;
    m_startTime += engine::Time::DeltaTime();
    if (m_startTime < m_deletyTime) return;
    // Emptied before the call, so the hide runs once and finds no hide pending.
    auto hide = std::move(m_hideCB);
    m_hideCB = nullptr;
    m_startTime = 0.f;
    hide();
}

void Kelb_MainTabPageSwitch::SwitchPage(UINameEnum lastUI, UINameEnum nextUI, float duration, bool dir) {
    auto& ui = Kelb_UIManager::GetInstance();
    engine::Vec3 zero{0.f};
    // With dir true the old page leaves to m_leftPos and the new one enters from m_rightPos; false
    // mirrors both.
    ui.HideUI(lastUI, nullptr, {zero, dir ? m_leftPos : m_rightPos, duration});
    ui.ShowUI(nextUI, false, nullptr, {dir ? m_rightPos : m_leftPos, zero, duration});
    m_lastUIBase = lastUI;
    m_nexUIBase = nextUI;
}

}  // namespace pa::jumpball
