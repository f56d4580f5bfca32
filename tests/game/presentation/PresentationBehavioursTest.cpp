/*
 * Checks fading, timed switch-off, ray-triggered showing and particle behaviours by running them
 * on scene objects under a test runtime and stepping simulated time. Every test creates its
 * runtime before any object, then steps and reads back active flags, colours or positions. Where a
 * behaviour acts as soon as its object comes alive, the object is first built detached and
 * configured, and only then handed to SceneObject::spawn; otherwise the activation would run with
 * default fields. The pool test gets the same effect by switching the holder off while it is
 * filled.
 */
#include "game/pools/PooledParticles.h"
#include "game/pools/PooledUI.h"
#include "game/presentation/DisableBehaviours.h"
#include "game/presentation/FadeBehaviours.h"
#include "game/presentation/ParticlesEffects.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shape.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace game;
using platform::SceneObject;

namespace {

// The scene takes ownership through the unique_ptr, so callers hold only a reference. Behaviours
// added afterwards join an active object unless the caller switches it off first.
SceneObject& spawn(const char* name) {
    return SceneObject::spawn(std::make_unique<SceneObject>(name));
}

} // namespace

TEST(DisableByTimer, AReactivationBeforeTheTimeRunsOutStartsTheCountdownAfresh) {
    platform::TestRuntime rt(0.02f);
    SceneObject& o = spawn("Flash");
    o.addBehaviour<DisableByTimer>().time = 0.2f;
    // Six steps of 0.02 s, well inside the 0.2 s limit, so the object is still active when it is
    // switched off by hand.
    rt.stepSeconds(0.12f);
    o.setActive(false);
    o.setActive(true);
    rt.stepSeconds(0.12f);
    EXPECT_TRUE(o.activeSelf()) << "0.24 s since the first start, 0.12 s since the second";
    rt.stepSeconds(0.1f);
    EXPECT_FALSE(o.activeSelf());
}

TEST(FadeInOut, WithTheLowerBoundAtOrAboveTheUpperItFlipsEveryStep) {
    platform::TestRuntime rt(0.02f);
    SceneObject& o = spawn("Blink");
    auto& image = o.addBehaviour<platform::UiImage>();
    auto& blink = o.addBehaviour<FadeInOut>();
    // The bounds are crossed: the upper one is 0.5 and the lower 0.6, so no alpha satisfies both
    // and each step has to turn round.
    blink.fadeIn = 0.5f;
    blink.fadeOut = 0.6f;
    blink.fadeSpeed = 10.0f; // 0.2 a step
    rt.stepFrames(3);        // from the upper bound down, then settling into the blink
    std::vector<float> alphas;
    for (int i = 0; i < 6; ++i) {
        rt.stepFrame();
        alphas.push_back(image.color.a);
    }
    // A change of direction needs three samples, so the loop begins at index 2. An unchanged alpha
    // counts as not rising, so two flat steps in a row would fail as well.
    for (std::size_t i = 2; i < alphas.size(); ++i) {
        const bool rose = alphas[i] > alphas[i - 1];
        const bool roseBefore = alphas[i - 1] > alphas[i - 2];
        EXPECT_NE(rose, roseBefore) << "step " << i;
    }
}

TEST(IEnumFadeFloat, WithoutFadingItOnlySetsTheStartingAlphaAndStays) {
    platform::TestRuntime rt(0.02f);
    auto object = std::make_unique<SceneObject>("Label");
    auto& text = object->addBehaviour<platform::UiText>("HI");
    text.color.a = 0.3f;
    object->addBehaviour<IEnumFadeFloat>().typeOfObject = IEnumFadeFloat::TypeOfObjects::text;
    SceneObject& o = SceneObject::spawn(std::move(object));
    // Read without any step in between: the alpha goes from 0.3 to 1 during the spawn itself.
    EXPECT_FLOAT_EQ(text.color.a, 1.0f);
    rt.stepSeconds(2.0f);
    EXPECT_FLOAT_EQ(text.color.a, 1.0f);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(o.transform().position(), (platform::Vec3{}));
}

TEST(IEnumFadeFloat, FadesInToTheAlphaItFirstFoundThenFloatsUpAndGoes) {
    platform::TestRuntime rt(0.02f);
    auto object = std::make_unique<SceneObject>("Sprite");
    auto& sprite = object->addBehaviour<platform::SpriteRenderer>();
    sprite.color.a = 0.6f;
    auto& fade = object->addBehaviour<IEnumFadeFloat>();
    fade.fadeIn = true;
    fade.fadeInDelay = 0.1f;
    fade.fadeInSpeed = 2.0f;
    fade.fadeOut = true;
    fade.fadeOutDelay = 0.1f;
    fade.fadeOutSpeed = 2.0f;
    fade.floatSpeed = 1.0f;
    SceneObject& o = SceneObject::spawn(std::move(object));
    // The spawn alone records the authored 0.6 as the target and drops the alpha to 0, before any
    // time is stepped.
    EXPECT_FLOAT_EQ(sprite.color.a, 0.0f);
    EXPECT_FLOAT_EQ(fade.fadeInTarget, 0.6f);
    rt.stepSeconds(2.0f);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_GT(o.transform().position().y, 0.1f) << "it floated up while fading out";

    sprite.color.a = 0.9f; // changed meanwhile: the target stays what it found the first time
    o.setActive(true);
    EXPECT_FLOAT_EQ(fade.fadeInTarget, 0.6f);
}

TEST(FadeFloatText, FadesByAFixedStepWhateverTheFrameRate) {
    for (float frame : {1.0f / 30.0f, 1.0f / 120.0f}) {
        platform::TestRuntime rt(frame);
        auto object = std::make_unique<SceneObject>("Text");
        auto& text = object->addBehaviour<platform::UiText>("-32");
        object->addBehaviour<FadeFloatText>().fadeSpeed = 0.25f;
        SceneObject& o = SceneObject::spawn(std::move(object));
        std::vector<float> seen{text.color.a};
        // The condition doubles as a recorder: it notes an alpha only when it differs from the
        // last one noted, so frames without a fade step add nothing. The exact float comparison
        // works because 1, 0.75, 0.5, 0.25 and 0 have exact binary forms.
        const bool gone = rt.stepUntil(
            [&] {
                if (text.color.a != seen.back())
                    seen.push_back(text.color.a);
                return !o.activeSelf();
            },
            2000);
        ASSERT_TRUE(gone);
        // 1, then four steps of 0.25 at every frame rate: the step is not scaled by frame time.
        ASSERT_EQ(seen.size(), 5u) << "frame time " << frame;
        EXPECT_FLOAT_EQ(seen[1], 0.75f);
        EXPECT_FLOAT_EQ(seen[4], 0.0f);
    }
}

TEST(FadeFloatText, APooledTextTakesItsPlaceAndColourAtCreationSoTheFirstStartsWhereItWasPut) {
    // The pool builds the text switched off, places it, and switches it on: what the text knows
    // of itself must come from that moment, not from a first start that follows the activation
    // (the first one would float from the corner, its colour already forced opaque).
    platform::TestRuntime rt;
    platform::Resources::registerTemplate("prefabs/test/FloatText", [] {
        auto o = std::make_unique<SceneObject>("Float Text");
        o->addBehaviour<platform::UiText>("").color = {1.0f, 0.0f, 0.0f, 0.5f};
        auto& fade = o->addBehaviour<FadeFloatText>();
        fade.stayOnOriginalPos = true;
        fade.floatSpeed = 0.0f;
        return o;
    });
    auto& holder = spawn("Pooled UI");
    // The holder stays off until poolUI is filled, so the pool's activation finds the template
    // path in place.
    holder.setActive(false);
    auto& pool = holder.addBehaviour<PooledUI>();
    pool.poolUI = PooledUI::defaultEntries();
    pool.poolUI[PooledUI::HIT_TEXT].obj = "prefabs/test/FloatText";
    holder.setActive(true);

    SceneObject* first = pool.spawn(PooledUI::HIT_TEXT, {300, 200, 0}, "-12");
    ASSERT_NE(first, nullptr);
    rt.stepFrames(3);
    const auto& fade = *first->getBehaviour<FadeFloatText>();
    EXPECT_FLOAT_EQ(fade.originalPos.x, 300.0f);
    EXPECT_FLOAT_EQ(fade.originalPos.y, 200.0f);
    EXPECT_FLOAT_EQ(first->transform().position().x, 300.0f);
    EXPECT_FLOAT_EQ(first->transform().position().y, 200.0f);
    EXPECT_FLOAT_EQ(fade.oriColor.a, 0.5f); // as authored, before the activation made it opaque
    EXPECT_EQ(fade.text, first->getBehaviour<platform::UiText>());
}

TEST(EnableOnRayHit, AnUnturnedObjectLooksAlongMinusX) {
    platform::TestRuntime rt(0.02f);
    // Declared after the runtime, so it is destroyed before it. That is why the test takes it out
    // of the engine at the end: the engine must not be left with a system that no longer exists.
    platform::PhysicsWorld world;
    rt.engine().addSystem(world);
    SceneObject& wall = spawn("Wall");
    wall.layer = 8;
    wall.transform().setPosition({-3, 0, 0});
    wall.addBehaviour<platform::BoxShape>(platform::Vec2{1, 4});
    SceneObject& shown = spawn("Shown");
    shown.setActive(false);
    SceneObject& looker = spawn("Looker");
    auto& ray = looker.addBehaviour<EnableOnRayHit>();
    ray.enabledObj = &shown;
    looker.transform().setEulerAngles({0, 180, 0}); // turned: looks along +x, away from the wall
    // The turned case comes first: with the object hidden here and shown after the turn back, only
    // the direction can explain the change.
    rt.stepFrames(2);
    EXPECT_FALSE(shown.activeSelf());
    looker.transform().setEulerAngles({0, 0, 0});
    rt.stepFrames(2);
    EXPECT_TRUE(shown.activeSelf());
    rt.engine().removeSystem(world);
}

TEST(ParticlesEffects, AStickyArrowIsNeverShownOnActivationAndNothingFailsWithoutAPool) {
    platform::TestRuntime rt(0.02f);
    SceneObject& o = spawn("Arrow");
    o.setActive(false);
    auto& fx = o.addBehaviour<ParticlesEffects>();
    fx.enableParticle = ParticlesEffects::Particles::smoke;
    o.setActive(true); // no pool: nothing, and no failure

    platform::Resources::registerTemplate("test/fx", [] { return std::make_unique<SceneObject>("Fx"); });
    auto& pool = spawn("Pool").addBehaviour<PooledParticles>();
    // Every entry gets a template, so an empty sticky-arrow list later means that none was asked
    // for, not that the entry had nothing to supply.
    pool.particles.assign(14, Particles{});
    for (auto& e : pool.particles)
        e.obj = "test/fx";
    fx.enableParticle = ParticlesEffects::Particles::stickyArrow;
    fx.disableParticle = ParticlesEffects::Particles::smoke;
    // Switching off asks for the disable particle and switching on for the enable particle. Smoke
    // is therefore spawned once, by the first call, while the sticky arrow of the second is
    // skipped.
    o.setActive(false);
    o.setActive(true);
    EXPECT_TRUE(pool.particles[PooledParticles::STICKY_ARROW].list.empty());
    EXPECT_EQ(pool.particles[PooledParticles::SMOKE].list.size(), 1u) << "the smoke of its deactivation";
}

TEST(DisableParticleLoop, LoopsForItsTimeThenLetsTheCycleFinish) {
    platform::TestRuntime rt(0.02f);
    auto object = std::make_unique<SceneObject>("Fire");
    auto& emitter = object->addBehaviour<platform::ParticleEmitter>();
    object->addBehaviour<DisableParticleLoop>().time = 0.5f;
    SceneObject& o = SceneObject::spawn(std::move(object));
    rt.stepFrame();
    EXPECT_TRUE(emitter.loop);
    rt.stepSeconds(0.6f);
    EXPECT_FALSE(emitter.loop);
    o.setActive(false);
    o.setActive(true);
    EXPECT_TRUE(emitter.loop) << "each activation loops again";
}
