#pragma once
// Keeps game time with the wall clock while drawing runs at whatever rate the machine manages.
// The game advances in whole logic steps of a fixed length; each turn of the run loop asks how
// many steps the wall clock owes, runs them, and draws once.

namespace engine {

/// The machine's monotonic clock in seconds, which the pacer counts against.
double WallSeconds();

class FramePacer {
public:
    /// Logic step in seconds: frames of this length, so forces added per frame stay the same.
    static constexpr double Step = 1.0 / 60.0;
    /// Most steps run for one draw. A slower machine then plays slower rather than in leaps, and
    /// after a stall (a load, a debugger, a suspended laptop) the game goes on from where it was.
    static constexpr int MaxStepsPerDraw = 4;

    /// Starts counting from `wallSeconds`: nothing is owed yet.
    void Restart(double wallSeconds);
    /// The whole steps owed at `wallSeconds`, at most MaxStepsPerDraw; they count as run. What
    /// lies beyond the cap is dropped.
    int StepsDue(double wallSeconds);
    /// Seconds from `wallSeconds` until the next step falls due (0 when one is due now).
    double SecondsToNextStep(double wallSeconds) const;

private:
    double m_owedFrom = 0.0;  ///< Wall time up to which the steps run so far account.
    bool m_started = false;
};

}  // namespace engine
