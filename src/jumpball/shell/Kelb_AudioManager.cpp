/*
 * Plays one music track and any number of overlapping effects from audio sources on the manager's
 * own object. PlaySound takes a source from the idle list or makes one, and WaitPlayEnd watches it
 * until it falls silent and gives it back. Sounds at a place bypass this pool and use short-lived
 * objects. Both volumes are kept in Prefs and read again by Initialize.
 */
#include "jumpball/shell/Kelb_AudioManager.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"

#include <algorithm>

namespace pa::jumpball {

void Kelb_AudioManager::Initialize() {
    audioPathDict[1] = "Kelb/Music/Menu";
    musicAudioSource = &Object().AddComponent<engine::AudioSource>();
    unusedSoundAudioSourceList.clear();
    usedSoundAudioSourceList.clear();
    audioClipDict.clear();
    // Without a stored value the volume keeps the member's initial value.
    if (engine::Prefs::HasKey(musicVolumePrefs)) musicVolume = engine::Prefs::GetFloat(musicVolumePrefs);
    if (engine::Prefs::HasKey(soundVolumePrefs)) soundVolume = engine::Prefs::GetFloat(soundVolumePrefs);
}

// The result is cached even when loading fails, so a missing clip is not tried again until
// Initialize clears the cache. An id without a path gives null and is not cached.
std::shared_ptr<engine::AudioClip> Kelb_AudioManager::GetAudioClip(int id) {
    if (auto cached = audioClipDict.find(id); cached != audioClipDict.end()) return cached->second;
    auto path = audioPathDict.find(id);
    if (path == audioPathDict.end()) return nullptr;
    auto clip = engine::Assets::Load<engine::AudioClip>(path->second);
    audioClipDict[id] = clip;
    return clip;
}

void Kelb_AudioManager::PlayMusic(int id, bool loop) {
    engine::AudioSource* music = musicAudioSource.Get();
    if (!music) return;
    music->clip = GetAudioClip(id);
    music->SetLoop(loop);
    music->SetVolume(musicVolume);
    music->Play();
}

// Starts and at once stops the menu track, which leaves clip, loop and volume set, so ResumeMusic
// can later begin it with a bare Play.
void Kelb_AudioManager::Init() {
    PlayMusic(1, true);
    if (musicAudioSource) musicAudioSource->Stop();
}

void Kelb_AudioManager::PauseMusic() {
    if (musicAudioSource) musicAudioSource->Pause();
}

void Kelb_AudioManager::ResumeMusic() {
    if (musicAudioSource) musicAudioSource->Play();
}

void Kelb_AudioManager::ContinuePlay() { ResumeMusic(); }

// Takes the source that has been idle longest, or returns null when none is idle.
engine::AudioSource* Kelb_AudioManager::UnusedToUsed() {
    if (unusedSoundAudioSourceList.empty()) return nullptr;
    auto source = unusedSoundAudioSourceList.front();
    unusedSoundAudioSourceList.erase(unusedSoundAudioSourceList.begin());
    usedSoundAudioSourceList.push_back(source);
    return source.Get();
}

// The two paths differ: an idle source is moved to the used list, but a new one is left in the
// idle list. PlaySound therefore calls UnusedToUsed after it to claim the new source.
engine::AudioSource* Kelb_AudioManager::AddAudioSource() {
    if (!unusedSoundAudioSourceList.empty()) return UnusedToUsed();
    auto& made = Object().AddComponent<engine::AudioSource>();
    unusedSoundAudioSourceList.emplace_back(&made);
    return &made;
}

void Kelb_AudioManager::UsedToUnused(engine::AudioSource& source) {
    std::erase_if(usedSoundAudioSourceList, [&source](const auto& s) { return s.Get() == &source; });
    // The limit applies to idle sources, not to playing ones: a burst may create more than
    // poolCount, and the surplus is destroyed as each sound ends.
    if (unusedSoundAudioSourceList.size() >= poolCount) {
        engine::Destroy(source);
        return;
    }
    // A source listed twice could be handed to two sounds at once, the second cutting off the
    // first.
    bool idle = std::any_of(unusedSoundAudioSourceList.begin(), unusedSoundAudioSourceList.end(),
                            [&source](const auto& s) { return s.Get() == &source; });
    if (!idle) unusedSoundAudioSourceList.emplace_back(&source);
}

void Kelb_AudioManager::PlaySound(int id, std::function<void()> action) {
    engine::AudioSource* source = nullptr;
    if (!unusedSoundAudioSourceList.empty()) {
        source = UnusedToUsed();
        source->clip = GetAudioClip(id);
    } else {
        AddAudioSource();
        source = UnusedToUsed();
        source->clip = GetAudioClip(id);
        // Volume and loop are set for new sources only. Recycled ones are already right, since
        // ChangeSoundVolume updates both lists.
        source->SetVolume(soundVolume);
        source->SetLoop(false);
    }
    source->Play();
    StartRoutine(WaitPlayEnd(engine::Ref<engine::AudioSource>(source), std::move(action)));
}

// The first wait means the action never runs inside the PlaySound call itself. It also runs when
// the source is stopped early or destroyed, so it signals the end of the sound, not that it was
// heard in full.
engine::Routine Kelb_AudioManager::WaitPlayEnd(engine::Ref<engine::AudioSource> source, std::function<void()> action) {
    co_await engine::NextFrame();
    while (source && source->IsPlaying()) co_await engine::NextFrame();
    if (engine::AudioSource* s = source.Get()) UsedToUnused(*s);
    if (action) action();
}

void Kelb_AudioManager::Play3dSound(int id, engine::Vec3 position) {
    auto clip = GetAudioClip(id);
    if (!clip) return;
    // A one-shot at a place: a short-lived object with its own source.
    auto spot = engine::SceneObject::Create("Kelb_3dSound");
    spot->SetPosition(position);
    auto& source = spot->AddComponent<engine::AudioSource>();
    source.SetVolume(soundVolume);
    source.PlayOneShot(clip);
    // The extra tenth of a second keeps the tail from being cut: a 2 second clip leaves its object
    // alive for 2.1 seconds. Being in neither list, the source keeps its starting volume if the
    // setting changes meanwhile.
    engine::Destroy(*spot, clip->Length() + 0.1f);
}

// Updates the member for the next PlayMusic, the source for what is playing now, and Prefs for the
// next start.
void Kelb_AudioManager::ChangeMusicVolume(float volume) {
    musicVolume = volume;
    if (musicAudioSource) musicAudioSource->SetVolume(volume);
    engine::Prefs::SetFloat(musicVolumePrefs, volume);
}

void Kelb_AudioManager::ChangeSoundVolume(float volume) {
    soundVolume = volume;
    // Idle sources must be updated too, because PlaySound does not set the volume again when it
    // reuses one.
    for (auto& s : unusedSoundAudioSourceList)
        if (s) s->SetVolume(volume);
    for (auto& s : usedSoundAudioSourceList)
        if (s) s->SetVolume(volume);
    engine::Prefs::SetFloat(soundVolumePrefs, volume);
}

}  // namespace pa::jumpball
