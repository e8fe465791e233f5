#pragma once
// Renders clips' samples from their scores: on the thread that first needs them, or ahead of
// time on background threads once a device is open, so that loading a scene does not wait for
// its music. Internal to the audio module.

#include "engine/audio/Synth.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::audio {

/// One clip's rendering, shared by the clip and the background threads.
struct ClipRender {
    enum class State { Waiting, Rendering, Done };

    explicit ClipRender(std::shared_ptr<const synth::Score> from) : score(std::move(from)) {}

    const std::shared_ptr<const synth::Score> score;
    std::mutex mutex;
    std::condition_variable finished;
    State state = State::Waiting;
    std::vector<int16_t> samples;  ///< Filled when Done, until taken.
};

/// Queues a render for the background threads; `first` puts it ahead of the others.
void RenderAhead(const std::shared_ptr<ClipRender>& render, bool first = false);
/// The rendered samples: rendered here when no thread has begun, else waited for. Taking them
/// leaves the render done and empty.
std::vector<int16_t> TakeSamples(ClipRender& render);
/// Rendered: taking the samples neither renders nor waits.
bool IsDone(ClipRender& render);

}  // namespace engine::audio
