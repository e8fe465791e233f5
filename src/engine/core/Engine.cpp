#include "engine/core/Engine.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/EngineComponents.h"
#include "engine/core/FramePacer.h"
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

#include <algorithm>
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

void EngineHost::Step(double dt) { Step(dt, m_options.drawFrames); }

void EngineHost::Step(double dt, bool draw) {
    Step(dt, draw ? Drawing::Now : Drawing::None);
}

void EngineHost::Step(double dt, Drawing drawing) {
    double frameStart = NowMs();
    double physicsMs = 0.0;  // inside Bullet
    double drawMs = 0.0;
    double hiddenMs = 0.0;  // of those two, the time they ran side by side
    World& world = World::Get();
    TimeState& time = TimeState::Get();
    // The last frame's picture, when it was left to this frame: drawn beside the first
    // physics step, or on its own when there is none or a scene is about to be swapped out.
    const auto drawOwed = [&] {
        if (!m_frameOwed) return 0.0;
        m_frameOwed = false;
        const bool inPhysics = time.inPhysics;
        time.inPhysics = false;
        const double before = NowMs();
        Graphics::DrawFrame();
        const double took = NowMs() - before;
        drawMs += took;
        time.inPhysics = inPhysics;
        return took;
    };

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
        if (m_frameOwed) {
            double drew = 0.0;
            const double bullet = modules::PhysicsStep([&] { drew = drawOwed(); });
            physicsMs += bullet;
            hiddenMs += std::min(bullet, drew);
        } else {
            physicsMs += modules::PhysicsStep();
        }
        world.ResumeRoutines(detail::WaitKind::PhysicsStep);
        time.inPhysics = false;
    }
    if (steps == 5) m_physicsCarry = 0.0;
    drawOwed();
    // Heavy means a run of heavy steps (a collapse), not one slow step (a spawn, a busy
    // machine). Once heavy, a scene keeps drawing beside its physics: a stage at rest between
    // two shots would otherwise switch back and forth, and the turn of each switch draws two
    // frames or one frame after a whole step.
    constexpr int HeavyStepsRunning = 10;
    if (steps > 0) {
        const bool heavy = physicsMs / steps >= m_options.drawBesidePhysicsMs;
        m_heavySteps = heavy ? m_heavySteps + steps : 0;
        if (m_heavySteps >= HeavyStepsRunning || m_options.drawBesidePhysicsMs <= 0.0)
            m_physicsHeavy = true;
    }

    world.RunPendingStarts();
    world.CallFrame();
    world.ResumeRoutines(detail::WaitKind::Frame);
    world.RunInvokes();
    modules::MotionFrame(time.deltaTime, time.unscaledDeltaTime);
    world.CallLateFrame();
    modules::UiLateFrame();
    modules::AudioFrame();

    if (drawing == Drawing::Later && !m_drawRequested) {
        m_frameOwed = true;
    } else if (drawing != Drawing::None || m_drawRequested) {
        double before = NowMs();
        Graphics::DrawFrame();
        drawMs += NowMs() - before;
        m_drawRequested = false;
    }
    world.ResumeRoutines(detail::WaitKind::EndOfFrame);
    world.ProcessDestroys();
    if (world.SceneSwapDue()) {
        drawOwed();
        m_physicsHeavy = false;
        m_heavySteps = 0;
    }
    world.ProcessSceneLoads();
    Prefs::SaveAtFrameEnd();

    m_timing.totalMs = NowMs() - frameStart;
    m_timing.physicsMs = physicsMs;
    m_timing.drawMs = drawMs;
    m_timing.ownMs = m_timing.totalMs - physicsMs - drawMs + hiddenMs;
}

void EngineHost::Draw() { Graphics::DrawFrame(); }

namespace {
/// Holds the game still while the window cannot be seen, as a phone holds an app that went to
/// the background: nothing runs or draws, sounds wait, and real time stands still for the game.
void SitOutOfSight() {
    constexpr double Poll = 0.25;  ///< Seconds between looks, should an event go unnoticed.
    const double hiddenAt = WallSeconds();
    Audio::SetSuspended(true);
    while (!Application::QuitRequested() && !Graphics::WindowShown()) {
        Graphics::WaitForEvents(Poll);
        if (!Graphics::PumpEvents()) Application::Quit();
    }
    Audio::SetSuspended(false);
    if (auto* clock = dynamic_cast<SystemClock*>(&Time::GetClock()))
        clock->Skip(WallSeconds() - hiddenAt);
}
}  // namespace

int EngineHost::StepDueFrames(FramePacer& pacer, double wallSeconds) {
    // Whole frames of game time, as many as the wall clock owes; only the last one draws. The
    // input gathered before reaches the first of them. The software renderer draws on the
    // calling thread's time, so while the simulation is heavy (a collapsing stack) the
    // picture of the last frame is drawn in the next turn, beside that turn's first physics
    // step, and a turn costs the longer of the two rather than both. What that frame's
    // OnPhysicsStep moved is then a step ahead in the picture, so light simulations keep
    // drawing each frame at its end.
    const int steps = pacer.StepsDue(wallSeconds);
    for (int i = 0; i < steps && !QuitRequested(); ++i) {
        Drawing drawing = Drawing::None;
        if (m_options.drawFrames && i + 1 == steps)
            drawing = m_physicsHeavy ? Drawing::Later : Drawing::Now;
        Step(FramePacer::Step, drawing);
    }
    return steps;
}

int EngineHost::Run() {
    FramePacer pacer;
    pacer.Restart(WallSeconds());
    while (!QuitRequested()) {
        if (!Graphics::PumpEvents()) break;
        if (!Graphics::WindowShown()) {
            SitOutOfSight();
            pacer.Restart(WallSeconds());
            continue;
        }
        if (!m_options.paced) {
            Step(FramePacer::Step, true);
            continue;
        }
        if (StepDueFrames(pacer, WallSeconds()) == 0) {
            std::this_thread::sleep_for(
                std::chrono::duration<double>(pacer.SecondsToNextStep(WallSeconds())));
        }
    }
    Prefs::Save();
    return 0;
}

}  // namespace engine
