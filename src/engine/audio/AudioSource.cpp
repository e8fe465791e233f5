// Sources: one OpenAL source for the clip, and short-lived ones for one-shots.

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

#include <AL/al.h>

#include <algorithm>
#include <limits>

namespace engine {

namespace {

/// OpenAL refuses a pitch of 0.
constexpr float LowestPitch = 0.01f;
/// Seconds. Clips up to this long render in a few milliseconds, so playing one that is not
/// ready renders it on the spot; longer ones start once the background has rendered them.
constexpr float LongestWait = 2.f;

// Returns 0 on failure. Callers test for that, so a sound that gets no source is skipped.
ALuint NewSource() {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Sounds are not placed in space: every source plays at the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.f, 0.f, 0.f);
    return source;
}

// The AL_STOPPED start value is what callers see if the query writes nothing.
ALint SourceState(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

void AudioSource::Describe(Fields<AudioSource>& fields) {
    fields.Add("clip", &AudioSource::clip)
        .Add("volume", &AudioSource::volume)
        .Add("pitch", &AudioSource::pitch)
        .Add("loop", &AudioSource::loop)
        .Add("mute", &AudioSource::mute)
        .Add("playOnStart", &AudioSource::playOnStart)
        .Add("ignoreTimeScale", &AudioSource::ignoreTimeScale);
}

// OnRemoved may already have run by now. It leaves m_source at 0 and the one-shot list empty, so a
// second run finds nothing to release.
AudioSource::~AudioSource() {
    OnRemoved();
}

// Pushes the fields to the clip's source. One-shots keep the gain and pitch they began with. A
// time scale of 0 has no matching pitch, so it pauses the source instead.
void AudioSource::Apply() {
    if (!m_source || m_sourceContext != audio::Context()) return;
    float scale = ignoreTimeScale ? 1.f : Time::TimeScale();
    m_appliedTimeScale = scale;
    alSourcef(m_source, AL_GAIN, mute ? 0.f : std::max(volume, 0.f));
    alSourcei(m_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    ALint state = SourceState(m_source);
    if (scale <= 0.f) {
        if (state == AL_PLAYING) alSourcePause(m_source);
        return;
    }
    alSourcef(m_source, AL_PITCH, std::max(pitch * scale, LowestPitch));
    // Resumes a source that a time scale of 0 had paused. One held by Pause() has m_paused set and
    // stays put.
    if (state == AL_PAUSED && !m_paused) alSourcePlay(m_source);
}

void AudioSource::Play() {
    if (!clip) return;
    m_paused = false;
    m_waitingForClip = false;
    // Lets IsPlaying answer from the clock when no source exists: a 3 second clip at pitch 1.5
    // counts as playing for 2 seconds, a loop until it is stopped.
    m_silentUntil = loop ? std::numeric_limits<double>::infinity()
                         : Time::RealTime() + clip->Length() / std::max(pitch, LowestPitch);
    uint64_t context = audio::Context();
    if (!context) return;
    // A source of an earlier generation went with its device, so it is replaced without being
    // deleted.
    if (!m_source || m_sourceContext != context) {
        m_source = NewSource();
        m_sourceContext = context;
        if (!m_source) return;
    }
    // OpenAL refuses a new buffer on a playing or paused source, so StartClip needs it stopped
    // first.
    alSourceStop(m_source);
    if (!clip->IsReady() && clip->Length() > LongestWait) {
        // Music takes longer to render than a frame lasts: it begins a few frames late rather
        // than stall the game.
        clip->RenderSoon();
        // OnFrame calls StartClip once the clip is ready.
        m_waitingForClip = true;
        return;
    }
    StartClip();
}

// Needs a stopped source of the current generation. Apply goes first so that the sound begins with
// the right gain and looping.
void AudioSource::StartClip() {
    alSourcei(m_source, AL_BUFFER, ALint(clip->Buffer()));
    Apply();
    alSourcePlay(m_source);
    // alSourcePlay knows nothing of the time scale. Pausing here lets Apply resume the clip when
    // time moves again.
    if (m_appliedTimeScale <= 0.f) alSourcePause(m_source);
}

void AudioSource::Stop() {
    m_paused = false;
    m_waitingForClip = false;
    m_silentUntil = 0.0;
    if (m_source && m_sourceContext == audio::Context()) alSourceStop(m_source);
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    m_paused = true;
    if (m_source && m_sourceContext == audio::Context()) alSourcePause(m_source);
}

// Clearing m_paused is enough for a clip still being rendered, since OnFrame then starts it.
// Otherwise Apply resumes the source, or leaves it paused while the time scale is 0.
void AudioSource::UnPause() {
    if (!m_paused) return;
    m_paused = false;
    if (m_source && m_sourceContext == audio::Context()) Apply();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !audio::Context() || !IsActiveAndEnabled()) return;
    ALuint source = NewSource();
    if (!source) return;
    alSourcei(source, AL_BUFFER, ALint(oneShot->Buffer()));
    alSourcef(source, AL_GAIN, mute ? 0.f : std::max(volume * volumeScale, 0.f));
    float scale = ignoreTimeScale ? 1.f : Time::TimeScale();
    alSourcef(source, AL_PITCH, std::max(pitch * std::max(scale, LowestPitch), LowestPitch));
    alSourcePlay(source);
    m_oneShots.push_back(source);
}

// A clip waiting for its render counts as playing although its source is stopped. After that the
// source's own state decides, and without a usable source the clock does.
bool AudioSource::IsPlaying() const {
    if (m_waitingForClip) return !m_paused;
    if (m_source && m_sourceContext == audio::Context()) return SourceState(m_source) == AL_PLAYING;
    return !m_paused && Time::RealTime() < m_silentUntil;
}

void AudioSource::SetVolume(float value) {
    volume = value;
    Apply();
}

void AudioSource::SetPitch(float value) {
    pitch = value;
    Apply();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    Apply();
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    Apply();
}

void AudioSource::OnActivate() {
    // Shown again, as pooled objects are: play as on the first start.
    if (m_started && playOnStart) Play();
}

// OnActivate plays nothing until m_started is set, so an activation that comes before the first
// start does not play the clip twice.
void AudioSource::OnStart() {
    m_started = true;
    if (playOnStart) Play();
}

void AudioSource::OnFrame() {
    if (m_sourceContext != audio::Context()) {
        m_oneShots.clear();
        return;
    }
    // A one-shot is never paused by this class, so any state but playing means it is over and its
    // source can go back to OpenAL.
    std::erase_if(m_oneShots, [](ALuint source) {
        if (SourceState(source) == AL_PLAYING) return false;
        alDeleteSources(1, &source);
        return true;
    });
    if (m_waitingForClip && !m_paused && clip && clip->IsReady()) {
        m_waitingForClip = false;
        StartClip();
    }
    float scale = ignoreTimeScale ? 1.f : Time::TimeScale();
    if (scale != m_appliedTimeScale) Apply();
}

// Cuts one-shots off but keeps the clip's source, which the next Play can use again.
void AudioSource::OnDeactivate() {
    Stop();
    if (m_sourceContext != audio::Context()) {
        m_oneShots.clear();
        return;
    }
    for (ALuint source : m_oneShots) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    m_oneShots.clear();
}

void AudioSource::OnRemoved() {
    OnDeactivate();
    if (m_source && m_sourceContext == audio::Context()) alDeleteSources(1, &m_source);
    m_source = 0;
}

}  // namespace engine
