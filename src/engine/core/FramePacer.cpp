#include "engine/core/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FramePacer::Restart(double wallSeconds) {
    m_owedFrom = wallSeconds;
    m_started = true;
}

int FramePacer::StepsDue(double wallSeconds) {
    if (!m_started) Restart(wallSeconds);
    const double owed = wallSeconds - m_owedFrom;
    // A hair's tolerance, so a loop woken exactly on time does not wait a whole step more.
    const int whole = int(std::floor(owed / Step + 1e-6));
    if (whole <= 0) return 0;
    if (whole > MaxStepsPerDraw) {
        // Behind by more than the cap: run the cap and let the rest go.
        m_owedFrom = wallSeconds;
        return MaxStepsPerDraw;
    }
    m_owedFrom += whole * Step;
    return whole;
}

double FramePacer::SecondsToNextStep(double wallSeconds) const {
    if (!m_started) return 0.0;
    return std::max(0.0, m_owedFrom + Step - wallSeconds);
}

}  // namespace engine
