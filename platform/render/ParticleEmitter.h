// A small CPU particle system: bursts and a steady rate, lifetime, speed in a cone, gravity,
// size and colour over life, a loop flag and a drawing layer. Particles live in a buffer sized
// once (maxParticles), so a playing effect allocates nothing.
//
// It simulates in update on game time (frozen at time scale 0) and starts playing each time
// it becomes active when playOnEnable is set (pooled effects restart on activation).
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/render/Drawable.h"
#include "platform/render/SpriteAtlas.h"

#include <cstdint>
#include <vector>

namespace platform {

class ParticleEmitter : public Behaviour, public Drawable {
  public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        float spin = 0.0f;
        float angle = 0.0f;
        /// cos and sin of `turnedBy` degrees: drawing works them out again only when the angle
        /// changed (most effects do not spin).
        float turnCos = 1.0f;
        float turnSin = 0.0f;
        float turnedBy = 0.0f;
    };

    // Emission.
    int maxParticles = 100;
    /// Particles emitted at once when the effect starts (and at each loop).
    int burstCount = 10;
    /// Particles per second while playing.
    float rate = 0.0f;
    /// Seconds one cycle lasts; with loop the effect starts over after it.
    float duration = 1.0f;
    bool loop = false;
    bool playOnEnable = true;
    /// Particles stay where they were emitted when the emitter moves; false carries them along.
    bool worldSpace = true;

    // Each particle.
    float lifetimeMin = 0.5f;
    float lifetimeMax = 1.0f;
    float speedMin = 1.0f;
    float speedMax = 3.0f;
    /// Direction of emission in degrees (0 is +x, 90 is up) and the spread of the cone around it.
    float direction = 90.0f;
    float spread = 360.0f;
    /// Units per second squared, downwards when negative.
    float gravity = 0.0f;
    /// Slows particles: the fraction of speed lost per second (0..1).
    float drag = 0.0f;
    /// Radius of the disc around the emitter where particles appear.
    float emitRadius = 0.0f;
    /// World size (diameter) at birth and at death.
    float sizeStart = 0.3f;
    float sizeEnd = 0.0f;
    /// Scales a particle's size by a random factor in [sizeJitter, 1].
    float sizeJitter = 1.0f;
    Color colorStart = Color::white();
    Color colorEnd = Color::white().withAlpha(0.0f);
    /// Degrees per second of turning, drawn from +-spinMax.
    float spinMax = 0.0f;
    const Sprite* sprite = nullptr; // nullptr: the soft dot "fx/dot"

    void play();
    /// Stops emitting; live particles finish their lives.
    void stop();
    /// Stops and removes every particle.
    void clear();
    bool isPlaying() const { return m_playing; }
    /// Playing, or particles still alive.
    bool isAlive() const { return m_playing || m_count > 0; }
    int particleCount() const { return m_count; }
    const Particle& particle(int i) const { return m_particles[static_cast<std::size_t>(i)]; }
    /// Emits `count` particles now.
    void emit(int count);
    /// Advances the effect by `dt` seconds (update does this with the frame's game time).
    void simulate(float dt);

    /// Sizes the particle buffer as soon as a template clone is complete, so that an emitter a
    /// pool built ahead allocates nothing when play first switches it on.
    void built() override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    float sortDepth() const override;
    void draw(DrawContext& context) override;

  private:
    float random01();
    void ensureBuffer();

    std::vector<Particle> m_particles;
    int m_count = 0;
    bool m_playing = false;
    float m_cycleTime = 0.0f;
    float m_emitDebt = 0.0f;
    std::uint32_t m_rng = 0x9e3779b9u;
};

} // namespace platform
