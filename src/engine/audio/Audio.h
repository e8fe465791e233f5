#pragma once
// Sound through OpenAL: clips synthesised from short descriptions (assets/**/*.sound, YAML),
// sources with volume, pitch and looping. With no audio device everything is silent.

#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace audio {
struct ClipRender;
}

class AudioClip {
public:
    using IsAsset = void;
    static constexpr const char* KindName = "sound";

    std::string name;
    int sampleRate = 44100;

    AudioClip() = default;
    /// A clip of samples made elsewhere (mono).
    AudioClip(std::string clipName, std::vector<int16_t> samples, int rate = 44100);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Reads a clip from a sound description; throws DataError naming the place. The samples
    /// are rendered when first needed, or ahead on a background thread while a device is open,
    /// so that loading a scene's sounds costs only the reading.
    static std::shared_ptr<AudioClip> FromDescription(const class Data& description, std::string name);

    /// Seconds; known without rendering.
    float Length() const { return float(m_sampleCount) / float(sampleRate); }
    /// The mono samples; renders them here if no background thread has yet.
    const std::vector<int16_t>& Samples() const;
    /// The samples are there: playing starts without rendering or waiting.
    bool IsReady() const;
    /// Asks the background threads to render this clip before the others.
    void RenderSoon() const;

    unsigned Buffer() const;  ///< The OpenAL buffer; 0 without a device.

private:
    std::shared_ptr<audio::ClipRender> m_render;  ///< Clips read from a description.
    mutable std::vector<int16_t> m_samples;
    mutable bool m_haveSamples = false;
    mutable bool m_taken = false;  ///< The render's samples were taken (and maybe let go since).
    size_t m_sampleCount = 0;
    mutable unsigned m_buffer = 0;
    mutable uint64_t m_bufferContext = 0;  ///< Which opened device the buffer belongs to.
};

class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool mute = false;
    bool playOnStart = false;
    bool ignoreTimeScale = true;  ///< Sound goes on when a game pauses by time scale 0.

    static void Describe(Fields<AudioSource>& fields);
    ~AudioSource() override;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.f);
    bool IsPlaying() const;
    void SetVolume(float value);
    void SetPitch(float value);
    void SetMute(bool value);
    void SetLoop(bool value);

private:
    void OnActivate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnRemoved() override;
    void Apply();
    void StartClip();

    unsigned m_source = 0;
    uint64_t m_sourceContext = 0;
    std::vector<unsigned> m_oneShots;
    bool m_paused = false;
    bool m_started = false;
    bool m_waitingForClip = false;  ///< Play was asked while the clip was still rendering.
    /// Without a device sounds still take their time, so games waiting on them go on.
    double m_silentUntil = 0.0;
    float m_appliedTimeScale = 1.f;
};

namespace Audio {
/// Opens the default device; false (and silence) when there is none.
bool Start();
void Stop();
bool HasDevice();
void SetMasterVolume(float volume);
/// Holds every sound where it is while the app is out of sight, and goes on afterwards.
void SetSuspended(bool suspended);
/// Renders everything playing into memory instead of a device, for tests (ALC_SOFT_loopback).
bool StartLoopback(int sampleRate);
std::vector<int16_t> RenderLoopback(int frames);
}  // namespace Audio

}  // namespace engine
