/*
 * Checks the object pools by swapping their templates for a probe that records the data and
 * position its activation saw. The fixture tests drive the general pool through spawn, switch off
 * and spawn again; the later ones build the specialised pools and look at what each adds, such as
 * shots, damage, parents, texts or objects built ahead. A test registers the probe template, fills
 * the pool's entries, then spawns. Where waking the pool reads or clears those entries, its owner
 * stays switched off until they are filled. Switching an object off is what frees it for reuse,
 * and its slot's list keeps hold of it meanwhile.
 */
#include "game/pools/PoolData.h"
#include "game/pools/PoolTemplates.h"
#include "game/pools/PooledBullets.h"
#include "game/pools/PooledEnemies.h"
#include "game/pools/PooledEnemyBullets.h"
#include "game/pools/PooledObjects.h"
#include "game/pools/PooledParticles.h"
#include "game/pools/PooledSignIcons.h"
#include "game/pools/PooledTexts.h"
#include "game/pools/PooledUI.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestRuntime.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace game;
using platform::Quat;
using platform::SceneObject;
using platform::Vec3;

namespace {

/// Takes every kind of pool data and records what its activation saw.
class Probe : public platform::Behaviour,
              public BulletShotReceiver,
              public HitPosReceiver,
              public DamageReceiver,
              public SignTargetReceiver {
  public:
    // The last values a pool handed over. They survive a switch-off, so a reused probe still holds
    // its old data until the pool delivers new.
    BulletShot shot{};
    Vec3 hitPos{};
    // Starts at -1, which no test passes as damage, so a value that was never delivered cannot
    // look like a real one.
    int damage = -1;
    SceneObject* target = nullptr;
    int enables = 0;
    // What onEnable saw.
    int damageOnEnable = -1;
    // Copies taken inside onEnable. They tell data that arrived before activation from data that
    // arrived after it; the plain fields above would look the same in both cases.
    BulletShot shotOnEnable{};
    Vec3 positionOnEnable{};

    void receiveShot(const BulletShot& s) override { shot = s; }
    void receiveHitPos(Vec3 p) override { hitPos = p; }
    void receiveDamage(int d) override { damage = d; }
    void receiveTarget(SceneObject* o) override { target = o; }
    // Copies what has been delivered so far. If a pool switched the object on before handing over
    // its data, these copies would keep the previous use's values while shot and damage already
    // held the new ones. The position is read in world space, so a pool or parent away from the
    // origin shows up in it.
    void onEnable() override {
        ++enables;
        damageOnEnable = damage;
        shotOnEnable = shot;
        positionOnEnable = transform().position();
    }
};

constexpr const char* kProbe = "prefabs/test/PoolProbe";

void registerProbe() {
    // The factory hands back an object that is not yet in the scene. It carries a child with a
    // UiText because the floating text pools write into one.
    platform::Resources::registerTemplate(kProbe, [] {
        auto o = std::make_unique<SceneObject>("Probe");
        o->addBehaviour<Probe>();
        o->createChild("Label").addBehaviour<platform::UiText>();
        return o;
    });
}

// Dereferences without a check, so the object must be non-null and cloned from the probe template.
Probe& probeOf(SceneObject* o) {
    return *o->getBehaviour<Probe>();
}

// A pool of three slots that all clone the probe. Tests can use slots 0 to 2; a negative slot or
// one from 3 up is unknown to it.
class PoolFixture : public testing::Test {
  protected:
    PoolFixture() {
        registerProbe();
        auto& o = SceneObject::spawn(std::make_unique<SceneObject>("Pooled Objects"));
        // Entries are authored before creation, as a scene does it.
        o.setActive(false);
        objects = &o.addBehaviour<PooledObjects>();
        objects->objs.resize(3);
        for (auto& e : objects->objs)
            e.obj = kProbe;
        // The pool wakes here with its three entries in place. Waking also empties the lists, so
        // anything put into them earlier would be lost.
        o.setActive(true);
    }
    // Returns the pool's own list and not a copy, so sizes read through it follow later spawns.
    // The slot is not checked and must be 0 to 2.
    std::vector<platform::Ref<SceneObject>>& list(int slot) {
        return objects->objs[static_cast<std::size_t>(slot)].list;
    }
    // Members are built before the constructor body runs, so the runtime already exists when the
    // body registers the template and spawns the pool's object.
    platform::TestRuntime rt;
    PooledObjects* objects = nullptr;
};

} // namespace

TEST_F(PoolFixture, TheFirstSpawnClonesOneActiveObjectUnderThePool) {
    EXPECT_EQ(PooledObjects::pooled.get(), objects);
    // COIN is slot 0, which is why the clone is looked for in list(0).
    SceneObject* o = objects->spawn(PooledObjects::COIN, {2, 3, 0});
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(list(0).size(), 1u);
    EXPECT_EQ(list(0)[0].get(), o);
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_EQ(o->parent(), &objects->object());
    EXPECT_EQ(probeOf(o).enables, 1); // made switched off: one activation, after placing
    EXPECT_FLOAT_EQ(probeOf(o).positionOnEnable.x, 2.0f);
}

// Nothing is switched off here, so each spawn finds the slot exhausted. Four spawns give four
// clones and the fifth adds one more: the list does not grow in blocks.
TEST_F(PoolFixture, ExhaustionClonesExactlyOneMore) {
    for (int i = 0; i < 4; ++i)
        objects->spawn(1, {});
    EXPECT_EQ(list(1).size(), 4u);
    objects->spawn(1, {});
    EXPECT_EQ(list(1).size(), 5u);
    EXPECT_TRUE(list(0).empty()); // other slots untouched
}

TEST_F(PoolFixture, SwitchedOffObjectsAreReusedInListOrder) {
    SceneObject* a = objects->spawn(0, {});
    SceneObject* b = objects->spawn(0, {});
    SceneObject* c = objects->spawn(0, {});
    // Frees the first and third objects and leaves b in use, so a search in list order has to
    // return a, then step over b to reach c.
    a->setActive(false);
    c->setActive(false);
    EXPECT_EQ(objects->spawn(0, {5, 0, 0}), a);
    EXPECT_EQ(objects->spawn(0, {}), c);
    EXPECT_EQ(list(0).size(), 3u);
    // Two activations: the first spawn and this reuse. The recorded x of 5 shows that the object
    // was placed before the second one.
    EXPECT_EQ(probeOf(a).enables, 2);
    EXPECT_FLOAT_EQ(probeOf(a).positionOnEnable.x, 5.0f);
    (void)b;
}

TEST_F(PoolFixture, AnObjectUnderASwitchedOffParentCountsAsFree) {
    SceneObject* a = objects->spawn(0, {});
    auto& holder = SceneObject::spawn(std::make_unique<SceneObject>("Holder"));
    a->setParent(&holder);
    // The object is not switched off directly; putting its parent out is enough to free it.
    holder.setActive(false);
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_EQ(objects->spawn(0, {}), a);
    EXPECT_TRUE(a->activeInHierarchy()); // taken back under the pool, not left out of sight
}

TEST_F(PoolFixture, ADestroyedObjectIsSkippedAndDroppedNeverHandedOut) {
    SceneObject* a = objects->spawn(0, {});
    SceneObject* b = objects->spawn(0, {});
    b->setActive(false);
    SceneObject::destroy(a); // queued: still alive until the frame ends
    // By its switch alone a would be first in line for reuse. The spawn has to notice the pending
    // destruction, hand out b instead and drop a, which takes the list from two entries to one.
    a->setActive(false);
    EXPECT_EQ(objects->spawn(0, {}), b);
    EXPECT_EQ(list(0).size(), 1u);
    rt.stepFrame();
    // b is in use again and a is gone, so this spawn has to clone and the list grows from one to
    // two.
    SceneObject* c = objects->spawn(0, {});
    EXPECT_NE(c, nullptr);
    EXPECT_NE(c, b);
    EXPECT_EQ(list(0).size(), 2u);
    EXPECT_TRUE(rt.logged("destroyed instead of switched off"));
}

TEST_F(PoolFixture, AnUnknownSlotSpawnsNothingAndIsLoggedOnce) {
    // One slot past the end and one negative. Together they may write a single line, so the report
    // is not repeated for each bad number.
    EXPECT_EQ(objects->spawn(7, {}), nullptr);
    EXPECT_EQ(objects->spawn(-1, {}), nullptr);
    int lines = 0;
    for (const auto& l : rt.logLines())
        lines += l.find("PooledObjects: no slot") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(PoolFixture, AMissingTemplateSpawnsNothingAndIsLoggedOnce) {
    // The name changes after the pool has woken, so the missing template is first met by a spawn.
    objects->objs[2].obj = "prefabs/test/Nothing";
    EXPECT_EQ(objects->spawn(2, {}), nullptr);
    EXPECT_EQ(objects->spawn(2, {}), nullptr);
    int lines = 0;
    for (const auto& l : rt.logLines())
        lines += l.find("prefabs/test/Nothing") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(PoolFixture, ObjectsPoolStartsEveryListEmptyAtCreation) {
    auto& o = SceneObject::spawn(std::make_unique<SceneObject>("Second"));
    o.setActive(false);
    auto& pool = o.addBehaviour<PooledObjects>();
    pool.objs.resize(1);
    pool.objs[0].obj = kProbe;
    // The entry refers to a live object of the other pool. Were it kept, two pools would hold the
    // same object and both could hand it out.
    pool.objs[0].list.emplace_back(objects->spawn(0, {})); // authored, then dropped at creation
    o.setActive(true);
    EXPECT_TRUE(pool.objs[0].list.empty());
    EXPECT_EQ(PooledObjects::pooled.get(), &pool); // the newest pool replaces the earlier one
}

TEST(Pools, ABulletSeesItsShotInItsFirstActivationAndANewOneIsNotPlaced) {
    platform::TestRuntime rt;
    registerProbe();
    auto& o = SceneObject::spawn(std::make_unique<SceneObject>("Pooled Bullets"));
    // The pool sits far from the shots, so a clone nobody placed is easy to recognise: at local
    // zero under the pool its world x is -50.
    o.transform().setPosition({-50, 0, 0});
    auto& pool = o.addBehaviour<PooledBullets>();
    pool.bullets = PooledBullets::defaultEntries();
    for (auto& e : pool.bullets)
        e.obj = kProbe;
    EXPECT_EQ(PooledBullets::p.get(), &pool);

    // The last spawn argument is the shot's angle in radians. A quarter turn gives the direction
    // (cos, sin) = (0, 1); x is compared with a tolerance because the cosine of a rounded pi / 2
    // is tiny but not exactly zero.
    const float radians = 3.14159265f / 2.0f;
    SceneObject* b = pool.spawn(PooledBullets::NORMAL_BULLET, {4, 1, 0}, Quat{}, 25, radians);
    Probe& probe = probeOf(b);
    EXPECT_EQ(probe.shotOnEnable.damage, 25);
    EXPECT_FLOAT_EQ(probe.shotOnEnable.pos.x, 4.0f);
    EXPECT_NEAR(probe.shotOnEnable.direction.x, 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(probe.shotOnEnable.direction.y, 1.0f);
    EXPECT_FLOAT_EQ(b->transform().position().x, -50.0f); // new: places itself from its shot

    b->setActive(false);
    EXPECT_EQ(pool.spawn(PooledBullets::NORMAL_BULLET, {7, 1, 0}, Quat{}, 30, 0.0f), b);
    EXPECT_FLOAT_EQ(b->transform().position().x, 7.0f); // reused: placed
    // The copy made in onEnable holds 30 and not the earlier 25, so on reuse too the shot arrives
    // before the activation.
    EXPECT_EQ(probe.shotOnEnable.damage, 30);
}

TEST(Pools, ABulletLineEndsTheSameWithOrWithoutTheLaserFlag) {
    platform::TestRuntime rt;
    registerProbe();
    auto& pool =
        SceneObject::spawn(std::make_unique<SceneObject>("Pooled Bullets")).addBehaviour<PooledBullets>();
    pool.bullets = PooledBullets::defaultEntries();
    pool.bullets[PooledBullets::LASER_LINE].obj = kProbe;
    // Both passes must deliver the same end point and the same start. Switching the line off at
    // the end of the first pass lets the second reuse it, which is why the list still holds one
    // object afterwards.
    for (bool laser : {true, false}) {
        SceneObject* line = pool.spawn(PooledBullets::LASER_LINE, {1, 2, 0}, Quat{}, Vec3{9, 2, 0}, laser);
        EXPECT_FLOAT_EQ(probeOf(line).hitPos.x, 9.0f);
        EXPECT_FLOAT_EQ(line->transform().position().x, 1.0f);
        line->setActive(false);
    }
    EXPECT_EQ(pool.bullets[PooledBullets::LASER_LINE].list.size(), 1u);
}

TEST(Pools, EnemyShotsCarryTheirDamageAndTheParentVariantMovesThemUnderTheParent) {
    platform::TestRuntime rt;
    registerProbe();
    auto& o = SceneObject::spawn(std::make_unique<SceneObject>("Pooled Enemy Bullets"));
    o.setActive(false);
    auto& pool = o.addBehaviour<PooledEnemyBullets>();
    pool.bullets = PooledEnemyBullets::defaultEntries();
    pool.bullets[PooledEnemyBullets::ARROW].obj = kProbe;
    o.setActive(true);
    auto& target = SceneObject::spawn(std::make_unique<SceneObject>("Target"));
    // Standing at x = 10 makes world and local positions differ: an arrow placed at world 12 under
    // this parent has local x 12 - 10 = 2.
    target.transform().setPosition({10, 0, 0});

    SceneObject* arrow = pool.spawn(PooledEnemyBullets::ARROW, &target, {12, 1, 0}, Quat{}, 7);
    EXPECT_EQ(arrow->parent(), &target);
    EXPECT_FLOAT_EQ(arrow->transform().position().x, 12.0f);
    EXPECT_FLOAT_EQ(arrow->transform().localPosition().x, 2.0f);
    EXPECT_EQ(probeOf(arrow).damageOnEnable, 7);

    // Switched off under its new parent, it is reused from there.
    arrow->setActive(false);
    // The arrow is no longer a child of the pool, yet it is found because the slot's list still
    // holds it. The new damage of 9 again has to arrive before activation.
    EXPECT_EQ(pool.spawn(PooledEnemyBullets::ARROW, {3, 0, 0}, 9), arrow);
    EXPECT_EQ(probeOf(arrow).damageOnEnable, 9);
    EXPECT_EQ(pool.bullets[0].list.size(), 1u);
}

/// A switched-off bullet pool whose every slot clones the probe, `perSlot` built ahead when it
/// wakes; `missing` (when given) names a template that does not exist for the normal bullet.
static PooledBullets& probeBulletPool(int perSlot, const char* missing = nullptr) {
    registerProbe();
    auto& o = SceneObject::spawn(std::make_unique<SceneObject>("Pooled Bullets"));
    o.transform().setPosition({-50, 0, 0});
    o.setActive(false);
    auto& pool = o.addBehaviour<PooledBullets>();
    pool.bullets = PooledBullets::defaultEntries();
    for (auto& e : pool.bullets)
        e.obj = kProbe;
    // Must come after the loop, which would otherwise overwrite the missing name with the probe.
    if (missing)
        pool.bullets[PooledBullets::NORMAL_BULLET].obj = missing;
    // Set while the owner is off, like the entries, because the clones are built when the pool
    // wakes on the next line.
    pool.prebuiltPerSlot = perSlot;
    o.setActive(true);
    return pool;
}

TEST(Pools, APoolBuildsItsObjectsAheadAndHandsThemOutAsNewInTheOrderOfFreshClones) {
    platform::TestRuntime rt;
    PooledBullets& pool = probeBulletPool(3);
    SceneObject& o = pool.object();

    // Repeats the 3 given to the pool, as a size_t so that comparing it with list sizes and child
    // counts does not mix signed and unsigned.
    const std::size_t perSlot = 3;
    for (const auto& e : pool.bullets) {
        ASSERT_EQ(e.list.size(), perSlot);
        for (const auto& b : e.list)
            EXPECT_FALSE(b->activeSelf());
    }
    // The clones built ahead are all children of the pool: three for each slot.
    ASSERT_EQ(o.childCount(), perSlot * pool.bullets.size());

    // The second object of a slot is handed out as new (not placed) and moves behind its siblings.
    SceneObject* first = pool.spawn(PooledBullets::NORMAL_BULLET, {4, 1, 0}, Quat{}, 25, 0.0f);
    SceneObject* second = pool.spawn(PooledBullets::NORMAL_BULLET, {6, 1, 0}, Quat{}, 25, 0.0f);
    EXPECT_EQ(first, pool.bullets[PooledBullets::NORMAL_BULLET].list[0].get());
    EXPECT_EQ(second, pool.bullets[PooledBullets::NORMAL_BULLET].list[1].get());
    EXPECT_FLOAT_EQ(second->transform().position().x, -50.0f);
    // Each object moves to the end of the children as it is taken, so the last two are first and
    // second, the order in which two fresh clones would have been added.
    EXPECT_EQ(o.child(o.childCount() - 2), first);
    EXPECT_EQ(o.child(o.childCount() - 1), second);
    // Building ahead does not count as an activation: the probe was made switched off and woke
    // once, when it was handed out.
    EXPECT_EQ(probeOf(second).enables, 1);

    // Once handed out it is an ordinary pooled object: reused in place and placed.
    second->setActive(false);
    EXPECT_EQ(pool.spawn(PooledBullets::NORMAL_BULLET, {8, 1, 0}, Quat{}, 25, 0.0f), second);
    EXPECT_FLOAT_EQ(second->transform().position().x, 8.0f);
    EXPECT_EQ(o.child(o.childCount() - 1), second);
    // Two of the three objects built ahead covered all three spawns, so nothing was cloned on top.
    EXPECT_EQ(pool.bullets[PooledBullets::NORMAL_BULLET].list.size(), perSlot);
}

TEST(Pools, BuildingAheadSkipsASlotWithoutATemplateQuietlyAndItIsReportedWhenAsked) {
    platform::TestRuntime rt;
    PooledBullets& pool = probeBulletPool(2, "prefabs/bullets/NoSuchBullet");
    SceneObject& o = pool.object();

    // Reads the log afresh on each call, so the same count serves before and after the spawn.
    auto missingLines = [&rt] {
        int n = 0;
        for (const auto& l : rt.logLines())
            n += l.find("NoSuchBullet") != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(missingLines(), 0);
    EXPECT_TRUE(pool.bullets[PooledBullets::NORMAL_BULLET].list.empty());
    // The slot without a template adds no children; each of the others adds two.
    EXPECT_EQ(o.childCount(), 2 * (pool.bullets.size() - 1));
    EXPECT_EQ(pool.spawn(PooledBullets::NORMAL_BULLET, {4, 1, 0}, Quat{}, 25, 0.0f), nullptr);
    EXPECT_EQ(missingLines(), 1);
}

TEST(Pools, AStickyArrowEffectStaysUnderItsParentAndIsReusedFromThere) {
    platform::TestRuntime rt;
    registerProbe();
    auto& pool =
        SceneObject::spawn(std::make_unique<SceneObject>("Pooled Particles")).addBehaviour<PooledParticles>();
    pool.particles = PooledParticles::defaultEntries();
    pool.particles[PooledParticles::STICKY_ARROW].obj = kProbe;
    auto& first = SceneObject::spawn(std::make_unique<SceneObject>("First"));
    auto& second = SceneObject::spawn(std::make_unique<SceneObject>("Second"));
    SceneObject* arrow = pool.spawn(PooledParticles::STICKY_ARROW, &first, {1, 1, 0}, Quat{});
    EXPECT_EQ(arrow->parent(), &first);
    arrow->setActive(false);
    // The reuse names a different parent, so the arrow has to move from first to second and not
    // stay where it was switched off.
    EXPECT_EQ(pool.spawn(PooledParticles::STICKY_ARROW, &second, {2, 1, 0}, Quat{}), arrow);
    EXPECT_EQ(arrow->parent(), &second);
    EXPECT_FLOAT_EQ(arrow->transform().position().x, 2.0f);
}

TEST(Pools, ACloneThatGoesOutWithAnotherParentReturnsToItsPoolAndWakesOnceWhenTaken) {
    platform::TestRuntime rt;
    registerProbe();
    auto& pool =
        SceneObject::spawn(std::make_unique<SceneObject>("Pooled Particles")).addBehaviour<PooledParticles>();
    pool.particles = PooledParticles::defaultEntries();
    pool.particles[PooledParticles::STICKY_ARROW].obj = kProbe;
    auto& monster = SceneObject::spawn(std::make_unique<SceneObject>("Monster"));
    SceneObject* arrow = pool.spawn(PooledParticles::STICKY_ARROW, &monster, {1, 1, 0}, Quat{});
    ASSERT_EQ(arrow->parent(), &monster);

    // The monster dies into its own pool and comes back as a new one: the old arrow stays out.
    monster.setActive(false);
    // The arrow's own switch is off now, not just its parent's. That keeps it dark when the
    // monster comes back, so its activation count stays at 1.
    EXPECT_FALSE(arrow->activeSelf());
    monster.setActive(true);
    EXPECT_FALSE(arrow->activeInHierarchy());
    EXPECT_EQ(probeOf(arrow).enables, 1);

    // Taken again while that parent is off: back under the pool, placed, then one activation.
    monster.setActive(false);
    // Leaving the switched-off monster, being placed and being switched on must add up to one
    // activation. The count goes from 1 to 2, and the position seen in it is already the new one.
    EXPECT_EQ(pool.spawn(PooledParticles::STICKY_ARROW, {5, 0, 0}), arrow);
    EXPECT_EQ(arrow->parent(), &pool.object());
    EXPECT_TRUE(arrow->activeInHierarchy());
    EXPECT_EQ(probeOf(arrow).enables, 2);
    EXPECT_FLOAT_EQ(probeOf(arrow).positionOnEnable.x, 5.0f);
    EXPECT_EQ(pool.particles[PooledParticles::STICKY_ARROW].list.size(), 1u);
}

TEST(Pools, AClonePutOutWithItsOwnPoolStaysSwitchedOnToComeBackWithIt) {
    platform::TestRuntime rt;
    registerProbe();
    auto& holder = SceneObject::spawn(std::make_unique<SceneObject>("Pooled Particles"));
    auto& pool = holder.addBehaviour<PooledParticles>();
    pool.particles = PooledParticles::defaultEntries();
    pool.particles[PooledParticles::SMOKE].obj = kProbe;
    SceneObject* smoke = pool.spawn(PooledParticles::SMOKE, {1, 0, 0});
    holder.setActive(false);
    // Unlike a clone under a foreign parent, this one keeps its own switch on while its pool is
    // off, so switching the pool on again brings it back without another spawn.
    EXPECT_TRUE(smoke->activeSelf());
    holder.setActive(true);
    EXPECT_TRUE(smoke->activeInHierarchy());
}

TEST(Pools, EnemiesGoToTheTopOfTheSceneAndIconsFollowTheirTarget) {
    platform::TestRuntime rt;
    registerProbe();
    auto& enemies =
        SceneObject::spawn(std::make_unique<SceneObject>("Pooled Enemies")).addBehaviour<PooledEnemies>();
    enemies.monsters = PooledEnemies::defaultEntries();
    // The enum value is used as the index into this table, so a missing or misplaced entry would
    // spawn the wrong monster. The size and one template name guard against that.
    ASSERT_EQ(enemies.monsters.size(), 37u);
    EXPECT_EQ(enemies.monsters[static_cast<int>(MonstersName::GiantZombie)].obj,
              "prefabs/monsters/GiantZombie");
    enemies.monsters[static_cast<int>(MonstersName::Soiling)].obj = kProbe;
    SceneObject* m = enemies.spawn(static_cast<int>(MonstersName::Soiling), {-8, 0, 0}, Quat{});
    ASSERT_NE(m, nullptr);
    // A null parent means the top level of the scene: the enemy does not stay a child of its pool.
    EXPECT_EQ(m->parent(), nullptr);
    EXPECT_FLOAT_EQ(probeOf(m).positionOnEnable.x, -8.0f);

    auto& icons =
        SceneObject::spawn(std::make_unique<SceneObject>("Pooled Signs")).addBehaviour<PooledSignIcons>();
    icons.signs = PooledSignIcons::defaultEntries();
    icons.signs[PooledSignIcons::CAR_ICON].obj = kProbe;
    SceneObject* icon = icons.spawn(PooledSignIcons::CAR_ICON, m);
    EXPECT_EQ(probeOf(icon).target, m);
    EXPECT_EQ(PooledSignIcons::s.get(), &icons);
}

TEST(Pools, AFloatingTextShowsItsTextAtItsScreenPoint) {
    platform::TestRuntime rt;
    registerProbe();
    auto& pool = SceneObject::spawn(std::make_unique<SceneObject>("Pooled UI")).addBehaviour<PooledUI>();
    pool.poolUI = PooledUI::defaultEntries();
    pool.poolUI[PooledUI::COIN_TEXT].obj = kProbe;
    SceneObject* t = pool.spawn(PooledUI::COIN_TEXT, {640, 360, 0}, "+1");
    // The text lands in the UiText of the probe's Label child, not on the clone itself.
    EXPECT_EQ(t->getBehaviourInChildren<platform::UiText>()->text(), "+1");
    EXPECT_FLOAT_EQ(t->transform().position().y, 360.0f);
}

TEST(Pools, AFullFixedTextPoolIgnoresFurtherRequests) {
    platform::TestRuntime rt;
    registerProbe();
    auto& o = SceneObject::spawn(std::make_unique<SceneObject>("Coin Texts"));
    o.setActive(false);
    auto& pool = o.addBehaviour<PooledCoinText>();
    pool.pooledObject = kProbe;
    // Waking builds the fixed set of five, so the template name has to be set before this.
    o.setActive(true);
    ASSERT_EQ(pool.pooledObjects.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(pool.spawnText({}, "+1"), nullptr);
    // With all five in use the sixth request gets null and the list keeps its size, where the slot
    // pools would clone another.
    EXPECT_EQ(pool.spawnText({}, "+1"), nullptr);
    EXPECT_EQ(pool.pooledObjects.size(), 5u);
    // Frees one in the middle, so the next request has to search for it and cannot simply take the
    // first or last.
    pool.pooledObjects[3]->setActive(false);
    EXPECT_EQ(pool.spawnText({}, "+2"), pool.pooledObjects[3].get());
}
