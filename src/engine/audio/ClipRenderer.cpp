// Background rendering of clips: a couple of threads take queued renders, newest wishes first.

#include "engine/audio/ClipRenderer.h"

#include <malloc.h>

#include <algorithm>
#include <deque>
#include <thread>

namespace engine::audio {

namespace {

/// Two threads render a scene's dozen clips in a few hundred milliseconds while leaving the
/// software renderer its cores.
constexpr int RenderThreads = 2;

void RenderNow(std::unique_lock<std::mutex>& lock, ClipRender& render) {
    render.state = ClipRender::State::Rendering;
    lock.unlock();
    std::vector<int16_t> samples = synth::Render(*render.score);
    lock.lock();
    render.samples = std::move(samples);
    render.state = ClipRender::State::Done;
    render.finished.notify_all();
}

class Queue {
public:
    ~Queue() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads) thread.join();
    }

    void Add(const std::shared_ptr<ClipRender>& render, bool first) {
        {
            std::lock_guard lock(m_mutex);
            if (m_threads.empty()) {
                for (int i = 0; i < RenderThreads; ++i) m_threads.emplace_back([this] { Work(); });
            }
            if (first) {
                m_waiting.push_front(render);
            } else {
                m_waiting.push_back(render);
            }
        }
        m_wake.notify_one();
    }

private:
    void Work() {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
            if (m_stopping) return;
            // A clip dropped before its turn needs no samples.
            std::shared_ptr<ClipRender> render = m_waiting.front().lock();
            m_waiting.pop_front();
            if (!render) continue;
            lock.unlock();
            {
                std::unique_lock clipLock(render->mutex);
                if (render->state == ClipRender::State::Waiting) RenderNow(clipLock, *render);
            }
            lock.lock();
            // A music loop mixes in some ten MB of floats; hand them back once the queue is done
            // rather than leave them in this thread's heap.
            if (m_waiting.empty()) malloc_trim(0);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::weak_ptr<ClipRender>> m_waiting;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void RenderAhead(const std::shared_ptr<ClipRender>& render, bool first) {
    TheQueue().Add(render, first);
}

std::vector<int16_t> TakeSamples(ClipRender& render) {
    std::unique_lock lock(render.mutex);
    if (render.state == ClipRender::State::Waiting) RenderNow(lock, render);
    render.finished.wait(lock, [&] { return render.state == ClipRender::State::Done; });
    return std::move(render.samples);
}

bool IsDone(ClipRender& render) {
    std::lock_guard lock(render.mutex);
    return render.state == ClipRender::State::Done;
}

}  // namespace engine::audio
