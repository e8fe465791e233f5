// The OpenAL device and clip buffers. Without a device every call here is a quiet no-op.

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipRenderer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/assets/Data.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace engine {

namespace {

// State of the one output, real or loopback. A non-null context means sound can be used. The
// generation and master volume outlive Stop, so old buffer names stay recognisable and the volume
// carries over to the next device.
struct Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    uint64_t generation = 0;  ///< Bumped at every start, so stale buffers and sources are ignored.
    float masterVolume = 1.f;
    bool suspended = false;  ///< The app is out of sight: the device is paused.
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
};

Device& TheDevice() {
    static Device device;
    return device;
}

// Expects an opened device and takes charge of it: on failure the device is closed and both
// pointers are cleared, so callers have nothing to undo.
bool MakeContext(Device& device, const ALCint* attributes) {
    device.context = alcCreateContext(device.device, attributes);
    if (!device.context || !alcMakeContextCurrent(device.context)) {
        Log::Warning("audio: no context on the device; sound is off");
        if (device.context) alcDestroyContext(device.context);
        alcCloseDevice(device.device);
        device.device = nullptr;
        device.context = nullptr;
        return false;
    }
    // Raised before anyone can use the new context, so the first one is generation 1 and 0 stays
    // free to mean no context.
    ++device.generation;
    // A new context starts at full gain, so a volume set earlier has to be applied again.
    alListenerf(AL_GAIN, device.masterVolume);
    return true;
}

}  // namespace

namespace audio {

uint64_t Context() {
    const Device& device = TheDevice();
    return device.context ? device.generation : 0;
}

}  // namespace audio

namespace Audio {

namespace {
/// Opens the default device. The sound libraries print several lines to standard error when a
/// machine has no sound card; having none is normal here, so they are kept quiet.
ALCdevice* OpenQuietly() {
    // The last argument keeps a log level that the user has already set.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // Text already waiting in the buffer must reach the real standard error before it is
    // redirected.
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    // Redirects only when the old target was saved, since it could not be put back otherwise. The
    // redirection holds for the whole process, so other threads' messages are dropped too while
    // the device opens.
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    ALCdevice* opened = alcOpenDevice(nullptr);
    // Pushes out anything buffered during the opening while it still goes to /dev/null.
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0) close(null);
    return opened;
}
}  // namespace

bool Start() {
    Device& device = TheDevice();
    // Repeated calls are harmless, and an open loopback device also counts as started.
    if (device.context) return true;
    device.device = OpenQuietly();
    if (!device.device) {
        Log::Info("audio: no output device; running silent");
        return false;
    }
    device.loopback = false;
    return MakeContext(device, nullptr);
}

void Stop() {
    Device& device = TheDevice();
    if (!device.device) return;
    // The order matters: a context must not be current when it is destroyed, and it has to go
    // before its device is closed.
    alcMakeContextCurrent(nullptr);
    if (device.context) alcDestroyContext(device.context);
    alcCloseDevice(device.device);
    device.device = nullptr;
    device.context = nullptr;
    device.renderSamples = nullptr;
    device.suspended = false;
}

bool HasDevice() {
    return TheDevice().context != nullptr;
}

void SetSuspended(bool suspended) {
    Device& device = TheDevice();
    // Loopback has no clock of its own and advances only when rendered, so there is nothing to
    // hold. Repeating the current state does nothing, so calls need not be paired.
    if (!device.context || device.loopback || device.suspended == suspended) return;
    device.suspended = suspended;
    // Pausing the device keeps every source where it was; without the extension, mute it.
    if (alcIsExtensionPresent(device.device, "ALC_SOFT_pause_device")) {
        auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
            alcGetProcAddress(device.device, "alcDevicePauseSOFT"));
        auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(
            alcGetProcAddress(device.device, "alcDeviceResumeSOFT"));
        if (pause && resume) {
            suspended ? pause(device.device) : resume(device.device);
            return;
        }
    }
    // Reached when the extension or either of its functions is absent. Silenced this way, sources
    // keep advancing unheard.
    alListenerf(AL_GAIN, suspended ? 0.f : device.masterVolume);
}

// Negative volumes become 0. Without a context the value is just kept, and MakeContext applies it
// later.
void SetMasterVolume(float volume) {
    Device& device = TheDevice();
    device.masterVolume = std::max(volume, 0.f);
    if (device.context) alListenerf(AL_GAIN, device.masterVolume);
}

bool StartLoopback(int sampleRate) {
    // An open device is closed first, even if loopback then turns out to be unavailable, so a
    // false result leaves no device open.
    Stop();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) return false;
    Device& device = TheDevice();
    device.device = open(nullptr);
    if (!device.device) return false;
    // Pairs of name and value, ended by 0. Mono 16-bit output makes one frame one int16_t, and
    // RenderLoopback sizes its buffer by that; another format here needs a change there.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    if (!MakeContext(device, attributes)) return false;
    device.loopback = true;
    device.renderSamples = render;
    return true;
}

// Each call moves playback on by the given frames: 22050 frames at a rate of 44100 are half a
// second. Without loopback the result is silence of the same length, and zero or negative frames
// give an empty one.
std::vector<int16_t> RenderLoopback(int frames) {
    Device& device = TheDevice();
    std::vector<int16_t> samples(size_t(std::max(frames, 0)), 0);
    if (device.loopback && device.renderSamples && frames > 0)
        device.renderSamples(device.device, samples.data(), frames);
    return samples;
}

}  // namespace Audio

// Clips ----------------------------------------------------------------------------------------

AudioClip::AudioClip(std::string clipName, std::vector<int16_t> samples, int rate)
    : name(std::move(clipName)), sampleRate(rate), m_samples(std::move(samples)), m_haveSamples(true) {
    // Read from the member, because the parameter has already been moved from.
    m_sampleCount = m_samples.size();
}

std::shared_ptr<AudioClip> AudioClip::FromDescription(const Data& description, std::string name) {
    auto score = synth::Read(description);
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = synth::SampleRate;
    // The count has to be taken before the score is moved into the render below. It lets Length
    // answer without any samples.
    clip->m_sampleCount = synth::SampleCount(*score);
    clip->m_render = std::make_shared<audio::ClipRender>(std::move(score));
    // Without a device nothing is heard, and nothing needs rendering until someone asks.
    if (audio::Context()) audio::RenderAhead(clip->m_render);
    return clip;
}

AudioClip::~AudioClip() {
    // After a restart the same number may name another clip's buffer, so it is deleted only in the
    // context that made it.
    if (m_buffer && m_bufferContext == audio::Context()) alDeleteBuffers(1, &m_buffer);
}

// The first call takes the render's result; once Buffer has let that go, later calls render again
// from the score. Buffer empties the returned vector for clips with a render, so don't hold the
// reference across it. The cached fields change without a lock, so calls on one clip must not
// overlap.
const std::vector<int16_t>& AudioClip::Samples() const {
    if (m_haveSamples || !m_render) return m_samples;
    m_samples = m_taken ? synth::Render(*m_render->score) : audio::TakeSamples(*m_render);
    m_taken = true;
    m_haveSamples = true;
    return m_samples;
}

bool AudioClip::IsReady() const {
    if (m_haveSamples || !m_render) return true;
    if (m_buffer && m_bufferContext == audio::Context()) return true;
    // Once the samples were taken and let go, a finished render no longer helps: they would have
    // to be made again.
    return !m_taken && audio::IsDone(*m_render);
}

void AudioClip::RenderSoon() const {
    if (m_render && !m_taken && !audio::IsDone(*m_render)) audio::RenderAhead(m_render, true);
}

unsigned AudioClip::Buffer() const {
    uint64_t context = audio::Context();
    if (!context || m_sampleCount == 0) return 0;
    // The name is reused while the same context lives. After a restart the samples are fetched and
    // uploaded anew.
    if (m_buffer && m_bufferContext == context) return m_buffer;
    const std::vector<int16_t>& samples = Samples();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes: one second at 44100 samples is 88200.
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                 ALsizei(samples.size() * sizeof(int16_t)), sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("audio: could not load " + name + " into the device");
        alDeleteBuffers(1, &buffer);
        // The cached name is left as it was and the samples are kept, so the next call tries
        // again.
        return 0;
    }
    m_buffer = buffer;
    m_bufferContext = context;
    if (m_render) {
        // The device keeps its own copy; ours would only double the memory. The score can
        // render them again should anyone ask.
        std::vector<int16_t>().swap(m_samples);
        // The taken flag stays set, which sends the next Samples call to the score. Clips built
        // from ready samples have no score and therefore keep theirs.
        m_haveSamples = false;
    }
    return m_buffer;
}

}  // namespace engine
