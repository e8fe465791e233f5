/*
 * Plays clips on one audio source per role. Initialize first groups the loaded clips into named
 * lists in audioDict, then creates the sources and stores them in sourceDict. A play call finds
 * its source by role and its list by name; if either is missing, no new clip starts. A source
 * holds one clip at a time, so a new sound replaces the one before it in the same role, while
 * other roles play on.
 */
#include "hole/Managers/SoundManager.h"

#include "hole/Global/AppConst.h"
#include "hole/Global/SceneSingleton.h"
#include "hole/Managers/ResManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"

namespace Gulvar::Managers {

// The table must keep the order of Clips. The names are keys of audioDict, so they leave out any
// "_1" style ending.
const char* SoundManager::ClipName(Clips clip) {
    static const char* names[] = {"MusicMenu", "MusicSingleMode", "Sfx3sCountDown", "SfxConsume",
                                  "SfxUIButtonPress"};
    return names[static_cast<int>(clip)];
}

const char* SoundManager::SourceName(Pelnu_AudioSourceType sourceType) {
    return sourceTypeStrings[static_cast<size_t>(sourceType)].c_str();
}

SoundManager& SoundManager::Instance() { return Global::SceneSingleton<SoundManager>("SoundManager"); }

void SoundManager::Initialize() {
    // A second run would create every source object again.
    if (m_initialised) return;
    m_initialised = true;
    LoadAudioClips();
    AddAudioSources();
}

// Groups clips by the part of the name before the first "_", relying on clips of one list coming
// one after another. SfxConsume_1 opens the list "SfxConsume" and SfxConsume_2 joins it, giving
// indexes 0 and 1 in folder order.
void SoundManager::LoadAudioClips() {
    audioDict.clear();
    std::string openList;
    for (const auto& clip : ResManager::LoadAllRes<engine::AudioClip>(ResType::Audio, ".sound")) {
        // Drops the folder part. Without a slash, find_last_of gives npos, and npos + 1 wraps to
        // 0, so the whole name is kept.
        std::string name = clip->name.substr(clip->name.find_last_of('/') + 1);
        auto cut = name.find('_');
        if (cut == std::string::npos) {
            // A name without "_" forms a list of its own and ends the open one.
            audioDict[name] = {clip};
            openList.clear();
            continue;
        }
        std::string list = name.substr(0, cut);
        if (list == openList) {
            audioDict[list].push_back(clip);
            continue;
        }
        // The prefix came back after another list had begun, so the clips aren't in grouped order.
        // Stopping here avoids overwriting the first part of the list.
        if (audioDict.contains(list)) throw std::runtime_error("SoundManager: clip list " + list + " formed twice");
        audioDict[list] = {clip};
        openList = list;
    }
}

// The loop index serves as both enum value and position in sourceTypeStrings, so the two must stay
// in step. Without the template, a bare object with an AudioSource takes its place, and sound
// still works.
void SoundManager::AddAudioSources() {
    sourcePrefab = engine::Assets::LoadTemplate(Global::AppConst::audioPrefabLoadPath + "AudioSource_Default");
    for (size_t i = 0; i < sourceTypeStrings.size(); ++i) {
        auto type = static_cast<Pelnu_AudioSourceType>(i);
        engine::Ref<engine::SceneObject> object;
        if (sourcePrefab) {
            object = engine::Instantiate(*sourcePrefab, ObjectRef());
        } else {
            object = engine::SceneObject::Create(SourceName(type), ObjectRef());
            object->AddComponent<engine::AudioSource>();
        }
        object->SetName(SourceName(type));
        sourceDict[SourceName(type)] = object->GetComponent<engine::AudioSource>();
        if (auto* source = Source(type)) source->SetVolume(GetDefaultAudioSourceVolume(type));
    }
}

// Gives null for an unknown role and also when the stored reference is empty, so callers need just
// one test.
engine::AudioSource* SoundManager::Source(Pelnu_AudioSourceType sourceType) const {
    auto it = sourceDict.find(SourceName(sourceType));
    return it == sourceDict.end() ? nullptr : it->second.Get();
}

// The pointer leads into audioDict and is good only until LoadAudioClips clears it; don't store
// it.
const std::vector<std::shared_ptr<engine::AudioClip>>* SoundManager::List(const std::string& clipName) const {
    auto it = audioDict.find(clipName);
    if (it == audioDict.end() || it->second.empty()) {
        engine::Log::Warning("SoundManager: no clip list " + clipName);
        return nullptr;
    }
    return &it->second;
}

void SoundManager::PlaySfx(Pelnu_AudioSourceType sourceType, const std::string& clipName, bool isLoop) {
    auto* source = Source(sourceType);
    auto* list = List(clipName);
    if (!source || !list) return;
    source->clip = list->front();
    source->SetPitch(1.f);
    source->SetLoop(isLoop);
    source->Play();
}

void SoundManager::PlaySfx(Pelnu_AudioSourceType sourceType, const std::string& clipName, bool isLoop, bool isFade) {
    // A fade still running would keep changing its source's volume and could swap the clip later,
    // so it is ended before the new sound starts.
    StopAllRoutines();
    float volume = GetDefaultAudioSourceVolume(sourceType);
    if (isFade) {
        StartRoutine(PlayFadeSfx(Source(sourceType), volume, clipName, isLoop));
    } else {
        PlaySfx(sourceType, clipName, isLoop);
    }
}

engine::Routine SoundManager::PlayFadeSfx(engine::Ref<engine::AudioSource> targetSource,
                                          float originVolume, std::string clipName, bool isLoop) {
    constexpr float fadeTime = 1.f;
    if (!targetSource) co_return;
    float elapsed = 0.f;
    if (targetSource->IsPlaying()) {
        while (elapsed < fadeTime) {
            elapsed += engine::Time::DeltaTime();
            targetSource->SetVolume(originVolume * (1.f - elapsed / fadeTime));
            co_await engine::NextFrame();
        }
    }
    auto* list = List(clipName);
    // The source is tested again, since it may have been destroyed during the waits of the
    // fade-out.
    if (!list || !targetSource) co_return;
    targetSource->clip = list->front();
    targetSource->SetPitch(1.f);
    targetSource->SetLoop(isLoop);
    targetSource->Play();
    elapsed = 0.f;
    while (elapsed < fadeTime) {
        elapsed += engine::Time::DeltaTime();
        targetSource->SetVolume(originVolume * elapsed / fadeTime);
        co_await engine::NextFrame();
    }
    // The last frame can overshoot: at 1.02 seconds, 0.8 would end as 0.816. This sets the exact
    // volume.
    targetSource->SetVolume(originVolume);
}

// The type of the third argument picks the overload: false means the looping form, 0 means clip
// index 0.
void SoundManager::PlaySfx(Pelnu_AudioSourceType sourceType, const std::string& clipName, int index) {
    PlaySfx(sourceType, clipName, index, 1.f);
}

// Plays one clip of a list at the given pitch. The index is clamped: in a list of 3, index 5 plays
// clip 2 with a warning, and -1 plays clip 0.
void SoundManager::PlaySfx(Pelnu_AudioSourceType sourceType, const std::string& clipName, int index, float pitch) {
    auto* source = Source(sourceType);
    auto* list = List(clipName);
    if (!source || !list) return;
    if (index >= static_cast<int>(list->size())) {
        engine::Log::Warning("Input index for " + clipName +
                             " List is out of range. Playing clip of the last index.");
        index = static_cast<int>(list->size()) - 1;
    }
    source->clip = (*list)[static_cast<size_t>(std::max(index, 0))];
    source->SetPitch(pitch);
    source->Play();
}

void SoundManager::PlayButton() {
    // Uses the second effects source, so a button press can cut off another sound there but not
    // the music or the player's sounds.
    PlaySfx(Pelnu_AudioSourceType::SFX_Effects_2, ClipName(Clips::SfxUIButtonPress), false);
}

void SoundManager::StopSfx(Pelnu_AudioSourceType sourceType) {
    if (auto* source = Source(sourceType)) source->Stop();
}

void SoundManager::StopAllSfx() {
    for (auto& [name, source] : sourceDict) {
        if (source) source->Stop();
    }
}

void SoundManager::AdjustMusicVolume(float volume) {
    if (auto* source = Source(Pelnu_AudioSourceType::BgMusic)) source->SetVolume(volume);
}

void SoundManager::AdjustSfxVolume(float volume) {
    // Roles 1 to 3 are the effect sources; 0 is the music. A new role means raising the bound.
    for (int i = 1; i < 4; ++i) {
        if (auto* source = Source(static_cast<Pelnu_AudioSourceType>(i))) source->SetVolume(volume);
    }
}

void SoundManager::AdjustAudioSourceVolume(Pelnu_AudioSourceType sourceType, float volume) {
    if (auto* source = Source(sourceType)) source->SetVolume(volume);
}

// Music has its own setting, the three effect roles share one, and an unset preference gives full
// volume.
float SoundManager::GetDefaultAudioSourceVolume(Pelnu_AudioSourceType sourceType) const {
    return engine::Prefs::GetFloat(sourceType == Pelnu_AudioSourceType::BgMusic ? "Setting_Music" : "Setting_Sfx", 1.f);
}

// An unknown list counts as 0 without the warning that List logs, so callers can use it to probe
// for a list or to limit an index.
int SoundManager::GetClipListLength(const std::string& clipName) const {
    auto it = audioDict.find(clipName);
    return it == audioDict.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace Gulvar::Managers
