/*
 * Simulates one emitter's particles on the CPU, from spawning in a shape through ageing and moving
 * to removal at the end of their life. Play opens a cycle, and OnFrame advances what is alive
 * before turning elapsed time into new particles; both spawn through Emit, which holds the cap on
 * the total. Positions and velocities are kept in world space or in the object's own space as
 * worldSpace says, so a reader of Live has to apply the same flag.
 */
#include "engine/render/Particles.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
    fields.Add("playOnStart", &ParticleSystem::playOnStart)
        .Add("loop", &ParticleSystem::loop)
        .Add("duration", &ParticleSystem::duration)
        .Add("rate", &ParticleSystem::rate)
        .Add("burst", &ParticleSystem::burst)
        .Add("maxParticles", &ParticleSystem::maxParticles)
        .Add("lifetime", &ParticleSystem::lifetime)
        .Add("lifetimeRandom", &ParticleSystem::lifetimeRandom)
        .Add("speed", &ParticleSystem::speed)
        .Add("speedRandom", &ParticleSystem::speedRandom)
        .Add("size", &ParticleSystem::size)
        .Add("sizeEnd", &ParticleSystem::sizeEnd)
        .Add("color", &ParticleSystem::color)
        .Add("colorEnd", &ParticleSystem::colorEnd)
        .Add("gravity", &ParticleSystem::gravity)
        .Add("shape", &ParticleSystem::shape)
        .Add("shapeRadius", &ParticleSystem::shapeRadius)
        .Add("coneAngle", &ParticleSystem::coneAngle)
        .Add("boxSize", &ParticleSystem::boxSize)
        .Add("worldSpace", &ParticleSystem::worldSpace)
        .Add("additive", &ParticleSystem::additive)
        .Add("unscaledTime", &ParticleSystem::unscaledTime)
        .Add("sprite", &ParticleSystem::sprite);
}

namespace {
// A uniform height z with a uniform angle covers the sphere evenly, because slices of equal height
// have equal area. The max keeps rounding from handing sqrt a negative number.
Vec3 RandomDirection() {
    // Uniform on the sphere.
    float z = Random::Range(-1.f, 1.f);
    float angle = Random::Range(0.f, 2.f * math::Pi);
    float r = std::sqrt(std::max(1.f - z * z, 0.f));
    return {r * std::cos(angle), r * std::sin(angle), z};
}
}  // namespace

void ParticleSystem::OnStart() {
    if (playOnStart) Play();
}

void ParticleSystem::Play() {
    m_playing = true;
    m_cycleTime = 0.f;
    m_emitCarry = 0.f;
    if (burst > 0) Emit(burst);
}

// Without `clear`, live particles fly on to their end, since OnFrame moves them before it looks at
// m_playing.
void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    if (clear) m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    const SceneObject& object = Object();
    const Quat rotation = worldSpace ? object.Rotation() : Quat{1.f, 0.f, 0.f, 0.f};
    const Vec3 origin = worldSpace ? object.Position() : Vec3{0.f};
    for (int i = 0; i < count && int(m_particles.size()) < maxParticles; ++i) {
        Vec3 offset{0.f};
        Vec3 direction{0.f, 1.f, 0.f};
        switch (shape) {
            case EmitShape::Point:
                direction = RandomDirection();
                break;
            case EmitShape::Sphere:
                direction = RandomDirection();
                // Volume grows with the cube of the radius, so the cube root fills the ball
                // evenly: 0.125 lands at half of shapeRadius.
                offset = direction * (shapeRadius * std::cbrt(Random::Value()));
                break;
            case EmitShape::Cone: {
                // Directions within `coneAngle` of the up axis, starting on a disc of
                // `shapeRadius`.
                float spread = std::tan(coneAngle * math::Deg2Rad);
                float angle = Random::Range(0.f, 2.f * math::Pi);
                float r = std::sqrt(Random::Value());
                Vec2 ring{std::cos(angle) * r, std::sin(angle) * r};
                offset = Vec3{ring.x, 0.f, ring.y} * shapeRadius;
                // The point on the disc also sets the tilt: the centre goes straight up, the rim
                // leans by the full coneAngle. At 45 degrees a rim point gives (1, 1, 0) before
                // normalizing.
                direction = glm::normalize(Vec3{ring.x * spread, 1.f, ring.y * spread});
                break;
            }
            case EmitShape::Box:
                offset = Vec3{Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f),
                              Random::Range(-0.5f, 0.5f)} *
                         boxSize;
                direction = {0.f, 1.f, 0.f};
                break;
        }
        float particleSpeed = speed + Random::Range(0.f, speedRandom);
        Particle particle;
        particle.position = origin + rotation * offset;
        particle.velocity = rotation * direction * particleSpeed;
        particle.age = 0.f;
        particle.life = lifetime + Random::Range(0.f, lifetimeRandom);
        m_particles.push_back(particle);
    }
}

void ParticleSystem::OnFrame() {
    const float dt = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (dt <= 0.f) return;
    for (Particle& particle : m_particles) {
        particle.age += dt;
        particle.velocity += gravity * dt;
        particle.position += particle.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.life; });
    if (!m_playing) return;
    m_cycleTime += dt;
    if (m_cycleTime >= duration) {
        if (!loop) {
            m_playing = false;
            return;
        }
        // Keeps the overshoot so cycles don't drift: 1.02 s into a 1 s cycle carries on at 0.02.
        // The floor avoids fmod by zero, which gives NaN.
        m_cycleTime = std::fmod(m_cycleTime, std::max(duration, 1e-3f));
        if (burst > 0) Emit(burst);
    }
    // The fraction waits for later frames: rate 10 at 0.016 s adds 0.16 a frame, so the seventh
    // reaches 1.12, emits one and keeps 0.12. Whole particles refused by the cap are not carried
    // over.
    m_emitCarry += rate * dt;
    int count = int(m_emitCarry);
    m_emitCarry -= float(count);
    if (count > 0) Emit(count);
}

}  // namespace engine
