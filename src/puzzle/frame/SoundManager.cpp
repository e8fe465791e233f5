/*
 * Groups the loaded clips into lists by name and plays them through one audio source per source
 * type. OnSingletonInit runs Initialize, which must fetch resManager before LoadAudioClips fills
 * audioDict and AddAudioSources fills sourceDict. A play call finds the source by type and the
 * list by name, and plays nothing if either is absent. The music and effects volumes also go into
 * the game data, whereas AdjustAudioSourceVolume changes the source alone.
 */
#include "puzzle/frame/SoundManager.h"

#include "puzzle/frame/DataManager.h"
#include "puzzle/frame/ResourcesManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace WFramework::Managers {

const char* SoundManager::Name(AudioSourceType type) {
    // The enum value is the index, so sourceTypeStrings must keep the order of AudioSourceType.
    // The pointer stays valid because that vector is static and constant.
    return sourceTypeStrings.at(static_cast<size_t>(type)).c_str();
}

const char* SoundManager::Name(BrickMusic clip) {
    // Listed in the order of BrickMusic's values; a new enumerator needs its name at the same
    // position.
    static const char* const names[] = {"bgMusic", "dragMusic", "dropMusic", "passMusic", "btnMusic",
                                        "blockbgm", "floow", "rotate", "desCubeMusic", "gameOverMusic"};
    return names[static_cast<int>(clip)];
}

const char* SoundManager::Name(Clips_Tessarun clip) {
    static const char* const names[] = {"BeginGame", "Restart", "BrickScrape", "BrickSlice", "PerfectFreeze"};
    return names[static_cast<int>(clip)];
}

void SoundManager::OnSingletonInit() {
    WSingleton<SoundManager>::OnSingletonInit();
    Initialize();
}

void SoundManager::Initialize() {
    resManager = ResourcesManager::Instance();
    LoadAudioClips();
    AddAudioSources();
}

std::string SoundManager::ClipName(const engine::AudioClip& clip) {
    auto slash = clip.name.find_last_of('/');
    return slash == std::string::npos ? clip.name : clip.name.substr(slash + 1);
}

std::map<std::string, std::vector<std::shared_ptr<engine::AudioClip>>> SoundManager::GroupClips(
    const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    std::map<std::string, std::vector<std::shared_ptr<engine::AudioClip>>> groups;
    // Without a "_" the whole name is the prefix, so a plain "BrickSlice" joins the list of
    // "BrickSlice_1".
    auto prefixOf = [](const std::string& name) { return name.substr(0, name.find('_')); };
    size_t i = 0;
    while (i < clips.size()) {
        std::string name = ClipName(*clips[i]);
        if (name.find('_') == std::string::npos) {
            groups[name].push_back(clips[i]);
            ++i;
            continue;
        }
        // The inner loop below takes at least the clip at i, whose prefix this is, so the outer
        // loop moves on each time.
        std::string prefix = prefixOf(name);
        // A group broken up by other clips is joined, not split into lists of the same key.
        auto& list = groups[prefix];
        while (i < clips.size() && prefixOf(ClipName(*clips[i])) == prefix) list.push_back(clips[i++]);
    }
    return groups;
}

void SoundManager::LoadAudioClips() {
    audioDict.clear();
    if (!resManager) return;
    // The two maps differ in their comparator, so the lists are moved over one by one. With
    // std::less<>, audioDict can be searched by string_view without building a string.
    for (auto& [name, list] : GroupClips(resManager->GetAudioClips())) audioDict.emplace(name, std::move(list));
}

void SoundManager::AddAudioSources() {
    sourceDict.clear();
    engine::SceneObject* prefab = resManager ? resManager->CreateGameObject("AudioSource_Default") : nullptr;
    sourcePrefab = prefab;
    for (const std::string& name : sourceTypeStrings) {
        // Without the template a bare object is made, so each source type still gets its source.
        engine::Ref<engine::SceneObject> object =
            prefab ? engine::Instantiate(*prefab, ObjectRef()) : engine::SceneObject::Create(name, ObjectRef());
        object->SetName(name);
        engine::AudioSource* source = object->GetComponent<engine::AudioSource>();
        // Covers both the bare object and a template that carries no audio source.
        if (!source) source = &object->AddComponent<engine::AudioSource>();
        sourceDict[name] = source;
    }
}

engine::AudioSource* SoundManager::Source(AudioSourceType type) const {
    auto it = sourceDict.find(Name(type));
    return it == sourceDict.end() ? nullptr : it->second.Get();
}

const std::vector<std::shared_ptr<engine::AudioClip>>* SoundManager::List(std::string_view clipName) const {
    auto it = audioDict.find(clipName);
    // An empty list counts as absent, because the callers take front() or the entry count - 1
    // without a further check.
    if (it == audioDict.end() || it->second.empty()) {
        engine::Log::Warning("SoundManager: no clip list " + std::string(clipName));
        return nullptr;
    }
    return &it->second;
}

void SoundManager::PlaySfx(AudioSourceType sourceType, std::string_view clipName, bool isLoop) {
    engine::AudioSource* source = Source(sourceType);
    const auto* list = List(clipName);
    if (!source || !list) return;
    source->Stop();
    source->clip = list->front();
    // PlayClip may have left another pitch on this source.
    source->SetPitch(1.f);
    source->SetLoop(isLoop);
    source->Play();
}

// The third argument's type picks the overload: true means the looping one, while 1 means the
// second clip of the list.
void SoundManager::PlaySfx(AudioSourceType sourceType, std::string_view clipName, int index) {
    PlayClip(sourceType, clipName, index, 1.f);
}

void SoundManager::PlaySfx(AudioSourceType sourceType, std::string_view clipName, int index, float pitch) {
    PlayClip(sourceType, clipName, index, pitch);
}

void SoundManager::PlayClip(AudioSourceType sourceType, std::string_view clipName, int index, float pitch) {
    engine::AudioSource* source = Source(sourceType);
    const auto* list = List(clipName);
    if (!source || !list) return;
    int count = static_cast<int>(list->size());
    // In a list of 8, index 10 warns and plays entry 7, while index -3 plays entry 0 without a
    // warning.
    if (index >= count) {
        engine::Log::Warning("Input index for " + std::string(clipName) +
                             " List is out of range. Playing clip of the last index.");
        index = count - 1;
    }
    if (index < 0) index = 0;
    source->Stop();
    source->clip = (*list)[static_cast<size_t>(index)];
    source->SetPitch(pitch);
    source->Play();
}

// Unlike List, this gives 0 for an unknown name without a warning, so it can be used to ask
// whether a list exists.
int SoundManager::GetClipListLength(std::string_view clipName) const {
    auto it = audioDict.find(clipName);
    return it == audioDict.end() ? 0 : static_cast<int>(it->second.size());
}

void SoundManager::StopSfx(AudioSourceType sourceType) {
    if (engine::AudioSource* source = Source(sourceType)) source->Stop();
}

void SoundManager::StopAllSfx() {
    for (auto& [name, source] : sourceDict) {
        if (source) source->Stop();
    }
}

namespace {
/// A slider's float as the record's double, without the float's trailing digits in the file.
double Recorded(float volume) { return std::round(static_cast<double>(volume) * 1000.0) / 1000.0; }
}  // namespace

void SoundManager::AdjustMusicVolume(float volume) {
    if (engine::AudioSource* source = Source(AudioSourceType::BgMusic)) source->SetVolume(volume);
    // The volume is recorded even if the source is absent. A float 0.7 widens to about 0.69999999,
    // which Recorded turns back into 0.7.
    if (DataManager* data = DataManager::Instance()) data->GameData().musicVolume = Recorded(volume);
}

void SoundManager::AdjustSfxVolume(float volume) {
    for (auto& [name, source] : sourceDict) {
        // The name is a std::string, so this compares the text and not the pointers.
        if (source && name != Name(AudioSourceType::BgMusic)) source->SetVolume(volume);
    }
    if (DataManager* data = DataManager::Instance()) data->GameData().sfxVolume = Recorded(volume);
}

void SoundManager::AdjustAudioSourceVolume(AudioSourceType sourceType, float volume) {
    if (engine::AudioSource* source = Source(sourceType)) source->SetVolume(volume);
}

}  // namespace WFramework::Managers
