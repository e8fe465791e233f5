/*
 * Acts as the hub of one hole: callers speak to the actor, and it passes each request to the part
 * or record that handles it, logging when a required one is absent. Parts register themselves or
 * are registered first, then InitParts hands them the actor, and ReleaseParts destroys them at the
 * end. Movement, death and revive are kept as plain component handles and cast to their interfaces
 * on use, so a destroyed part simply looks unregistered.
 */
#include "hole/Player/GulvarCtrl.h"

#include "hole/Global/Kernel.h"
#include "hole/Player/HoleComponents.h"
#include "hole/Player/PlayerComponents.h"

#include "frame/Debuger.h"

#include "engine/scene/Scene.h"

namespace Gulvar::Player {

// Works byte by byte, which is sound for UTF-8: bytes of a multi-byte character are 0x80 or above
// and cannot equal either bracket.
std::string EscapeRichText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') {
            out += "\xEF\xBC\x9C";  // full-width "<", so a typed tag is shown, not applied
        } else if (c == '>') {
            out += "\xEF\xBC\x9E";
        } else {
            out += c;
        }
    }
    return out;
}

std::string KillRecordText(const std::string& attacker, const std::string& victim) {
    return "<color=#f95050>" + EscapeRichText(attacker) + "</color> 吞噬了 <color=#f95050>" +
           EscapeRichText(victim) + "</color>";
}

// The default for `where` is evaluated at the call, so it names the calling method. A helper
// wrapped around this would have to pass its own caller's location on.
void GulvarCtrl::LogMissing(const char* what, std::source_location where) const {
    OsrinFramework::Log::DebugerExtension::Log(*this, what, where);
}

void GulvarCtrl::Move(engine::Vec2 dir) {
    if (auto* move = HoleMoveCtrl()) {
        move->OnHoleMove(dir);
    } else {
        LogMissing("Did not register IHoleMoveCtrl!");
    }
}

void GulvarCtrl::Death() {
    auto* death = dynamic_cast<IHoleDeathCtrl*>(m_holeDeathCtrl.Get());
    if (!death) {
        LogMissing("Did not register IHoleDeathCtrl!");
        return;
    }
    // Runs before the flag below changes, because HoleDeathCtrl reads isCanRivive to decide
    // whether a revive may be offered. The first death then uses the flag up and leaves the state
    // as it is; the next one sets Dead.
    death->HoleDeath();
    if (isCanRivive) {
        isCanRivive = false;
    } else {
        m_state = GulvarState::Dead;
    }
    // The record must already hold the name of the hole that ate this one, so SetAttackerName has
    // to be called before Death.
    if (m_holeData)
        Global::Send("SHOWKILLRECORD", KillRecordText(m_holeData->AttackerName, m_holeData->PlayerName));
}

// Outside battle this is reached from inside Death, through HoleDeathCtrl. It changes neither the
// state nor isCanRivive; the revive part sets the state later, from its routine.
void GulvarCtrl::Revive() {
    if (auto* revive = dynamic_cast<IHoleReviveCtrl*>(m_holeReviveCtrl.Get())) {
        revive->Revive();
    } else {
        LogMissing("Did not register IHoleReviveCtrl!");
    }
}

void GulvarCtrl::SetHoleName(const std::string& holeName) {
    if (!m_holeData) return LogMissing("Did not register IHoleData!");
    m_holeData->SetHoleName(holeName);
    if (m_playerUICtrl) m_playerUICtrl->SetHoleName(holeName);
}

void GulvarCtrl::SetAttackerName(const std::string& attackerName) {
    if (!m_holeData) return LogMissing("Did not register IHoleData!");
    m_holeData->SetAttackerName(attackerName);
}

void GulvarCtrl::AddScore(int targetScore) {
    if (!m_holeData) return LogMissing("Did not register IHoleData!");
    m_holeData->AddScore(targetScore);
}

void GulvarCtrl::AddKillCount(int killCount) {
    if (!m_holeData) return LogMissing("Did not register IHoleData!");
    m_holeData->AddKillCount(killCount);
}

// The unnamed interface pointer makes the compiler check that the caller's part implements the
// interface; only the component handle is kept.
void GulvarCtrl::RegisterHoleMoveCtrl(IHoleMoveCtrl*, engine::Component* asComponent) { m_holeMoveCtrl = asComponent; }
void GulvarCtrl::RegisterHoleDeathCtrl(IHoleDeathCtrl*, engine::Component* asComponent) { m_holeDeathCtrl = asComponent; }
void GulvarCtrl::RegisterHoleReviveCtrl(IHoleReviveCtrl*, engine::Component* asComponent) { m_holeReviveCtrl = asComponent; }
void GulvarCtrl::RegisterHoleConsumeCtrl(HoleConsumeCtrl* consume) { m_holeConsumeCtrl = consume; }
void GulvarCtrl::RegisterHoleLevelUpCtrl(HoleLevelUpCtrl* levelUp) { m_holeLevelUpCtrl = levelUp; }
void GulvarCtrl::RegisterPlayerUICtrl(PlayerUICtrl* ui) { m_playerUICtrl = ui; }

namespace {
// The handle is not cleared here. It reads as none after the destruction, so a repeated unregister
// finds nothing to destroy.
void DestroyIfAlive(const engine::Ref<engine::Component>& component) {
    if (component) engine::Destroy(*component);
}
}  // namespace

void GulvarCtrl::UnRegisterHoleMoveCtrl() { DestroyIfAlive(m_holeMoveCtrl); }
void GulvarCtrl::UnRegisterHoleDeathCtrl() { DestroyIfAlive(m_holeDeathCtrl); }
void GulvarCtrl::UnRegisterHoleReviveCtrl() { DestroyIfAlive(m_holeReviveCtrl); }
void GulvarCtrl::UnRegisterHoleConsumeCtrl() { DestroyIfAlive(engine::Ref<engine::Component>(m_holeConsumeCtrl.Get())); }
void GulvarCtrl::UnRegisterHoleLevelUpCtrl() { DestroyIfAlive(engine::Ref<engine::Component>(m_holeLevelUpCtrl.Get())); }
void GulvarCtrl::UnRegisterPlayerUICtrl() { DestroyIfAlive(engine::Ref<engine::Component>(m_playerUICtrl.Get())); }

IHoleMoveCtrl* GulvarCtrl::HoleMoveCtrl() const { return dynamic_cast<IHoleMoveCtrl*>(m_holeMoveCtrl.Get()); }

void GulvarCtrl::CheckLevelUp() {
    if (!m_holeData) return LogMissing("Did not register IHoleData!");
    m_holeData->CheckLevelUp();
}

HoleData::Row GulvarCtrl::GetHoleLevelData() {
    if (!m_holeData) {
        LogMissing("Did not register IHoleData!");
        return nullptr;
    }
    return m_holeData->CurrentHoleData;
}

// Unlike the record calls, a missing growth part is passed over without a log entry.
void GulvarCtrl::SetFirstPlaceIndicatorActive(bool active) {
    if (m_holeLevelUpCtrl) m_holeLevelUpCtrl->SetFirstPlaceIndicatorActive(active);
}

// The record has to be registered before this runs, since the movement and growth parts subscribe
// to its level-ups in InitComponent. Casting a null component gives null, so absent parts are
// skipped, as are parts without IComponent.
void GulvarCtrl::InitParts(engine::Component* steering) {
    for (engine::Component* component : {m_holeMoveCtrl.Get(), m_holeDeathCtrl.Get(), m_holeReviveCtrl.Get(),
                                         static_cast<engine::Component*>(m_holeConsumeCtrl.Get()),
                                         static_cast<engine::Component*>(m_holeLevelUpCtrl.Get()),
                                         static_cast<engine::Component*>(m_playerUICtrl.Get()), steering}) {
        if (auto* part = dynamic_cast<IComponent*>(component)) part->InitComponent(*this);
    }
}

// The record is not released here, so GetHoleData still answers afterwards.
void GulvarCtrl::ReleaseParts(engine::Component* steering) {
    Object().SetTag("Untagged");
    if (steering) engine::Destroy(*steering);
    UnRegisterPlayerUICtrl();
    UnRegisterHoleLevelUpCtrl();
    UnRegisterHoleConsumeCtrl();
    UnRegisterHoleReviveCtrl();
    UnRegisterHoleDeathCtrl();
    UnRegisterHoleMoveCtrl();
}

}  // namespace Gulvar::Player
