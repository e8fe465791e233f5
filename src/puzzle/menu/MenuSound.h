#pragma once
// Sounds and texts shared by the collection's screens: the button click, one-shot effects and
// the toast for a video that is not there.

#include "puzzle/frame/SoundManager.h"

namespace Zarn::Menu {
inline constexpr const char* NoVideoToast = "暂无视频广告，请稍后再试";

/// Plays one clip list once on a source, stopping what that source played.
inline void PlayOnce(WFramework::Managers::SoundManager::AudioSourceType source,
                     WFramework::Managers::SoundManager::BrickMusic clip) {
    if (auto* sound = WFramework::Managers::SoundManager::Instance()) {
        sound->PlaySfx(source, WFramework::Managers::SoundManager::Name(clip), false);
    }
}

inline void PlayClick() {
    if (auto* sound = WFramework::Managers::SoundManager::Instance()) {
        sound->PlaySfx(WFramework::Managers::SoundManager::AudioSourceType::UI,
                       WFramework::Managers::SoundManager::Name(WFramework::Managers::SoundManager::BrickMusic::btnMusic),
                       false);
    }
}

/// Moves a marker widget onto another widget: a sibling takes its anchors and offset, so the
/// layout keeps it there; anything else takes its world position.
void PlaceOn(engine::SceneObject& widget, const engine::SceneObject& target);

/// A shown object of the scene by name, as the pages look their parts up when they start.
engine::SceneObject* Find(std::string_view name);
template <class T>
T* FindComponent(std::string_view name) {
    engine::SceneObject* object = Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}
}  // namespace Zarn::Menu
