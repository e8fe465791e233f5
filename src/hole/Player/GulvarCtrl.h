#pragma once
// A hole in the arena, the player's or an AI's: the actor that owns the hole's record and
// knows its components (movement, death, revive, eating, growth, name and level bar).

#include "hole/Player/HoleData.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <memory>
#include <source_location>
#include <string>

namespace Gulvar::Player {

enum class GulvarType { Player_Local = 0, AI = 1 };
enum class GulvarState { Alive = 0, Dead = 1, Invincible = 2 };

class GulvarCtrl;
class HoleConsumeCtrl;
class HoleLevelUpCtrl;
class PlayerUICtrl;

class IComponent {
public:
    virtual ~IComponent() = default;
    virtual void InitComponent(GulvarCtrl& owner) = 0;
};

class IHoleMoveCtrl {
public:
    virtual ~IHoleMoveCtrl() = default;
    virtual float Speed() const = 0;
    virtual void OnHoleMove(engine::Vec2 targetPos) = 0;
    virtual void OnHoleMoveAI(engine::Vec3 targetPos, float dis, std::function<void()> done) = 0;
    virtual void OnFollowHole(engine::SceneObject& target) = 0;
};

class IHoleDeathCtrl {
public:
    virtual ~IHoleDeathCtrl() = default;
    virtual void HoleDeath() = 0;
};

class IHoleReviveCtrl {
public:
    virtual ~IHoleReviveCtrl() = default;
    virtual void Revive() = 0;
};

class GulvarCtrl : public engine::Component {
public:
    static void Describe(engine::Fields<GulvarCtrl>& fields) {}

    GulvarType GetGulvarType() const { return m_type; }
    void SetGulvarType(GulvarType type) { m_type = type; }
    GulvarState GetGulvarState() const { return m_state; }
    void SetGulvarState(GulvarState state) { m_state = state; }

    virtual void Move(engine::Vec2 dir);
    virtual void Death();
    virtual void Revive();
    virtual void SetHoleName(const std::string& holeName);
    virtual void SetAttackerName(const std::string& attackerName);
    virtual void AddScore(int targetScore);
    virtual void AddKillCount(int killCount);

    void RegisterHoleMoveCtrl(IHoleMoveCtrl* move, engine::Component* asComponent);
    void RegisterHoleDeathCtrl(IHoleDeathCtrl* death, engine::Component* asComponent);
    void RegisterHoleReviveCtrl(IHoleReviveCtrl* revive, engine::Component* asComponent);
    void RegisterHoleData(std::unique_ptr<HoleData> data) { m_holeData = std::move(data); }
    void RegisterHoleConsumeCtrl(HoleConsumeCtrl* consume);
    void RegisterHoleLevelUpCtrl(HoleLevelUpCtrl* levelUp);
    void RegisterPlayerUICtrl(PlayerUICtrl* ui);
    void UnRegisterHoleMoveCtrl();
    void UnRegisterHoleDeathCtrl();
    void UnRegisterHoleReviveCtrl();
    void UnRegisterHoleConsumeCtrl();
    void UnRegisterHoleLevelUpCtrl();
    void UnRegisterPlayerUICtrl();

    IHoleMoveCtrl* HoleMoveCtrl() const;
    HoleData* GetHoleData() const { return m_holeData.get(); }
    void CheckLevelUp();
    HoleData::Row GetHoleLevelData();
    void SetFirstPlaceIndicatorActive(bool active);
    int Level() const { return m_holeData ? m_holeData->CurrentHoleLevel : 0; }

    bool isCanRivive = true;

protected:
    void OnStart() override { isCanRivive = true; }
    /// Through the framework log, tagged with this actor and the method that found the part
    /// missing.
    void LogMissing(const char* what,
                    std::source_location where = std::source_location::current()) const;
    /// Hands this hole to each of its shared parts and to the steering part of its own kind.
    void InitParts(engine::Component* steering);
    /// Undoes the assembly when the hole is removed: tag "Untagged", then the steering part
    /// destroyed, then bar, growth, eat, revive, death and movement unregistered.
    void ReleaseParts(engine::Component* steering);

    GulvarType m_type = GulvarType::Player_Local;
    GulvarState m_state = GulvarState::Alive;
    // Components are held by handle: a destroyed component reads as none.
    engine::Ref<engine::Component> m_holeMoveCtrl;
    engine::Ref<engine::Component> m_holeDeathCtrl;
    engine::Ref<engine::Component> m_holeReviveCtrl;
    std::unique_ptr<HoleData> m_holeData;
    engine::Ref<HoleConsumeCtrl> m_holeConsumeCtrl;
    engine::Ref<HoleLevelUpCtrl> m_holeLevelUpCtrl;
    engine::Ref<PlayerUICtrl> m_playerUICtrl;
};

/// The texts of the kill banner, with both names shown literally.
std::string KillRecordText(const std::string& attacker, const std::string& victim);
/// Rich-text tags in a player-typed name are shown as typed.
std::string EscapeRichText(const std::string& text);

}  // namespace Gulvar::Player
