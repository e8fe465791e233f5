#pragma once
// The cannon game's sound: a per-scene singleton base, the clip names, the clip loader, the
// music and effect sources, and the click sound of buttons.

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controls.h"

#include <memory>
#include <string>
#include <string_view>

namespace pa::cannon {

/// A component singleton that belongs to its scene: the first use in a scene makes an object
/// named after the class, and the next scene makes its own.
template <class T>
class MonoSingleton : public engine::Component {
public:
    static T& Instance() {
        if (!s_instance) {
            auto object = engine::SceneObject::Create(std::string(T::SingletonName));
            object->template AddComponent<T>();
        }
        return *s_instance;
    }
    void OnCreate() override { s_instance = static_cast<T*>(this); }

private:
    static inline engine::Ref<T> s_instance;
};

/// Clip names: the enum chooses the folder, the value's name the clip.
namespace Dorv_MusicType {
enum class BgMusic { bgMusic };
enum class MainScence {};
enum class GameScence { fire, touch, boom };
enum class UI { btnMusic, fail, win };
}  // namespace Dorv_MusicType

/// Resource path of a clip name.
std::string ClipPath(Dorv_MusicType::BgMusic name);
std::string ClipPath(Dorv_MusicType::MainScence name);
std::string ClipPath(Dorv_MusicType::GameScence name);
std::string ClipPath(Dorv_MusicType::UI name);

class Dorv_ResourseManager final : public MonoSingleton<Dorv_ResourseManager> {
public:
    static constexpr std::string_view SingletonName = "Dorv_ResourseManager";

    template <class T, class E>
    std::shared_ptr<T> Load(E enumName) {
        return LoadPath<T>(ClipPath(enumName));
    }
    template <class T>
    std::shared_ptr<T> LoadPath(const std::string& path);
};

/// One looping music source and one effect source on its own object.
class Dorv_MusicMgr final : public MonoSingleton<Dorv_MusicMgr> {
public:
    static constexpr std::string_view SingletonName = "Dorv_MusicMgr";

    engine::Ref<engine::AudioSource> m_bgMusic;
    engine::Ref<engine::AudioSource> m_effectMusic;

    void OnCreate() override;

    template <class E>
    void PlayBg(E bgName, bool restart) {
        PlayBgBase(ClipPath(bgName), restart);
    }
    template <class E>
    void PlayEffect(E effectName, bool defAudio, float volume) {
        PlayEffectBase(ClipPath(effectName), defAudio, volume);
    }
    void PlayBgBase(const std::string& clipPath, bool restart);
    void PlayEffectBase(const std::string& clipPath, bool defAudio, float volume);
    void StopBgMusic();
    void StartBgMusic();

    float BgVolume() const;
    void SetBgVolume(float volume);
    float EffectVolmue() const;
    void SetEffectVolmue(float volume);

    /// The effect at the record's effect volume, as every caller plays it.
    template <class E>
    static void Effect(E effectName);
};

/// Plays the click sound when its button is pressed.
class Dorv_BtnClickMusic final : public engine::Component {
public:
    engine::Ref<engine::Button> btn;
    static void Describe(engine::Fields<Dorv_BtnClickMusic>& fields) {}
    void OnStart() override;
    void BtnMusic();
};

}  // namespace pa::cannon

#include "cannon/play/Fimu_Data.h"
#include "engine/assets/Assets.h"

namespace pa::cannon {
template <class T>
std::shared_ptr<T> Dorv_ResourseManager::LoadPath(const std::string& path) {
    if (path.empty() || !engine::Assets::Exists(path, ".sound")) return nullptr;
    return engine::Assets::Load<T>(path);
}
template <class E>
void Dorv_MusicMgr::Effect(E effectName) {
    Instance().PlayEffect(effectName, true,
                          static_cast<float>(Dorv_DataManager::GetInstance().GameData.sfxVolume));
}
}  // namespace pa::cannon
