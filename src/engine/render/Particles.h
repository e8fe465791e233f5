#pragma once
// Particles: camera-facing quads from one emitter, simulated on the CPU.

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace engine {

enum class EmitShape { Point, Sphere, Cone, Box };

class ParticleSystem final : public Component {
public:
    bool playOnStart = true;
    bool loop = true;
    float duration = 1.f;        ///< Seconds of one emission cycle.
    float rate = 10.f;           ///< Particles a second.
    int burst = 0;               ///< Emitted at once on Play.
    int maxParticles = 200;
    float lifetime = 1.f;
    float lifetimeRandom = 0.f;  ///< Up to this many seconds more.
    float speed = 2.f;
    float speedRandom = 0.f;
    float size = 0.2f;           ///< World units at birth.
    float sizeEnd = 0.f;         ///< World units at death.
    Color color = Color::White;
    Color colorEnd = Color::Clear;
    Vec3 gravity{0.f};           ///< Units a second squared.
    EmitShape shape = EmitShape::Sphere;
    float shapeRadius = 0.2f;
    float coneAngle = 25.f;      ///< Degrees around the object's up axis.
    Vec3 boxSize{1.f};
    bool worldSpace = true;
    bool additive = false;
    bool unscaledTime = false;
    std::shared_ptr<Sprite> sprite;  ///< Round soft dot when none.

    static void Describe(Fields<ParticleSystem>& fields);

    void Play();
    void Stop(bool clear = false);
    void Emit(int count);
    bool IsPlaying() const { return m_playing; }
    int AliveCount() const { return static_cast<int>(m_particles.size()); }

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float life;
    };
    const std::vector<Particle>& Live() const { return m_particles; }

private:
    void OnStart() override;
    void OnFrame() override;

    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_cycleTime = 0.f;
    float m_emitCarry = 0.f;
};

}  // namespace engine
