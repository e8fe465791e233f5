#pragma once
// Plays every sound of the hole game on four sources, one per role. Clips are grouped into
// lists by the part of their name before the first "_" (SfxConsume_1, SfxConsume_2, ...).

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Gulvar::Managers {

class SoundManager final : public engine::Component {
public:
    enum class Pelnu_AudioSourceType { BgMusic = 0, SFX_Player = 1, SFX_Effects_1 = 2, SFX_Effects_2 = 3 };
    enum class Clips { MusicMenu = 0, MusicSingleMode = 1, Sfx3sCountDown = 2, SfxConsume = 3, SfxUIButtonPress = 4 };
    static const char* ClipName(Clips clip);
    static const char* SourceName(Pelnu_AudioSourceType sourceType);

    static void Describe(engine::Fields<SoundManager>& fields) {}
    /// Made on first use on a scene object of its own, kept across scene loads.
    static SoundManager& Instance();

    /// Builds the clip lists and the four sources when the singleton is made.
    void OnSingletonInit() { Initialize(); }
    void Initialize();
    void LoadAudioClips();
    void AddAudioSources();

    void PlaySfx(Pelnu_AudioSourceType sourceType, const std::string& clipName, bool isLoop);
    void PlaySfx(Pelnu_AudioSourceType sourceType, const std::string& clipName, bool isLoop, bool isFade);
    void PlaySfx(Pelnu_AudioSourceType sourceType, const std::string& clipName, int index);
    void PlaySfx(Pelnu_AudioSourceType sourceType, const std::string& clipName, int index, float pitch);
    void PlayButton();
    void StopSfx(Pelnu_AudioSourceType sourceType);
    void StopAllSfx();
    void AdjustMusicVolume(float volume);
    void AdjustSfxVolume(float volume);
    void AdjustAudioSourceVolume(Pelnu_AudioSourceType sourceType, float volume);
    float GetDefaultAudioSourceVolume(Pelnu_AudioSourceType sourceType) const;
    int GetClipListLength(const std::string& clipName) const;

    /// The source names, in the order of Pelnu_AudioSourceType; each names its source object.
    static inline const std::vector<std::string> sourceTypeStrings = {"BgMusic", "SFX_Player",
                                                                      "SFX_Effects_1", "SFX_Effects_2"};
    /// The template each source is copied from, "AudioSource_Default".
    const engine::SceneObject* sourcePrefab = nullptr;

    int pitchLevelAmount = 7;
    float pitchPerLevel = 0.f;
    float basePitch = 1.f;

private:
    engine::Routine PlayFadeSfx(engine::Ref<engine::AudioSource> targetSource, float originVolume,
                                std::string clipName, bool isLoop);
    engine::AudioSource* Source(Pelnu_AudioSourceType sourceType) const;
    const std::vector<std::shared_ptr<engine::AudioClip>>* List(const std::string& clipName) const;

    std::map<std::string, std::vector<std::shared_ptr<engine::AudioClip>>> audioDict;
    std::map<std::string, engine::Ref<engine::AudioSource>> sourceDict;
    bool m_initialised = false;
};

}  // namespace Gulvar::Managers
