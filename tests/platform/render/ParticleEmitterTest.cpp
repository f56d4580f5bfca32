/*
 * Checks an emitter's life cycle, its particles' motion and the vertices it queues, without
 * opening a display. Each test makes a runtime first, spawns an emitter through the shared helper,
 * then steps time or calls the emitter directly and reads its particles back. Activating the
 * object starts the burst, so settings that shape it must be in place before then.
 */
#include "platform/render/ParticleEmitter.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

// The callback is a plain function pointer, so the lambdas passed here cannot capture anything
// from their test.
ParticleEmitter& spawnEmitter(Vec3 at, void (*configure)(ParticleEmitter&)) {
    auto o = std::make_unique<SceneObject>("Effect");
    o->transform().setPosition(at);
    // Kept inactive until configured and spawned; the burst then uses the test's settings and is
    // already there when the helper returns.
    o->setActive(false);
    auto& e = o->addBehaviour<ParticleEmitter>();
    configure(e);
    SceneObject& placed = SceneObject::spawn(std::move(o));
    placed.setActive(true);
    return e;
}

} // namespace

TEST(ParticleEmitter, BurstLivesItsLifetimeThenTheEffectEnds) {
    TestRuntime rt;
    auto& e = spawnEmitter({3, 4, 0}, [](ParticleEmitter& e) {
        e.burstCount = 12;
        e.lifetimeMin = e.lifetimeMax = 0.5f;
        e.duration = 0.2f;
    });
    EXPECT_EQ(e.particleCount(), 12);
    EXPECT_TRUE(e.isPlaying());
    EXPECT_EQ(e.particle(0).position, (Vec2{3, 4})) << "born at the emitter";
    // 0.3 s is past the 0.2 s duration but short of the 0.5 s lifetime; the second step reaches
    // 0.6 s and outlives both.
    rt.stepSeconds(0.3f);
    EXPECT_FALSE(e.isPlaying()) << "a burst without loop stops after its duration";
    EXPECT_EQ(e.particleCount(), 12) << "live particles finish their lives";
    rt.stepSeconds(0.3f);
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_FALSE(e.isAlive());
}

TEST(ParticleEmitter, RateAndLoopKeepEmittingUntilStopped) {
    TestRuntime rt;
    auto& e = spawnEmitter({}, [](ParticleEmitter& e) {
        e.burstCount = 0;
        e.rate = 30.0f;
        e.loop = true;
        e.duration = 0.5f;
        // Longer than the whole test, so no particle dies and the count shows emission alone: 30 a
        // second for 2 s gives 60, across four 0.5 s durations.
        e.lifetimeMin = e.lifetimeMax = 10.0f;
        e.maxParticles = 500;
    });
    rt.stepSeconds(2.0f);
    EXPECT_NEAR(e.particleCount(), 60, 2);
    EXPECT_TRUE(e.isPlaying());
    e.stop();
    const int before = e.particleCount();
    rt.stepSeconds(0.5f);
    // Equal in both directions: nothing new is born after the stop, and the live particles are not
    // cleared by it.
    EXPECT_EQ(e.particleCount(), before);
}

TEST(ParticleEmitter, NeverHoldsMoreThanMaxParticles) {
    TestRuntime rt;
    auto& e = spawnEmitter({}, [](ParticleEmitter& e) {
        e.maxParticles = 20;
        e.burstCount = 50;
        e.lifetimeMin = e.lifetimeMax = 5.0f;
    });
    EXPECT_EQ(e.particleCount(), 20);
}

TEST(ParticleEmitter, GravityPullsParticlesDownAndTimeScaleZeroFreezesThem) {
    TestRuntime rt;
    auto& e = spawnEmitter({}, [](ParticleEmitter& e) {
        e.burstCount = 1;
        e.speedMin = e.speedMax = 0.0f;
        e.gravity = -10.0f;
        e.lifetimeMin = e.lifetimeMax = 5.0f;
    });
    // From rest at -10, one second of fall is about 5 units; the bound of -4 leaves room for the
    // error of stepping frame by frame.
    rt.stepSeconds(1.0f);
    const float y = e.particle(0).position.y;
    EXPECT_LT(y, -4.0f);
    // The time scale is static and outlasts this emitter, so it is put back to 1 at the end.
    Time::timeScale = 0.0f;
    rt.stepSeconds(1.0f);
    EXPECT_EQ(e.particle(0).position.y, y);
    Time::timeScale = 1.0f;
}

TEST(ParticleEmitter, ReactivationRestartsAndDeactivationClears) {
    TestRuntime rt;
    auto& e = spawnEmitter({}, [](ParticleEmitter& e) {
        e.burstCount = 5;
        e.lifetimeMin = e.lifetimeMax = 5.0f;
    });
    e.object().setActive(false);
    // Read without stepping a frame: clearing and the new burst both happen within the activation
    // calls.
    EXPECT_EQ(e.particleCount(), 0);
    e.object().setActive(true);
    EXPECT_EQ(e.particleCount(), 5);
    EXPECT_TRUE(e.isPlaying());
}

TEST(ParticleEmitter, TurnedEmitterSendsItsConeTheOtherWay) {
    TestRuntime rt;
    auto& e = spawnEmitter({}, [](ParticleEmitter& e) {
        e.burstCount = 1;
        e.direction = 0.0f; // +x
        e.spread = 0.0f;
        e.speedMin = e.speedMax = 2.0f;
    });
    EXPECT_GT(e.particle(0).velocity.x, 1.9f);
    // Removes the particle sent along +x, so that index 0 below is the one emitted after the turn.
    e.clear();
    e.transform().setEulerAngles({0, 180, 0});
    e.emit(1);
    EXPECT_LT(e.particle(0).velocity.x, -1.9f);
}

TEST(ParticleEmitter, ASpinningParticleIsDrawnAtItsAngleOfTheMomentAndAStillOneStaysPut) {
    TestRuntime rt;
    struct Case {
        float spinMax;
        const char* what;
    };
    for (const Case& c : {Case{180.0f, "spinning"}, Case{0.0f, "still"}}) {
        auto& e = spawnEmitter({0, 0, 0}, [](ParticleEmitter& e) {
            e.burstCount = 1;
            e.lifetimeMin = e.lifetimeMax = 10.0f;
            e.speedMin = e.speedMax = 0.0f;
        });
        // Set after the helper has already made a burst, so that particle is cleared and play()
        // bears a new one with this spin.
        e.spinMax = c.spinMax;
        e.clear();
        e.play();
        // A sprite of its own on a stand-in page: the batch only queues (it has no renderer).
        Sprite dot;
        dot.u1 = dot.v1 = 1.0f;
        e.sprite = &dot;
        Batch batch;
        SDL_Texture* page = reinterpret_cast<SDL_Texture*>(&dot);
        DrawContext ctx{batch, {0, 0}, 36.0f, &page, nullptr, 1};
        // The first corner lies 225 degrees round from the particle's angle, about its centre
        // (the middle of the reference screen).
        auto cornerAngle = [&] {
            // Empties the queue first, so vertex 0 and the count of 4 belong to this draw alone.
            batch.flush();
            e.draw(ctx);
            EXPECT_EQ(batch.queuedVertices(), 4);
            const SDL_Vertex& v = batch.queuedVertex(0);
            // Screen y grows downwards, so it is negated to get an angle that grows anticlockwise
            // like the particle's.
            return std::atan2(-(v.position.y - 360.0f), v.position.x - 640.0f) * kRadToDeg;
        };
        auto expectAt = [&](float angle) {
            // Compares angles modulo a full turn: at angle 170 the corner is expected at 395,
            // atan2 returns 35, and the remainder of -360 is 0.
            const float d = std::remainder(cornerAngle() - (angle + 225.0f), 360.0f);
            EXPECT_NEAR(d, 0.0f, 0.01f) << c.what << " at " << angle;
        };
        const float born = e.particle(0).angle;
        expectAt(born);
        rt.stepSeconds(0.5f);
        const float now = e.particle(0).angle;
        if (c.spinMax > 0.0f)
            EXPECT_GT(std::fabs(now - born), 1.0f) << "it turned";
        else
            EXPECT_EQ(now, born);
        expectAt(now);
        expectAt(now); // drawn again, unchanged
        // The emitter points at dot, a local of this pass, so it is destroyed and a frame is run
        // before dot goes out of scope.
        SceneObject::destroy(&e.object());
        rt.stepFrame();
    }
}
