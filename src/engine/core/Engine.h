#pragma once
// The engine as a program drives it: start-up, one frame, the run loop. Games never touch this.
//
// One frame: input; answers posted from other threads; UI events; physics steps of exactly
// 0.02 s (OnPhysicsStep, simulation, overlap and contact callbacks); OnFrame; routines, delayed
// calls and tweens; OnLateFrame; drawing and OnAfterRender; end-of-frame routines; destruction;
// scene load; saving preferences. In Run the drawing of a frame waits for the next one, where it
// runs beside the physics step (see StepDueFrames).

#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class FramePacer;

struct EngineOptions {
    bool headless = false;       ///< No window; frames are drawn only when someone looks.
    bool drawFrames = true;      ///< Headless runs set this off and draw on demand.
    bool audio = true;
    int windowWidth = 0;
    int windowHeight = 0;
    uint64_t seed = 0;           ///< 0 picks one from the clock.
    std::string dataDir;         ///< Empty: $XDG_DATA_HOME/pocket-arcade.
    std::string startScene;      ///< Empty: the first of the build list.
    std::shared_ptr<Clock> clock;  ///< None: the machine's clock.
    bool paced = true;           ///< Run keeps game time with the wall clock; off, it steps flat out.
    /// Bullet's milliseconds a step from which, ten steps running, Run draws each frame beside
    /// the next physics step, until the scene is swapped (0: always).
    double drawBesidePhysicsMs = 4.0;
};

/// Where a frame's time went, for bench.
struct FrameTiming {
    double totalMs = 0.0;
    double physicsMs = 0.0;  ///< Inside Bullet.
    double drawMs = 0.0;     ///< Issuing GL and finishing the frame.
    double ownMs = 0.0;      ///< Everything else: our code.
};

class EngineHost {
public:
    /// Sets up every module, loads assets' registries and opens the start scene. Throws
    /// std::runtime_error with a clear message on a fatal start-up fault (no GL, unknown scene).
    explicit EngineHost(EngineOptions options);
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    /// Runs frames until the app quits or the window closes. Returns the exit code. Game time
    /// keeps with the wall clock in whole frames of FramePacer::Step, however long drawing
    /// takes: as many frames as are owed, then one draw. While the window is out of sight
    /// nothing runs or draws, and the game goes on where it was on return.
    int Run();
    /// One frame of `dt` real seconds (the virtual clock moves by it when it is virtual).
    void Step(double dt);
    /// One frame, drawn or not.
    void Step(double dt, bool draw);
    /// How a frame is drawn: not at all, at its end, or in the next frame, beside that
    /// frame's first physics step (what Run does while the simulation is heavy: see
    /// StepDueFrames).
    enum class Drawing { None, Now, Later };
    void Step(double dt, Drawing drawing);
    /// One turn of Run's loop at wall time `wallSeconds`: the frames that `pacer` says are
    /// owed, the last of them drawn; while the simulation is heavy, it is left to be drawn in
    /// the next turn, beside that turn's first physics step. Returns how many ran.
    int StepDueFrames(FramePacer& pacer, double wallSeconds);
    /// Draws the current frame now (headless runs draw only on demand).
    void Draw();
    bool QuitRequested() const;
    const FrameTiming& LastTiming() const { return m_timing; }
    const EngineOptions& Options() const { return m_options; }

    /// The running host, for modules that need it.
    static EngineHost* Current();

    /// Asks the next Step to draw, for headless runs.
    void RequestDraw() { m_drawRequested = true; }

private:
    EngineOptions m_options;
    FrameTiming m_timing;
    double m_physicsCarry = 0.0;
    bool m_drawRequested = false;
    bool m_frameOwed = false;     ///< The last frame is still to be drawn (Drawing::Later).
    bool m_physicsHeavy = false;  ///< The scene's Bullet steps took long enough to draw beside.
    int m_heavySteps = 0;         ///< Heavy steps running.
};

/// Hands a call from any thread to the main thread's next frame.
void PostToMainThread(std::function<void()> call);

}  // namespace engine
