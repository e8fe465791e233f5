#pragma once
// Plays every sound of the puzzle collection. Clips of "Zarn/Audios/" are grouped into named
// lists ("PerfectFreeze_1" ... "PerfectFreeze_8" form "PerfectFreeze"), and each source type
// has an audio source of its own, a child of the manager.

#include "frame/WSingleton.h"

#include "engine/audio/Audio.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace WFramework::Managers {

class ResourcesManager;

class SoundManager final : public WSingleton<SoundManager> {
public:
    enum class AudioSourceType { UI = 0, BgMusic = 1, Tessarun_Freeze = 2, Tessarun_Slice = 3, Tessarun_Scrape = 4, brick = 5, block = 6 };
    enum class BrickMusic {
        bgMusic = 0, dragMusic = 1, dropMusic = 2, passMusic = 3, btnMusic = 4,
        blockbgm = 5, floow = 6, rotate = 7, desCubeMusic = 8, gameOverMusic = 9,
    };
    enum class Clips_Tessarun { BeginGame = 0, Restart = 1, BrickScrape = 2, BrickSlice = 3, PerfectFreeze = 4 };

    static const char* Name(AudioSourceType type);
    static const char* Name(BrickMusic clip);
    static const char* Name(Clips_Tessarun clip);
    static inline const std::vector<std::string> sourceTypeStrings = {
        "UI", "BgMusic", "Tessarun_Freeze", "Tessarun_Slice", "Tessarun_Scrape", "brick", "block"};

    void OnSingletonInit() override;
    void Initialize();
    void LoadAudioClips();
    void AddAudioSources();

    /// The list's first clip at pitch 1; the clip the source was playing stops.
    void PlaySfx(AudioSourceType sourceType, std::string_view clipName, bool isLoop);
    /// One clip of the list by index (past the end: the last, with a warning). Looping is left
    /// as the source had it.
    void PlaySfx(AudioSourceType sourceType, std::string_view clipName, int index);
    void PlaySfx(AudioSourceType sourceType, std::string_view clipName, int index, float pitch);
    int GetClipListLength(std::string_view clipName) const;
    void StopSfx(AudioSourceType sourceType);
    void StopAllSfx();
    /// The music source's volume; remembered in the loaded save record, not written.
    void AdjustMusicVolume(float volume);
    /// Every source but the music; remembered in the loaded save record, not written.
    void AdjustSfxVolume(float volume);
    void AdjustAudioSourceVolume(AudioSourceType sourceType, float volume);

    engine::AudioSource* Source(AudioSourceType type) const;
    /// Groups clips by the part of their name before the first "_", in arrival order.
    static std::map<std::string, std::vector<std::shared_ptr<engine::AudioClip>>> GroupClips(
        const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
    /// A clip's name: the last part of its path.
    static std::string ClipName(const engine::AudioClip& clip);

private:
    const std::vector<std::shared_ptr<engine::AudioClip>>* List(std::string_view clipName) const;
    void PlayClip(AudioSourceType sourceType, std::string_view clipName, int index, float pitch);

    ResourcesManager* resManager = nullptr;
    std::map<std::string, std::vector<std::shared_ptr<engine::AudioClip>>, std::less<>> audioDict;
    std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>> sourceDict;
    engine::Ref<engine::SceneObject> sourcePrefab;
};

}  // namespace WFramework::Managers
