/*
 * Maps a progress value to an eased one, one formula for each curve. Evaluate handles the two ends
 * itself and then picks the curve; only the bounce needs a helper, since it is pieced together
 * from several parabolas. Nothing is stored between calls, so the result depends on the arguments
 * alone.
 */
#include "engine/motion/Tween.h"

#include <cmath>

namespace engine {
namespace {

constexpr float BackOvershoot = 1.70158f;  ///< How far Back eases swing past the ends.
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 2.f * math::Pi / 3.f;  ///< Radians of one wobble of OutElastic.

// Four parabolas that all reach 1 where they meet, which holds because n equals d * d. At t = 2 /
// d, for example, the second piece gives n * (0.5 / d)^2 + 0.75 = 0.25 + 0.75 = 1. Changing n or d
// alone would make the curve jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

// Inputs outside 0..1 are held at the ends, but results between them may leave that range: InBack
// at 0.5 gives about -0.088.
float Evaluate(Ease ease, float t) {
    if (t <= 0.f) return 0.f;
    // Makes every curve land exactly on 1; the OutElastic formula alone would end near 1.0005.
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
        case Ease::InBack:
            return (BackOvershoot + 1.f) * t * t * t - BackOvershoot * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + (BackOvershoot + 1.f) * u * u * u + BackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = BackInOutOvershoot;
            if (t < 0.5f) return (std::pow(2.f * t, 2.f) * ((c + 1.f) * 2.f * t - c)) / 2.f;
            return (std::pow(2.f * t - 2.f, 2.f) * ((c + 1.f) * (t * 2.f - 2.f) + c) + 2.f) / 2.f;
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::OutElastic:
            return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * ElasticPeriod) + 1.f;
        case Ease::InSine:
            return 1.f - std::cos(t * math::Pi / 2.f);
        case Ease::OutSine:
            return std::sin(t * math::Pi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(math::Pi * t) - 1.f) / 2.f;
        case Ease::InOutCirc:
            if (t < 0.5f) return (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f;
            return (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
    }
    return t;
}

}  // namespace engine
