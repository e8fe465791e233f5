#pragma once
// Boots the hole game: display settings, the service kernel, first-run data, sound, skin
// flags, then the home window and the floating-text overlay.

#include "frame/Singleton.h"

#include "engine/core/Component.h"

namespace Gulvar::Managers {
class SoundManager;
class Pelnu_DataManager;
}

namespace Gulvar::Global {

class Pelnu_GameLoader final : public engine::Component {
public:
    static void Describe(engine::Fields<Pelnu_GameLoader>& fields) {}

    void InitFramework();
    void InitLoader() { InitGame(); }
    void InitSDK() {}
    void InitGame();
    void InitUI();

    engine::Ref<Managers::SoundManager> soundMgr;
    Managers::Pelnu_DataManager* dataMgr = nullptr;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnRemoved() override;

    static inline engine::Ref<Pelnu_GameLoader> s_live;
    bool m_booted = false;
};

/// Writes the data of a new player: a guest name, sex, avatar, skin flags, current skin,
/// comment flag and points.
class ServerDataInit final : public OsrinFramework::Singleton::CSingleton<ServerDataInit> {
public:
    void InitServerData();

private:
    ServerDataInit() = default;
    friend class OsrinFramework::Singleton::CSingleton<ServerDataInit>;
};

}  // namespace Gulvar::Global
