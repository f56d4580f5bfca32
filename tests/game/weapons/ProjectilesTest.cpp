#include "game/GameLayers.h"
#include "game/enemies/EnemyHitController.h"
#include "game/enemies/EnemyStats.h"
#include "game/pools/PoolTemplates.h"
#include "game/weapons/BazookaBullet.h"
#include "game/weapons/BulletLines.h"
#include "platform/render/LineRenderer.h"
#include "tests/game/weapons/PlayTestSupport.h"

#include <cmath>

using game::EnemyHitController;
using game::PooledBullets;
using game::PooledParticles;
using namespace platform;

namespace {

/// The damage every test shot carries; with no player store there is no attack bonus, so a hit
/// costs exactly this much health.
constexpr int kShotDamage = 10;
/// Enough health to take many hits without dying.
constexpr int kTough = 1000;

/// A struck enemy as the projectiles see it: the real hit controller, read through its health
/// and the level's counters.
struct Target {
    EnemyHitController* controller = nullptr;
    game::EnemyStats* stats = nullptr;
    Body* body = nullptr;
    int hits() const { return (stats->_health - stats->health) / kShotDamage; }
};

class Projectiles : public playtest::PlayFixture {
  protected:
    /// An enemy root at `x` with one box shape on a child named `shapeName`; the root is built
    /// switched off so its stats are in place when the hit controller wakes.
    Target enemy(float x, const char* shapeName = "torso", int health = kTough, float mass = 1.0f,
                 int layer = game::GameLayers::kEnemy, const char* tag = "Enemy") {
        auto owned = std::make_unique<SceneObject>("Enemy");
        owned->setActive(false);
        owned->tag = "Enemy";
        owned->transform().setPosition({x, 0, 0});
        Target t;
        t.body = &owned->addBehaviour<Body>(BodyType::kinematic);
        t.body->setMass(mass);
        SceneObject& part = owned->createChild(shapeName);
        part.layer = layer;
        part.tag = tag;
        part.addBehaviour<BoxShape>(Vec2{1, 6});
        t.stats = &owned->addBehaviour<game::EnemyStats>();
        t.stats->health = health;
        t.controller = &owned->addBehaviour<EnemyHitController>();
        SceneObject::spawn(std::move(owned)).setActive(true);
        return t;
    }
    /// Fires a projectile of `slot` from the origin straight along +x.
    void shoot(int slot) { bullets->spawn(slot, {0, 0, 0}, Quat::identity(), kShotDamage, 0.0f); }
    std::vector<Vec3> traces(int slot) {
        std::vector<Vec3> out;
        for (const auto& r : bullets->bullets[static_cast<std::size_t>(slot)].list)
            if (r && r->activeInHierarchy()) {
                if (auto* l = r->getBehaviour<game::BulletLine>())
                    out.push_back(l->hitPos);
                if (auto* l = r->getBehaviour<game::LaserLine>())
                    out.push_back(l->hitPos);
            }
        return out;
    }
};

} // namespace

TEST_F(Projectiles, AShieldStopsASingleBulletWithAPiercingSparkAndNoDamage) {
    const Target shielded = enemy(4.0f, "Shield", kTough, 1, game::GameLayers::kEnemyShield, "Enemy Shield");
    const Target behind = enemy(6.0f);
    shoot(PooledBullets::NORMAL_BULLET);
    EXPECT_EQ(shielded.hits() + behind.hits(), 0);
    EXPECT_EQ(gc->totalHit, 0);
    EXPECT_EQ(liveCount(particles->particles, PooledParticles::PIERCING), 1);
    const auto t = traces(PooledBullets::BULLET_LINE);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0].x, 3.5f, 0.01f); // drawn to the shield's face
}

TEST_F(Projectiles, ABulletWithNothingInReachDrawsTheFullRayAndHitsNothing) {
    shoot(PooledBullets::NORMAL_BULLET);
    const auto t = traces(PooledBullets::BULLET_LINE);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(std::hypot(t[0].x, t[0].y), 40.0f, 2.1f); // 40 long, scattered up to 2 vertically
    rt.stepFrames(4);
    EXPECT_TRUE(traces(PooledBullets::BULLET_LINE).empty()); // traces last 0.05 s
}

TEST_F(Projectiles, HeadshotsGoByTheStruckShapesName) {
    struct Case {
        const char* shape;
        bool headshot;
    } cases[] = {{"head", true}, {"Head", true}, {"HeadBone", true}, {"torso", false}, {"heads", false}};
    // One shot kills, and a killing headshot is what the level counts.
    float x = 3.0f;
    for (const Case& c : cases) {
        const int before = gc->totalHeadshot;
        const Target e = enemy(x, c.shape, kShotDamage);
        shoot(PooledBullets::NORMAL_BULLET);
        EXPECT_EQ(e.hits(), 1) << c.shape;
        EXPECT_EQ(gc->totalHeadshot - before, c.headshot ? 1 : 0) << c.shape;
        EXPECT_FALSE(e.controller->object().activeSelf()) << c.shape;
        x += 2.0f;
    }
}

TEST_F(Projectiles, TheShotgunFansItsThreeRaysTwoUnitsApartWhenNothingIsHit) {
    shoot(PooledBullets::TRIPPLE_BULLET);
    const auto t = traces(PooledBullets::BULLET_LINE);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_NEAR(t[1].y - t[0].y, 2.0f, 1e-4f);
    EXPECT_NEAR(t[2].y - t[0].y, -2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(t[1].x, t[0].x);
}

TEST_F(Projectiles, ALaserDamagesEveryEnemyInLineWithATracePerStruckShape) {
    const Target a = enemy(3.0f);
    const Target b = enemy(6.0f, "head", kShotDamage);
    shoot(PooledBullets::LASER_BULLET);
    EXPECT_EQ(a.hits(), 1);
    EXPECT_EQ(b.hits(), 1);
    EXPECT_EQ(gc->totalHit, 2);
    EXPECT_EQ(gc->totalHeadshot, 1); // b's head, and b died of it
    EXPECT_EQ(traces(PooledBullets::LASER_LINE).size(), 2u);
    EXPECT_EQ(liveCount(particles->particles, PooledParticles::LASER_BUBBLE), 2);
    // A second shot from the same (now reused) laser fires once, like the first.
    rt.stepFrames(5);
    shoot(PooledBullets::LASER_BULLET);
    EXPECT_EQ(a.hits(), 2);
}

TEST_F(Projectiles, TheShellsBlastPushesByMassAndHitsEachEnemyOnce) {
    // Both die of the blast and fall limp, so the push shows as the velocity the death gives:
    // 300 N per unit of push for one 0.02 s step. Heavy: push 1 on 25 kg, 300 / 25 x 0.02 = 0.24 m/s
    // away from the shell; light: push 20 - 5 = 15 on 5 kg, 4500 / 5 x 0.02 = 18 m/s.
    const Target heavy = enemy(2.0f, "torso", 30, 25.0f);
    const Target light = enemy(-2.0f, "torso", 30, 5.0f);
    for (const Target* t : {&heavy, &light}) {
        t->controller->isHigheJoint = true;
        t->body->setType(BodyType::dynamic);
        t->body->setGravityScale(0.0f);
        t->body->setMass(t == &heavy ? 25.0f : 5.0f);
    }
    SceneObject& shellObject = *Resources::loadTemplate(game::pool_templates::kBullets[3])->build().release();
    std::unique_ptr<SceneObject> owned(&shellObject);
    owned->setActive(false);
    auto& shell = *owned->getBehaviour<game::BazookaBullet>();
    SceneObject& live = SceneObject::spawn(std::move(owned));
    live.setActive(true);
    live.transform().setPosition({0, 0, 0});
    shell.radius = 10.0f;
    shell.damage = 30;
    shell.explode();
    shell.explode(); // a second contact in the same step changes nothing
    EXPECT_EQ(gc->totalHit, 2);
    EXPECT_EQ(heavy.hits(), 3); // 30 damage: one hit of three shots' worth
    EXPECT_EQ(light.hits(), 3);
    EXPECT_EQ(liveCount(particles->particles, PooledParticles::EXPLOSION), 1);
    EXPECT_FALSE(live.activeSelf());
    rt.stepFrames(2); // two frames of 1/60 s hold exactly one physics step of 0.02 s
    EXPECT_NEAR(heavy.body->velocity().x, 0.24f, 0.01f);
    EXPECT_NEAR(light.body->velocity().x, -18.0f, 0.1f);
}

TEST_F(Projectiles, AFreshTraceShrinksAtItsOwnSpeed) {
    SceneObject& o = spawn("Trace");
    o.setActive(false);
    o.addBehaviour<LineRenderer>();
    auto& s = o.addBehaviour<game::ScaleLineRenderer>();
    s.startWidth = 1.0f;
    s.endWidth = 1.0f;
    s.scaleSpeed = 1.0f;
    o.setActive(true);
    rt.stepFrames(30);
    EXPECT_NEAR(s.sWidth, 0.5f, 0.02f); // not twice as fast on its first use
}

TEST_F(Projectiles, EveryTraceIsDrawnFromTheMuzzleTowardTheAim) {
    struct Case {
        const char* what;
        int bullet;
        int line;
        float radians;
        bool target;
    } cases[] = {
        {"a laser to the right, through an enemy", PooledBullets::LASER_BULLET, PooledBullets::LASER_LINE,
         0.0f, true},
        {"a laser to the right, into nothing", PooledBullets::LASER_BULLET, PooledBullets::LASER_LINE, 0.0f,
         false},
        {"a laser to the left", PooledBullets::LASER_BULLET, PooledBullets::LASER_LINE, 3.14159265f, false},
        {"a bullet to the right", PooledBullets::NORMAL_BULLET, PooledBullets::BULLET_LINE, 0.0f, true},
    };
    for (const Case& c : cases) {
        if (c.target)
            enemy(c.radians == 0.0f ? 4.0f : -4.0f);
        const Vec3 muzzle{1.0f, 2.0f, 0.0f};
        bullets->spawn(c.bullet, muzzle, Quat::identity(), kShotDamage, c.radians);
        const float ahead = std::cos(c.radians) > 0.0f ? 1.0f : -1.0f;
        int drawn = 0;
        for (const auto& r : bullets->bullets[static_cast<std::size_t>(c.line)].list) {
            if (!r || !r->activeInHierarchy())
                continue;
            const auto* line = r->getBehaviour<LineRenderer>();
            ASSERT_NE(line, nullptr) << c.what;
            ASSERT_EQ(line->positionCount(), 2) << c.what;
            EXPECT_NEAR(line->getPosition(0).x, muzzle.x, 1e-4f) << c.what;
            EXPECT_NEAR(line->getPosition(0).y, muzzle.y, 1e-4f) << c.what;
            EXPECT_GT((line->getPosition(1).x - muzzle.x) * ahead, 2.0f) << c.what;
            ++drawn;
        }
        EXPECT_GE(drawn, 1) << c.what;
        rt.stepFrames(6); // the traces and the ray bullets go off
    }
}
