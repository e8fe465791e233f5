#pragma once
// The family's audio manager: music on one source and short sounds on a small pool of
// reusable sources, with two stored volumes. The games play through their own components;
// this manager serves whoever asks for it.

#include "jumpball/shell/Kelb_Singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
}

namespace pa::jumpball {

class Kelb_AudioManager final : public Kelb_MonoSingleton<Kelb_AudioManager> {
public:
    static void Describe(engine::Fields<Kelb_AudioManager>& fields) {}
    void Initialize() override;
    void UnInitialize() override {}
    void Init();
    void PlayMusic(int id, bool loop);
    void PauseMusic();
    void ResumeMusic();
    void ContinuePlay();
    void PlaySound(int id, std::function<void()> action = nullptr);
    void Play3dSound(int id, engine::Vec3 position);
    void ChangeMusicVolume(float volume);
    void ChangeSoundVolume(float volume);
    float MusicVolume() const { return musicVolume; }
    float SoundVolume() const { return soundVolume; }
    size_t IdleSources() const { return unusedSoundAudioSourceList.size(); }
    size_t PlayingSources() const { return usedSoundAudioSourceList.size(); }
    /// Adds a clip path under an id (the family's table has the menu track as 1).
    void SetPath(int id, std::string path) { audioPathDict[id] = std::move(path); }

private:
    std::shared_ptr<engine::AudioClip> GetAudioClip(int id);
    engine::AudioSource* AddAudioSource();
    engine::AudioSource* UnusedToUsed();
    void UsedToUnused(engine::AudioSource& source);
    engine::Routine WaitPlayEnd(engine::Ref<engine::AudioSource> source, std::function<void()> action);

    std::map<int, std::string> audioPathDict;
    engine::Ref<engine::AudioSource> musicAudioSource;
    std::vector<engine::Ref<engine::AudioSource>> unusedSoundAudioSourceList, usedSoundAudioSourceList;
    std::map<int, std::shared_ptr<engine::AudioClip>> audioClipDict;
    float musicVolume = 1.f, soundVolume = 1.f;
    std::string musicVolumePrefs = "MusicVolume", soundVolumePrefs = "SoundVolume";
    size_t poolCount = 3;  ///< Idle sources kept.
    /// Kept beside the singleton base's own pointer; GetInstance() is the way in.
    static inline Kelb_AudioManager* _instance = nullptr;
};

}  // namespace pa::jumpball
