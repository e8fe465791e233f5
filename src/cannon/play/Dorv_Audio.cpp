/*
 * Maps clip enums to resource paths and plays the clips through two sources, one looping for music
 * and one for effects. Clips are loaded through Dorv_ResourseManager; a null result is logged and
 * the sound skipped, leaving the current music as it was. The sources are made in OnCreate, which
 * must run before the other methods.
 */
#include "cannon/play/Dorv_Audio.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace pa::cannon {

using namespace engine;

std::string ClipPath(Dorv_MusicType::BgMusic name) {
    switch (name) {
        case Dorv_MusicType::BgMusic::bgMusic: return "Dorv/Music/BgMusic/bgMusic";
    }
    // A value without a case gives an empty path, for which LoadPath returns null.
    return {};
}

std::string ClipPath(Dorv_MusicType::MainScence) { return {}; }

std::string ClipPath(Dorv_MusicType::GameScence name) {
    switch (name) {
        case Dorv_MusicType::GameScence::fire: return "Dorv/Music/GameScence/fire";
        case Dorv_MusicType::GameScence::touch: return "Dorv/Music/GameScence/touch";
        case Dorv_MusicType::GameScence::boom: return "Dorv/Music/GameScence/boom";
    }
    return {};
}

std::string ClipPath(Dorv_MusicType::UI name) {
    switch (name) {
        case Dorv_MusicType::UI::btnMusic: return "Dorv/Music/UI/btnMusic";
        case Dorv_MusicType::UI::fail: return "Dorv/Music/UI/fail";
        case Dorv_MusicType::UI::win: return "Dorv/Music/UI/win";
    }
    return {};
}

void Dorv_MusicMgr::OnCreate() {
    // The base call records this object as the singleton; without it Instance() would dereference
    // an empty Ref.
    MonoSingleton::OnCreate();
    auto& music = Object().AddComponent<AudioSource>();
    music.loop = true;
    music.playOnStart = false;
    m_bgMusic = &music;
    auto& effect = Object().AddComponent<AudioSource>();
    effect.loop = false;
    effect.playOnStart = false;
    m_effectMusic = &effect;
}

void Dorv_MusicMgr::PlayBgBase(const std::string& clipPath, bool restart) {
    std::string current = m_bgMusic->clip ? m_bgMusic->clip->name : std::string();
    auto clip = Dorv_ResourseManager::Instance().LoadPath<AudioClip>(clipPath);
    if (!clip) {
        Log::Info("没有找到音频片段");
        return;
    }
    // Compares clip names and does not ask whether music is playing: after StopBgMusic, the same
    // clip without `restart` stays silent until StartBgMusic.
    if (clip->name == current && !restart) return;
    m_bgMusic->clip = clip;
    m_bgMusic->Play();
}

void Dorv_MusicMgr::PlayEffectBase(const std::string& clipPath, bool defAudio, float volume) {
    auto clip = Dorv_ResourseManager::Instance().LoadPath<AudioClip>(clipPath);
    if (!clip) {
        Log::Info("没有找到音效片段");
        return;
    }
    if (defAudio) {
        m_effectMusic->PlayOneShot(clip, volume);
        return;
    }
    // A positional sound at the camera is heard as plainly as the effect source.
    auto holder = SceneObject::Create("OneShotAudio");
    if (Camera* camera = Camera::Main()) holder->SetPosition(camera->Object().Position());
    auto& source = holder->AddComponent<AudioSource>();
    source.PlayOneShot(clip, volume);
    // The holder must outlast its sound: a clip of 0.4 s keeps it for 0.5 s.
    Destroy(*holder, clip->Length() + 0.1f);
}

void Dorv_MusicMgr::StopBgMusic() { m_bgMusic->Stop(); }

void Dorv_MusicMgr::StartBgMusic() {
    // LoadLV calls this for each stage; the test leaves music that is already playing undisturbed.
    if (!m_bgMusic->IsPlaying()) m_bgMusic->Play();
}

float Dorv_MusicMgr::BgVolume() const { return m_bgMusic->volume; }
void Dorv_MusicMgr::SetBgVolume(float volume) { m_bgMusic->SetVolume(volume); }
float Dorv_MusicMgr::EffectVolmue() const { return m_effectMusic->volume; }
void Dorv_MusicMgr::SetEffectVolmue(float volume) { m_effectMusic->SetVolume(volume); }

void Dorv_BtnClickMusic::OnStart() {
    btn = GetComponent<Button>();
    if (!btn) return;
    btn->onClick.Add(*this, [this] { BtnMusic(); });
}

void Dorv_BtnClickMusic::BtnMusic() { Dorv_MusicMgr::Effect(Dorv_MusicType::UI::btnMusic); }

}  // namespace pa::cannon
