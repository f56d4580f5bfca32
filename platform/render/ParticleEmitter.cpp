/*
 * Steps an effect's particles on the CPU and draws them as turned, textured quads. update hands
 * the frame's time to simulate, which first emits what the rate and the loop call for, then ages,
 * moves and compacts the particles; draw reads the result. Live particles fill the first m_count
 * slots of m_particles, so emit appends at m_count and clear only has to zero it.
 */
#include "platform/render/ParticleEmitter.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/WorldMatrix.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
std::uint32_t g_seedCounter = 1;
}

float ParticleEmitter::random01() {
    // Its own small generator: effects must not change the game's seeded random sequence.
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    // The top 24 bits fit a float exactly, so the result stays in [0, 1) and never rounds up to 1.
    return static_cast<float>(m_rng >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::ensureBuffer() {
    const auto wanted = static_cast<std::size_t>(std::max(1, maxParticles));
    if (m_particles.size() != wanted) {
        m_particles.resize(wanted);
        // Shrinking cuts off the particles past the new end, so the live count must follow.
        m_count = std::min(m_count, static_cast<int>(wanted));
    }
}

void ParticleEmitter::built() {
    ensureBuffer();
}

void ParticleEmitter::awake() {
    // Multiplying by an odd constant turns different counter values into different seeds, so
    // emitters do not all play the same sequence.
    m_rng = 0x9e3779b9u ^ (g_seedCounter++ * 0x85ebca6bu);
    ensureBuffer();
}

void ParticleEmitter::onEnable() {
    Drawable::add(*this);
    if (playOnEnable)
        play();
}

void ParticleEmitter::onDisable() {
    Drawable::remove(*this);
    clear();
}

void ParticleEmitter::play() {
    ensureBuffer();
    m_playing = true;
    m_cycleTime = 0.0f;
    m_emitDebt = 0.0f;
    emit(burstCount);
}

void ParticleEmitter::stop() {
    m_playing = false;
}

void ParticleEmitter::clear() {
    m_playing = false;
    m_count = 0;
}

void ParticleEmitter::emit(int count) {
    ensureBuffer();
    const WorldMatrix m = WorldMatrix::of(object());
    const Vec2 origin = worldSpace ? m.apply({0, 0}) : Vec2{};
    // A turned emitter sends its cone the other way.
    const float base = m.mirrored() ? 180.0f - direction : direction;
    // Once the buffer is full, the rest of the request is dropped.
    for (int i = 0; i < count && m_count < static_cast<int>(m_particles.size()); ++i) {
        Particle& p = m_particles[static_cast<std::size_t>(m_count++)];
        const float a = (base + (random01() - 0.5f) * spread) * kDegToRad;
        const float speed = lerp(speedMin, speedMax, random01());
        // The square root spreads points evenly over the disc's area; a plain random radius would
        // crowd the centre.
        const float r = emitRadius * std::sqrt(random01());
        const float ra = random01() * 2.0f * kPi;
        p.position = origin + Vec2{std::cos(ra) * r, std::sin(ra) * r};
        p.velocity = Vec2{std::cos(a), std::sin(a)} * speed;
        p.age = 0.0f;
        // The floor keeps draw from dividing by a zero lifetime.
        p.lifetime = std::max(0.01f, lerp(lifetimeMin, lifetimeMax, random01()));
        p.size = lerp(sizeJitter, 1.0f, random01());
        p.spin = (random01() * 2.0f - 1.0f) * spinMax;
        p.angle = random01() * 360.0f;
        p.turnCos = 1.0f;
        p.turnSin = 0.0f;
        p.turnedBy = 0.0f;
    }
}

void ParticleEmitter::simulate(float dt) {
    if (dt <= 0.0f)
        return;
    if (m_playing) {
        m_cycleTime += dt;
        if (rate > 0.0f) {
            m_emitDebt += rate * dt;
            // The fraction carries over: at rate 10 and steps of 0.016 s the debt grows by 0.16,
            // so the seventh step reaches 1.12, emits one particle and keeps 0.12.
            const int whole = static_cast<int>(m_emitDebt);
            m_emitDebt -= static_cast<float>(whole);
            emit(whole);
        }
        if (m_cycleTime >= duration) {
            if (loop) {
                m_cycleTime -= duration;
                emit(burstCount);
            } else {
                m_playing = false;
            }
        }
    }
    // Clamped so that a large drag or a long step stops a particle instead of reversing it; drag
    // 0.5 over 0.02 s keeps 0.99.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    int live = 0;
    for (int i = 0; i < m_count; ++i) {
        Particle p = m_particles[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime)
            continue;
        p.velocity.y += gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        // live never passes i, so survivors slide down over dead slots without overwriting unread
        // ones, and keep their order.
        m_particles[static_cast<std::size_t>(live++)] = p;
    }
    m_count = live;
}

void ParticleEmitter::update() {
    simulate(Time::deltaTime);
}

float ParticleEmitter::sortDepth() const {
    return transform().position().z;
}

void ParticleEmitter::draw(DrawContext& ctx) {
    if (m_count == 0)
        return;
    const Sprite* s = sprite ? sprite : SpriteAtlas::find("fx/dot");
    SDL_Texture* texture = ctx.page(s->page, false);
    if (!texture)
        return;
    // World-space positions were resolved in emit; local ones take the emitter's current transform
    // here, which carries them along.
    const WorldMatrix m = worldSpace ? WorldMatrix{} : WorldMatrix::of(object());
    const Vec2 uv[4] = {{s->u0, s->v1}, {s->u1, s->v1}, {s->u1, s->v0}, {s->u0, s->v0}};
    ctx.batch.setTexture(texture);
    for (int i = 0; i < m_count; ++i) {
        Particle& p = m_particles[static_cast<std::size_t>(i)];
        const float t = p.age / p.lifetime;
        const float half = lerp(sizeStart, sizeEnd, t) * p.size * 0.5f;
        if (half <= 0.0f)
            continue;
        const Vec2 c = ctx.toScreen(m.apply(p.position));
        // Only the centre goes through the matrix, so the emitter's scale does not change a
        // particle's size.
        const float r = half * ctx.pixelsPerUnit;
        if (p.turnedBy != p.angle) {
            p.turnCos = std::cos(p.angle * kDegToRad);
            p.turnSin = std::sin(p.angle * kDegToRad);
            p.turnedBy = p.angle;
        }
        const float ca = p.turnCos * r;
        const float sa = p.turnSin * r;
        const Vec2 ax{ca, sa};
        const Vec2 ay{-sa, ca};
        const Vec2 q[4] = {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
        ctx.batch.quad(q, uv, Color::lerp(colorStart, colorEnd, t));
    }
}

} // namespace platform
