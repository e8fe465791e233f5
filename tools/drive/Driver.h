#pragma once
// Runs the app with no display on a virtual clock and plays it as a finger and a keyboard
// would. The `drive` program reads these commands from standard input; tests call Run.

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Math.h"

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace pa::drive {

struct Result {
    bool ok = true;
    std::string output;  ///< What the command prints (texts, buttons, tree...).
    std::string error;   ///< Why it failed.
};

class Driver {
public:
    /// Starts the app headless, or with `window` in a real window that keeps game time with
    /// the wall clock as the app does (for measuring what a player sees). Throws
    /// std::runtime_error on a fatal start-up fault.
    explicit Driver(const app::Options& options, bool window = false);
    ~Driver();

    /// The first error logged while the app started, empty when there was none. drive fails
    /// the run on it, as on an error logged by a command.
    const std::string& StartError() const { return m_startError; }

    /// Runs one command line; an error logged while it ran makes it fail.
    Result Run(const std::string& line);
    /// Runs several lines, stopping at the first failure.
    Result RunAll(const std::vector<std::string>& lines);

    /// Frames of 1/60 s. In a window they run as the app runs them, paced by the wall clock
    /// and drawn once a turn, so a few more may run than asked.
    void Frames(int count);
    /// In a window: the wall-clock second of every draw so far.
    std::vector<double>& DrawTimes() { return m_drawTimes; }
    void Seconds(double seconds);
    engine::EngineHost& Host() { return *m_host; }
    engine::VirtualClock& Clock() { return *m_clock; }
    /// Errors logged that the caller said to expect are not failures.
    void ExpectErrors(bool expect) { m_expectErrors = expect; }

    /// Where a target names a point: "X,Y" or the end of a shown object's path.
    std::optional<engine::Vec2> Locate(const std::string& target, std::string& why) const;
    std::vector<std::string> ShownTexts() const;
    std::vector<std::string> Pressables() const;
    std::string Tree(const std::string& path) const;

private:
    Result Execute(const std::vector<std::string>& words, const std::string& rest);
    void Tap(engine::Vec2 point);
    /// Waits while the widget at the point has just opened by itself and lets no press through.
    void WaitUntilItTakesPresses(engine::Vec2 point);
    void Monkey(double seconds);

    std::shared_ptr<engine::VirtualClock> m_clock;
    bool m_window = false;
    engine::FramePacer m_pacer;
    std::vector<double> m_drawTimes;
    std::unique_ptr<engine::EngineHost> m_host;
    std::optional<engine::Vec2> m_pressed;
    std::optional<std::mt19937> m_monkeyRandom;
    bool m_expectErrors = false;
    std::string m_startError;
};

/// The screen point of an object: the centre of its widget rectangle, or its projection by
/// the main camera. Nullopt when it has neither.
std::optional<engine::Vec2> ScreenPointOf(const engine::SceneObject& object);

}  // namespace pa::drive
