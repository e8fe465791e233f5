#include "engine/core/Engine.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/EngineComponents.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Modules.h"
#include "engine/core/TimeState.h"
#include "engine/input/InputState.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace engine {

namespace Application {
void ResetQuit();
}

namespace {
EngineHost* g_current = nullptr;

struct MainThreadQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> calls;
};
MainThreadQueue& Posted() {
    static MainThreadQueue queue;
    return queue;
}

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void PostToMainThread(std::function<void()> call) {
    std::lock_guard lock(Posted().mutex);
    Posted().calls.push_back(std::move(call));
}

EngineHost* EngineHost::Current() { return g_current; }

EngineHost::EngineHost(EngineOptions options) : m_options(std::move(options)) {
    if (g_current) throw std::logic_error("only one engine host may run at a time");
    g_current = this;
    try {
        TimeState& time = TimeState::Get();
        time = TimeState{};
        time.clock = m_options.clock ? m_options.clock : std::make_shared<SystemClock>();
        uint64_t seed = m_options.seed;
        if (seed == 0) seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        Random::Seed(seed);
        Application::ResetQuit();
        Application::RestoreDefaults();
        if (!m_options.dataDir.empty()) Files::SetDataDir(m_options.dataDir);
        Prefs::Load();

        RegisterEngineComponents();
        modules::RegisterRenderAssets();
        modules::RegisterAudioAssets();
        modules::RegisterMotionAssets();
        modules::RegisterAiAssets();
        if (m_options.audio) Audio::Start();

        GraphicsOptions graphics;
        graphics.headless = m_options.headless;
        graphics.windowWidth = m_options.windowWidth;
        graphics.windowHeight = m_options.windowHeight;
        Graphics::Start(graphics);

        SceneRegistry::Scan();
        std::string start = m_options.startScene;
        if (start.empty()) {
            // Without the list the first scene would be whichever sorts first, a developer's.
            if (!SceneRegistry::HasBuildFile())
                throw std::runtime_error("build.yaml is missing from " + Assets::Root() +
                                         ": it names the scene to start with");
            if (SceneRegistry::BuildList().empty()) throw std::runtime_error("the build lists no scene");
            start = SceneRegistry::BuildList().front();
        }
        if (!SceneRegistry::Find(start)) throw std::runtime_error("no scene named \"" + start + "\"");
        World::Get().LoadSceneNow(start);
    } catch (...) {
        World::Get().UnloadEverything();
        g_current = nullptr;
        throw;
    }
}

EngineHost::~EngineHost() {
    Prefs::Save();
    World::Get().UnloadEverything();
    Audio::Stop();
    Graphics::Stop();
    g_current = nullptr;
}

bool EngineHost::QuitRequested() const { return Application::QuitRequested(); }

void EngineHost::Step(double dt) {
    double frameStart = NowMs();
    double physicsMs = 0.0;
    double drawMs = 0.0;
    World& world = World::Get();
    TimeState& time = TimeState::Get();

    if (auto* virtualClock = dynamic_cast<VirtualClock*>(time.clock.get())) virtualClock->Advance(dt);
    time.frameCount += 1;
    time.unscaledDeltaTime = static_cast<float>(std::min<double>(dt, Time::MaxFrameTime));
    time.deltaTime = time.unscaledDeltaTime * time.timeScale;
    time.gameTime += time.deltaTime;

    InputState::Get().BeginFrame();
    {
        std::vector<std::function<void()>> calls;
        {
            std::lock_guard lock(Posted().mutex);
            calls.swap(Posted().calls);
        }
        for (auto& call : calls) Guarded(nullptr, "platform answer", call);
    }
    world.RunPendingStarts();
    modules::UiFrame();
    modules::GesturesFrame();

    m_physicsCarry += time.deltaTime;
    int steps = 0;
    while (m_physicsCarry >= Time::PhysicsStep - 1e-6 && steps < 5) {
        m_physicsCarry -= Time::PhysicsStep;
        ++steps;
        world.RunPendingStarts();
        time.inPhysics = true;
        world.CallPhysicsStep();
        // What OnPhysicsStep made starts before the step's overlap and contact callbacks.
        world.RunPendingStarts();
        physicsMs += modules::PhysicsStep();
        world.ResumeRoutines(detail::WaitKind::PhysicsStep);
        time.inPhysics = false;
    }
    if (steps == 5) m_physicsCarry = 0.0;

    world.RunPendingStarts();
    world.CallFrame();
    world.ResumeRoutines(detail::WaitKind::Frame);
    world.RunInvokes();
    modules::MotionFrame(time.deltaTime, time.unscaledDeltaTime);
    world.CallLateFrame();
    modules::UiLateFrame();
    modules::AudioFrame();

    if (m_options.drawFrames || m_drawRequested) {
        double before = NowMs();
        Graphics::DrawFrame();
        drawMs = NowMs() - before;
        m_drawRequested = false;
    }
    world.ResumeRoutines(detail::WaitKind::EndOfFrame);
    world.ProcessDestroys();
    world.ProcessSceneLoads();
    Prefs::SaveAtFrameEnd();

    m_timing.totalMs = NowMs() - frameStart;
    m_timing.physicsMs = physicsMs;
    m_timing.drawMs = drawMs;
    m_timing.ownMs = m_timing.totalMs - physicsMs - drawMs;
}

void EngineHost::Draw() { Graphics::DrawFrame(); }

int EngineHost::Run() {
    using Clock = std::chrono::steady_clock;
    constexpr double frame = 1.0 / 60.0;
    auto last = Clock::now();
    while (!QuitRequested()) {
        if (!Graphics::PumpEvents()) break;
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // Frames are paced at 60 a second whatever the monitor: some forces are added per frame.
        Step(m_options.paced ? frame : dt);
        if (m_options.paced) {
            auto next = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frame));
            std::this_thread::sleep_until(next);
            last = next;
        }
    }
    Prefs::Save();
    return 0;
}

}  // namespace engine
