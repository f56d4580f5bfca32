/*
 * Runs the grenade, mine, shield, jump button and cool-down meters in a stepped engine and checks
 * the outcome frame by frame. SetUp registers the templates, and startWith then writes the ability
 * entries, starts the stores and builds the controller, camera and pools that tests share through
 * gc, objects and particles. Tests add a player, ground, buttons or enemies and step frames so
 * that starts, meters and physics run. Expected damage and times come from the entries written in
 * SetUp. The last test uses the registered content and a level scene instead.
 */
#include "PlayerStoreSupport.h"
#include "game/GameLayers.h"
#include "game/content/AbilityContent.h"
#include "game/content/Content.h"
#include "game/content/PlayerContent.h"
#include "game/content/UiKit.h"
#include "game/content/art/Art.h"
#include "game/enemies/EnemyHitController.h"
#include "game/enemies/EnemyStats.h"
#include "game/flow/GameController.h"
#include "game/player/AbilityBlast.h"
#include "game/player/AbilityButtonLooks.h"
#include "game/player/Grenade.h"
#include "game/player/JumpOnPress.h"
#include "game/player/MaskingController.h"
#include "game/player/Mine.h"
#include "game/player/PlayerHitController.h"
#include "game/player/PlayerStatsHandler.h"
#include "game/player/Shield.h"
#include "game/player/UseAbilitiesOnClick.h"
#include "game/pools/PooledObjects.h"
#include "game/pools/PooledParticles.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shape.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

namespace game {
namespace {

using namespace platform;
using State = GameController::State;

// Builds one store entry. Only the values that tests vary are parameters; level, type and the
// unlock level are the same for each ability, so whether it is usable is decided by `locked`
// alone.
Json ability(const char* name, bool locked, int damage, double timer, double reloadTime) {
    return {{"name", name},
            {"level", 1},
            {"type", 0},
            {"maxLevel", 8},
            {"damage", damage},
            {"timer", timer},
            {"reloadTime", reloadTime},
            {"unlockedOnLevel", 1},
            {"locked", locked}};
}

// Stands in for each particle template. It carries no behaviour, so nothing in the marker itself
// switches it off again and explosions can be counted by the markers still active.
std::unique_ptr<SceneObject> marker() {
    return std::make_unique<SceneObject>("Marker");
}

// Borrowed pointers into an enemy that the scene owns; they are good only while that object lives.
// Damage is read as the gap between the two health values, so tests need not know the starting
// health.
struct Enemy {
    SceneObject* root = nullptr;
    EnemyStats* stats = nullptr;
    Body* body = nullptr;
    int lost() const { return stats->_health - stats->health; }
};

/// A level in play with the abilities store, the real grenade and mine templates, marker
/// particles, a camera and a ground named "Ground" whose top is at y = 0.
class Abilities : public playertest::PlayerStoreTest {
  protected:
    // The templates are registered before startWith because the pools it sets up refer to them by
    // name. Input is static state, so it is reset here and again in TearDown to keep a key pressed
    // in one test out of the next.
    void SetUp() override {
        PlayerStoreTest::SetUp();
        Input::reset();
        art::registerArt();
        registerPlayerContent();
        registerAbilityTemplates();
        Resources::registerTemplate("test/marker", marker);
        // Many expectations rest on these numbers: a grenade takes 20, a mine takes 30, the shield
        // lasts 5 s, and a reload time of 4 fills a button's meter in five steps.
        startWith({ability("grenade", false, 20, 0.0, 4.0), ability("mine", false, 30, 0.0, 4.0),
                   ability("shield", false, 0, 5.0, 4.0)});
    }
    // Undoes SetUp from the inside out: the stores are ended while the base fixture is still up.
    void TearDown() override {
        Input::reset();
        endStores();
        PlayerStoreTest::TearDown();
    }

    // Can be called again within a test to change the entries, since SetUp has already called it
    // once. The second call points gc, objects and particles at newly spawned objects, so pointers
    // a test took from them earlier no longer refer to the current ones.
    void startWith(const Json& entries) {
        setAbilitiesFile(entries);
        startStores();
        // The three systems are members of the fixture and are registered with the engine once.
        // Without this guard a second startWith would add the same systems again.
        if (!m_systems) {
            rt.engine().addSystem(input);
            rt.engine().addSystem(world);
            rt.engine().addSystem(ui);
            applyGameCollisionMatrix(world);
            m_systems = true;
        }
        gc = &spawn("GameController").addBehaviour<GameController>();
        gc->state = State::play;
        SceneObject& cam = spawn("Main Camera", {0, 0, -10});
        cam.tag = "MainCamera";
        cam.addBehaviour<Camera>().orthographicSize = 10.0f;
        objects = &spawn("Pooled Objects").addBehaviour<PooledObjects>();
        objects->objs = PooledObjects::defaultEntries();
        particles = &spawn("Pooled Particles").addBehaviour<PooledParticles>();
        // Slots 0 to 13 all get the marker, so an effect asked for from any of them resolves to
        // something harmless, not just the explosion.
        particles->particles.resize(14);
        for (auto& e : particles->particles)
            e.obj = "test/marker";
    }

    SceneObject& spawn(const std::string& name, Vec3 position = {}) {
        auto o = std::make_unique<SceneObject>(name);
        o->transform().setPosition(position);
        return SceneObject::spawn(std::move(o));
    }
    // A box 2 high centred at y = -1 has its top at -1 + 1 = 0. Name and tag are separate
    // parameters so that a test can set one to "Ground" without the other.
    SceneObject& ground(const char* name = "Ground", const char* tag = "Untagged") {
        SceneObject& g = spawn(name, {0, -1, 0});
        g.layer = GameLayers::kGround;
        g.tag = tag;
        g.addBehaviour<BoxShape>(Vec2{200, 2});
        return g;
    }
    /// The real player, standing at `x` facing right (turned) or left.
    SceneObject& player(float x, bool facingRight = true) {
        // Position and facing are set before the object enters the scene, so its behaviours start
        // with the right values.
        std::unique_ptr<SceneObject> p = Resources::loadTemplate(kPlayerTemplate)->build();
        p->transform().setPosition({x, 0, 0});
        p->transform().setEulerAngles({0, facingRight ? 180.0f : 0.0f, 0});
        return SceneObject::spawn(std::move(p));
    }
    /// The three ability buttons on a canvas.
    void buttons() {
        SceneObject& canvas = ui::canvas(spawn("Canvas"));
        buildAbilityButtons(canvas, {640, 100});
    }
    // Dereferences the lookup directly, so the buttons must have been built, and the ability name
    // must be one of theirs, before this is called.
    UseAbilitiesOnClick& button(const char* ability) { return *UseAbilitiesOnClick::find(ability); }

    /// A monster at `x` with one trigger box per part name, all created in order.
    Enemy enemy(float x, std::initializer_list<const char*> parts = {"torso"}, float mass = 1.0f) {
        auto owned = std::make_unique<SceneObject>("Enemy");
        // Kept off while it is put together, so its behaviours first become active with all parts,
        // the mass and the health in place. It is switched on only after it has been spawned.
        owned->setActive(false);
        owned->tag = "Enemy";
        owned->layer = GameLayers::kEnemy;
        owned->transform().setPosition({x, 0, 0});
        Enemy e;
        // Kinematic, so gravity does not pull the enemy down; tests place it by its transform.
        e.body = &owned->addBehaviour<Body>(BodyType::kinematic);
        e.body->setMass(mass);
        for (const char* name : parts) {
            SceneObject& part = owned->createChild(name);
            part.layer = GameLayers::kEnemy;
            // Each part is the same box, from y = 0 to 3 at the enemy's x, so a blast that reaches
            // one part reaches them all. That is what makes the one-hit-per-enemy checks
            // meaningful.
            part.addBehaviour<BoxShape>(Vec2{1, 3}, Vec2{0, 1.5f}).setTrigger(true);
        }
        e.stats = &owned->addBehaviour<EnemyStats>();
        // Far above the 50 that the hardest-hit enemy loses in these tests, so none runs out of
        // health halfway through a check.
        e.stats->health = 1000;
        owned->addBehaviour<EnemyHitController>();
        e.root = &SceneObject::spawn(std::move(owned));
        e.root->setActive(true);
        return e;
    }
    // A template because the object and particle pools have different entry types. Pooled objects
    // stay in the list after use, so empty or inactive ones are skipped and only those in use are
    // counted.
    template <class Entry> static int liveCount(const std::vector<Entry>& entries, int slot) {
        int n = 0;
        for (const auto& r : entries[static_cast<std::size_t>(slot)].list)
            n += (r && r->activeInHierarchy()) ? 1 : 0;
        return n;
    }
    template <class T> T* live(int slot) {
        for (const auto& r : objects->objs[static_cast<std::size_t>(slot)].list)
            if (r && r->activeInHierarchy())
                return r->getBehaviour<T>();
        return nullptr;
    }
    // Markers stay active after a blast, so this is a running total: two grenades going off one
    // after the other give 2.
    int explosions() const { return liveCount(particles->particles, PooledParticles::EXPLOSION); }

    InputSystem input;
    PhysicsWorld world{{0.0f, -9.81f}};
    UiSystem ui;
    GameController* gc = nullptr;
    PooledObjects* objects = nullptr;
    PooledParticles* particles = nullptr;

  private:
    bool m_systems = false;
};

/// A bare meter: button / holder / mask, as the button lays it out.
struct Meter {
    SceneObject* button = nullptr;
    MaskingController* mask = nullptr;
};
Meter meter(float startPosY, float endPosY, float timer) {
    auto root = std::make_unique<SceneObject>("Button");
    // Going back through parent() makes Holder a sibling of Ready rather than its child. The mask
    // is therefore found at child 1, child 0 of the button, the path the fill test reads.
    SceneObject& mask = root->createChild("Ready").parent()->createChild("Holder").createChild("Mask");
    auto& m = mask.addBehaviour<MaskingController>();
    m.startPosY = startPosY;
    m.endPosY = endPosY;
    m.timer = timer;
    // Spawning hands over ownership of the object without moving it, so the reference to the
    // mask's behaviour stays valid.
    Meter out{&SceneObject::spawn(std::move(root)), &m};
    return out;
}

/// Steps frames from the meter's first start until it is full: the frames it took.
struct Fill {
    int frames = 0;
};
// Checks for full before each step, so a meter that is already full gives 0. The limit, 100 s of
// frames, makes a meter that never fills fail its test instead of looping for ever.
Fill fillMeter(TestRuntime& rt, MaskingController& m, int maxFrames = 6000) {
    Fill f;
    while (f.frames < maxFrames && !m.full) {
        rt.stepFrame();
        ++f.frames;
    }
    return f;
}

} // namespace

// ---- The cool-down meter -----------------------------------------------------------------------

// At 1/60 s a step needs 61 frames of collecting (60 of them sum to 0.99999994 in float, not
// above 1) and the frame that takes it: 62 frames a step.
TEST_F(Abilities, AMeterFillsOnlyOnceAStepLiesStrictlyAboveItsEnd) {
    struct Case {
        float start, end, timer;
        int steps;
        const char* why;
    };
    const Case cases[] = {
        {0, 1, 10, 10, "0.1 summed ten times in float is 1.0000001: the tenth step fills"},
        {0, 8, 4, 5, "steps of 2 land exactly on 8: one step more than the timer"},
        {-52, 52, 4, 5, "the HUD's layout: steps of 26 land exactly on 52"},
    };
    for (const Case& c : cases) {
        Meter m = meter(c.start, c.end, c.timer);
        const Fill f = fillMeter(rt, *m.mask);
        EXPECT_TRUE(m.mask->full) << c.why;
        // With 0 to 8 and a timer of 4 each step is 8 / 4 = 2, so the level goes 2, 4, 6, 8, 10.
        // At 8 it is not yet above the end, so the fifth step fills it: 5 x 62 = 310 frames.
        EXPECT_EQ(f.frames, 62 * c.steps) << c.why;
        // The filling step may overshoot, to 10 in the second case, but the stored position and
        // the transform must both stop exactly at the end.
        EXPECT_EQ(m.mask->pos[1], c.end) << c.why;
        EXPECT_EQ(m.button->child(1)->child(0)->transform().localPosition().y, c.end) << c.why;
        // Removes the meter and runs a frame before the next case, so that one meter is tested at
        // a time.
        SceneObject::destroy(m.button);
        rt.stepFrame();
    }
}

TEST_F(Abilities, AMeterRisesByItsStepInSinglePrecision) {
    Meter m = meter(0, 1, 10);
    // Three whole steps of 62 frames each, with the level still well below the end.
    rt.stepFrames(62 * 3);
    EXPECT_EQ(m.mask->pos[1], 0.1f + 0.1f + 0.1f); // 0.3 as the float sum lands, 0.300000012
    EXPECT_FALSE(m.mask->full);
    // Reset has to move the stored position and the transform together, and at once: no frame is
    // stepped before the two are read.
    m.mask->reset();
    EXPECT_EQ(m.mask->pos[1], 0.0f);
    EXPECT_EQ(m.mask->transform().localPosition().y, 0.0f);
}

TEST_F(Abilities, AMeterWithNoUsableTimerFillsOnItsFirstStepWithOneLogLine) {
    // NaN is tried as well because every ordered comparison with it is false, so a plain "zero or
    // less" test would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float timer : {0.0f, -3.0f, nan}) {
        Meter m = meter(0, 8, timer);
        const Fill f = fillMeter(rt, *m.mask);
        EXPECT_TRUE(m.mask->full) << timer;
        EXPECT_EQ(f.frames, 62) << timer; // the first step
        EXPECT_EQ(m.mask->timer, MaskingController::kMinTimer);
        // The second fill runs on the timer already replaced by kMinTimer, so it must not add
        // another log line.
        m.mask->reset();
        fillMeter(rt, *m.mask);
        SceneObject::destroy(m.button);
        rt.stepFrame();
    }
    int lines = 0;
    for (const std::string& line : rt.logLines())
        lines += line.find("is not positive") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 3); // one per meter, however often it is reset
}

TEST_F(Abilities, AMeterWithoutHeightStillFills) {
    // Start and end are equal, so a step is 0 / 4 = 0 and the level could never rise strictly
    // above 5. The meter needs a case of its own to become full.
    Meter m = meter(5, 5, 4);
    const Fill f = fillMeter(rt, *m.mask);
    EXPECT_TRUE(m.mask->full);
    EXPECT_EQ(f.frames, 62); // the first step
    EXPECT_TRUE(rt.logged("has no height"));
}

// ---- The buttons ------------------------------------------------------------------------------

struct Look {
    bool ready, charging, locked, interactable;
};
// Charging needs both an enabled cover image and a height above zero, since a cover squeezed to
// nothing hides nothing even while enabled.
Look lookOf(UseAbilitiesOnClick& b) {
    SceneObject& o = b.object();
    const auto* cover =
        o.child(UseAbilitiesOnClick::kMaskHolderChild)->find("Cover")->getBehaviour<UiImage>();
    return {o.child(UseAbilitiesOnClick::kReadyChild)->activeSelf(), cover->enabled() && cover->size.y > 0,
            o.child(UseAbilitiesOnClick::kLockChild)->activeSelf(), o.getBehaviour<UiButton>()->interactable};
}

TEST_F(Abilities, AButtonShowsChargingThenReadyAndChargesAgainAfterUse) {
    player(0);
    ground();
    buttons();
    rt.stepFrame();
    UseAbilitiesOnClick& grenade = button("grenade");
    Look look = lookOf(grenade);
    EXPECT_FALSE(look.ready);
    EXPECT_TRUE(look.charging);
    EXPECT_FALSE(look.locked);
    EXPECT_FALSE(look.interactable);
    EXPECT_FALSE(grenade.enable);

    rt.stepFrames(62 * 5); // reloadTime 4 on a meter whose steps land on its end: five steps
    look = lookOf(grenade);
    EXPECT_TRUE(look.ready);
    EXPECT_FALSE(look.charging);
    EXPECT_TRUE(look.interactable);
    EXPECT_TRUE(grenade.enable);

    ASSERT_TRUE(grenade.object().getBehaviour<UiButton>()->click());
    EXPECT_EQ(liveCount(objects->objs, PooledObjects::GRENADE), 1);
    rt.stepFrame();
    look = lookOf(grenade);
    EXPECT_FALSE(look.ready);
    EXPECT_TRUE(look.charging);
    EXPECT_FALSE(grenade.enable);
    // Calls the ability's own click instead of going through UiButton, so the refusal has to come
    // from the ability and not from the button being non-interactable.
    grenade.click(); // charging: nothing
    // The grenade thrown earlier is still in flight, one frame into its 3 s fuse, so a count of 1
    // means that no second one was thrown.
    EXPECT_EQ(liveCount(objects->objs, PooledObjects::GRENADE), 1);
}

TEST_F(Abilities, ALockedAbilityShowsItsLockAndDoesNothingAllLevel) {
    // The locked grenade gets the shortest reload time. Unlocked, it would be ready well within
    // the 10 s below, so staying off can only be due to the lock.
    startWith({ability("grenade", true, 20, 0.0, 1.0), ability("mine", false, 30, 0.0, 4.0),
               ability("shield", false, 0, 5.0, 4.0)});
    player(0);
    buttons();
    rt.stepSeconds(10.0f);
    UseAbilitiesOnClick& grenade = button("grenade");
    const Look look = lookOf(grenade);
    EXPECT_TRUE(look.locked);
    EXPECT_FALSE(look.ready);
    EXPECT_FALSE(look.interactable);
    EXPECT_FALSE(grenade.enable);
    EXPECT_TRUE(grenade.maskC->locked);
    grenade.enable = true; // even forced, a locked ability throws nothing
    grenade.click();
    EXPECT_EQ(liveCount(objects->objs, PooledObjects::GRENADE), 0);
    EXPECT_TRUE(lookOf(button("mine")).ready); // the others charge as usual
}

TEST_F(Abilities, AButtonActsOnlyWhileTheLevelIsInPlay) {
    player(0);
    buttons();
    rt.stepFrame();
    for (State state : {State::start, State::pause, State::win, State::gameover}) {
        gc->state = state;
        for (std::string_view name : UseAbilitiesOnClick::kAbilities) {
            UseAbilitiesOnClick& b = *UseAbilitiesOnClick::find(name);
            // Set by hand because a charging button would ignore the click anyway. With it on, the
            // level's state is the only thing left to refuse the click.
            b.enable = true;
            b.click();
            // A click that is acted on uses up the charge, so the flag still being set shows that
            // the refused click cost the player nothing.
            EXPECT_TRUE(b.enable) << name << " in state " << static_cast<int>(state);
        }
        EXPECT_EQ(liveCount(objects->objs, PooledObjects::GRENADE), 0);
        EXPECT_EQ(liveCount(objects->objs, PooledObjects::MINE), 0);
        EXPECT_FALSE(
            SceneObject::findWithTag("Player")->child(UseAbilitiesOnClick::kShieldChild)->activeSelf());
    }
    // The counter-check: the shield button still holds the charge set in the loop, and the same
    // click works once the state is play.
    gc->state = State::play;
    button("shield").click();
    EXPECT_TRUE(SceneObject::findWithTag("Player")->child(UseAbilitiesOnClick::kShieldChild)->activeSelf());
}

TEST_F(Abilities, TheJumpButtonActsOnlyWhileTheLevelIsInPlay) {
    SceneObject& p = player(0);
    ground();
    auto& jump = spawn("Jump").addBehaviour<JumpOnPress>();
    // Lets the player settle on the ground first; otherwise a missing jump could be put down to
    // not standing rather than to the level's state.
    rt.stepSeconds(0.5f); // standing
    for (State state : {State::win, State::gameover, State::pause}) {
        gc->state = state;
        jump.click();
        rt.stepFrames(2);
        EXPECT_LT(p.transform().position().y, 0.5f) << static_cast<int>(state);
    }
    // Play comes last because a real jump lifts the player and would spoil the height checks
    // above.
    gc->state = State::play;
    jump.click();
    rt.stepFrames(6);
    EXPECT_GT(p.transform().position().y, 0.5f);
}

TEST_F(Abilities, TheKeysOneTwoThreeClickTheButtons) {
    player(0);
    ground();
    buttons();
    // Five steps of 62 frames charge the abilities, all of which have a reload time of 4. A key
    // pressed earlier would meet a charging button and do nothing.
    rt.stepFrames(62 * 5);
    // Held for one frame and released in the next, which makes a single press. The grenade count
    // of 0 then shows that the key reached only its own button.
    Input::injectKey(Key::Num2, true);
    rt.stepFrame();
    Input::injectKey(Key::Num2, false);
    rt.stepFrame();
    EXPECT_EQ(liveCount(objects->objs, PooledObjects::MINE), 1);
    EXPECT_EQ(liveCount(objects->objs, PooledObjects::GRENADE), 0);
}

// ---- The grenade --------------------------------------------------------------------------------

TEST_F(Abilities, AGrenadeFliesAheadOfWhereThePlayerFaces) {
    ground();
    for (bool right : {true, false}) {
        const Quat facing = Quat::euler(0, right ? 180.0f : 0.0f, 0);
        SceneObject* g = objects->spawn(PooledObjects::GRENADE, {0, 1, 0}, facing);
        ASSERT_NE(g, nullptr);
        // Read before any frame is stepped, so the throw has to be set by the spawn itself, before
        // gravity or a contact can change it.
        const Vec2 v = g->getBehaviour<Body>()->velocity();
        EXPECT_EQ(v.x, right ? 25.0f : -25.0f);
        EXPECT_EQ(v.y, 30.0f);
        EXPECT_EQ(g->transform().eulerAngles().z, 0.0f);
        rt.stepSeconds(0.5f);
        EXPECT_EQ(g->transform().position().x > 0.0f, right);
        // Brings the flight to 3.5 s in all, past the 3 s fuse, so the grenade must be back in the
        // pool whatever it touched.
        rt.stepSeconds(3.0f);
        EXPECT_FALSE(g->activeSelf()); // exploded and back in the pool
    }
    EXPECT_EQ(explosions(), 2);
}

TEST_F(Abilities, AGrenadeBlastHitsEveryEnemyInItsRadiusOnceAfterThreeSeconds) {
    const Enemy near = enemy(-6.0f, {"head", "torso", "legs"});
    const Enemy far = enemy(-30.0f);
    SceneObject* g = objects->spawn(PooledObjects::GRENADE, {-6, 30, 0}, Quat::identity());
    auto& grenade = *g->getBehaviour<Grenade>();
    // Spawning gives the grenade its throw. Gravity and velocity are both cleared so that it hangs
    // at y = 30, away from the enemies, until the test moves it.
    g->getBehaviour<Body>()->setGravityScale(0.0f);
    g->getBehaviour<Body>()->setVelocity({0, 0});
    rt.stepSeconds(2.9f);
    EXPECT_EQ(near.lost(), 0);
    // Moved next to the near enemy at 2.9 s; the next 0.2 s cross the 3 s mark. The far enemy is
    // 24 units away and must stay unhurt.
    grenade.transform().setPosition({-6, 1, 0});
    rt.stepSeconds(0.2f);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(near.lost(), 20); // three shapes, one hit of the entry's damage
    EXPECT_EQ(far.lost(), 0);
    // The hit counter also goes up once per enemy, not once for each of its three shapes.
    EXPECT_EQ(gc->totalHit, 1);
    EXPECT_EQ(explosions(), 1);
}

TEST_F(Abilities, ShapesOfEnemiesInTurnEachCountAgain) {
    // Shapes found in the order A, B, A: A is hit twice, B once.
    Enemy a = enemy(0.0f, {"torso"});
    const Enemy b = enemy(0.5f, {"torso"});
    // Added after the second enemy's shape, so that the first enemy owns both the earliest and the
    // latest shape in the order.
    SceneObject& late = a.root->createChild("arm");
    late.layer = GameLayers::kEnemy;
    late.addBehaviour<BoxShape>(Vec2{1, 1}).setTrigger(true);
    rt.stepFrame();
    SceneObject* g = objects->spawn(PooledObjects::GRENADE, {0, 1, 0}, Quat::identity());
    rt.stepFrame(); // its first start takes the entry's damage, 20
    g->getBehaviour<Grenade>()->transform().setPosition({0, 1, 0});
    g->getBehaviour<Grenade>()->explode();
    // Neighbouring shapes of one enemy count as one hit, but here another enemy lies between them.
    // A, B, A makes three hits: 2 x 20 = 40 for A and 20 for B.
    EXPECT_EQ(a.lost(), 40);
    EXPECT_EQ(b.lost(), 20);
}

TEST_F(Abilities, ABlastPushesByItsForceLessTheEnemysMass) {
    struct Case {
        int force;
        float mass;
        int push;
    };
    // A mass of 10 leaves 30 - 10 = 20. A mass of 40 would give -10, yet the push is still 1, so a
    // heavy enemy is never drawn towards the blast. Fractions also end as whole numbers: 0.1 gives
    // 1 and 29.5 gives 30.
    for (const Case& c : {Case{30, 40.0f, 1}, Case{30, 10.0f, 20}, Case{30, 29.9f, 1}, Case{30, 0.5f, 30}})
        EXPECT_EQ(blastPush(c.force, c.mass), c.push) << c.mass;
}

TEST_F(Abilities, TwoContactsInOneStepMakeOneBlast) {
    const Enemy e = enemy(0.0f);
    ground();
    SceneObject* m = objects->spawn(PooledObjects::MINE, {0, 0.2f, 0});
    auto& mine = *m->getBehaviour<Mine>();
    mine.damage = 0;
    rt.stepFrame(); // its first start takes the entry's damage, 30
    // An empty contact is enough because the handler is called directly, twice with no frame
    // between, as when two shapes touch in the same physics step.
    Collision touch;
    mine.onTriggerEnter(touch);
    mine.onTriggerEnter(touch);
    EXPECT_EQ(e.lost(), 30);
    EXPECT_EQ(explosions(), 1);
    SceneObject* g = objects->spawn(PooledObjects::GRENADE, {0, 1, 0}, Quat::identity());
    rt.stepFrame();
    g->getBehaviour<Grenade>()->transform().setPosition({0, 1, 0});
    g->getBehaviour<Grenade>()->explode();
    g->getBehaviour<Grenade>()->explode();
    // 30 from the mine and 20 from the grenade. Had either repeated call counted, the loss would
    // be 70 or more.
    EXPECT_EQ(e.lost(), 50);
    EXPECT_EQ(explosions(), 2);
}

// ---- The mine -----------------------------------------------------------------------------------

TEST_F(Abilities, AMineArmsOnTheGroundAndExplodesWhenAMonsterWalksIn) {
    ground();
    SceneObject* m = objects->spawn(PooledObjects::MINE, {0, 1.0f, 0});
    // The mine starts on the thrown layer and changes to the abilities layer once it has landed,
    // so the layer tells whether it is armed.
    EXPECT_EQ(m->layer, GameLayers::kThrown);
    rt.stepSeconds(1.0f);
    EXPECT_EQ(m->layer, GameLayers::kAbilities);
    EXPECT_TRUE(m->getBehaviour<Mine>()->armed());
    rt.stepSeconds(30.0f); // no time limit
    ASSERT_TRUE(m->activeSelf());
    const Enemy e = enemy(6.0f);
    // At 0.1 a frame, 120 frames carry the enemy from x = 6 to -6, right across the mine at 0. The
    // loop stops as soon as the mine switches off.
    for (int i = 0; i < 120 && m->activeSelf(); ++i) {
        e.root->transform().setPosition(e.root->transform().position() - Vec3{0.1f, 0, 0});
        rt.stepFrame();
    }
    EXPECT_FALSE(m->activeSelf());
    EXPECT_EQ(e.lost(), 30);
    EXPECT_EQ(explosions(), 1);
}

TEST_F(Abilities, AMineOnGroundNamedOtherwiseKeepsItsLayer) {
    // Tagged "Ground" but named "Floor": arming goes by the object's name, so ground under another
    // name leaves the mine on its thrown layer.
    ground("Floor", "Ground");
    SceneObject* m = objects->spawn(PooledObjects::MINE, {0, 1.0f, 0});
    rt.stepSeconds(1.0f);
    // Checked first, since a mine still in the air would keep its layer for a different reason.
    EXPECT_LT(m->transform().position().y, 0.5f); // it landed
    EXPECT_EQ(m->layer, GameLayers::kThrown);
}

TEST_F(Abilities, TheMineIsNotSetOffByThePlayerWhoLaidIt) {
    ground();
    SceneObject& p = player(0);
    rt.stepFrame();
    // Laid at the player's own position, so the two overlap from the start. Two seconds is longer
    // than the mine needs to land and arm in the test above.
    SceneObject* m = objects->spawn(PooledObjects::MINE, p.transform().position());
    rt.stepSeconds(2.0f);
    EXPECT_TRUE(m->activeSelf());
    EXPECT_EQ(explosions(), 0);
}

// ---- The shield ---------------------------------------------------------------------------------

TEST_F(Abilities, TheShieldStopsHitsForItsTimeAndThenDrops) {
    SceneObject& p = player(0);
    ground();
    rt.stepFrame();
    auto& hit = *p.getBehaviour<PlayerHitController>();
    auto& stats = *p.getBehaviour<PlayerStatsHandler>();
    const int health = stats.health;
    SceneObject& shield = *p.child(UseAbilitiesOnClick::kShieldChild);
    // Switching the child object on is all it takes: its behaviour then reads its time from the
    // store entry and marks the player as shielded.
    shield.setActive(true);
    rt.stepFrame();
    EXPECT_TRUE(hit.isShielded);
    EXPECT_EQ(shield.getBehaviour<Shield>()->timer, 5.0f);
    hit.hit("torso", 10);
    EXPECT_EQ(stats.health, health);
    rt.stepSeconds(4.8f);
    EXPECT_TRUE(shield.activeSelf());
    hit.hit("torso", 10);
    EXPECT_EQ(stats.health, health);
    // 4.8 s and 0.3 s make 5.1 s, just past the 5 s of the entry, so the two checks close in on
    // the end from both sides.
    rt.stepSeconds(0.3f);
    EXPECT_FALSE(shield.activeSelf());
    EXPECT_FALSE(hit.isShielded);
    hit.hit("torso", 10);
    // Asks only for some loss, because the health actually taken need not equal the 10 passed in.
    EXPECT_LT(stats.health, health);
}

} // namespace game

namespace game {
namespace {

// Separate from the fixture above so that the registered content is used, not the three entries
// and marker particles made up for the other tests.
class AbilityHud : public playertest::PlayerStoreTest {};

TEST_F(AbilityHud, EveryAbilityButtonOfALevelNamesAnAbilityOfTheStore) {
    registerContent();
    startStores();
    ASSERT_TRUE(rt.loadScene("Level-1"));
    rt.stepFrame();
    // The HUD waits switched off until the level is in play: walk it switched off too.
    std::vector<UseAbilitiesOnClick*> all;
    platform::SceneObject::findByName("Canvas")->getBehavioursInChildren(all, true);
    // Must hold before the loop, which uses one index for both lists; the buttons also have to
    // come in the same order as kAbilities.
    ASSERT_EQ(all.size(), std::size(UseAbilitiesOnClick::kAbilities));
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->abilitiesName, UseAbilitiesOnClick::kAbilities[i]);
        EXPECT_TRUE(PlayerAbilitiesManager::pa->getAbilities(all[i]->abilitiesName).has_value())
            << all[i]->abilitiesName;
    }
    EXPECT_FALSE(rt.logged("names no ability"));
}

} // namespace
} // namespace game
