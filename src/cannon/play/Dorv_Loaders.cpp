/*
 * Moves the game from its entry scene to the play scene after a short configurable delay, and
 * starts the background music from a separate component.
 */
#include "cannon/play/Dorv_Loaders.h"

#include "cannon/play/Dorv_Audio.h"
#include "engine/scene/Scene.h"

namespace pa::cannon {

using namespace engine;

void Dorv_GameLoder::Describe(Fields<Dorv_GameLoder>& fields) {
    fields.Add("delaty", &Dorv_GameLoder::delaty);
}

void Dorv_GameLoder::OnStart() {
    // The wait is read once here, so changing delaty later has no effect.
    Invoke("LoadNextScence", delaty, [this] { LoadNextScence(); });
}

void Dorv_GameLoder::LoadNextScence() { Scenes::Load("Dorv_GameScence"); }

Routine Dorv_GameLoder::UpdateRankInfoDelay() { co_await Seconds(60.f); }

void Dorv_MainManager::OnStart() {
    Dorv_MusicMgr::Instance().PlayBg(Dorv_MusicType::BgMusic::bgMusic, true);
}

}  // namespace pa::cannon
