#include "game/enemies/EnemyHitController.h"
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

class Projectiles : public playtest::PlayFixture {
  protected:
    /// An enemy root at `x` with one box shape on a child named `shapeName`.
    EnemyHitController& enemy(float x, const char* shapeName = "torso", float mass = 1.0f,
                              int layer = game::GameLayers::kEnemy, const char* tag = "Enemy") {
        SceneObject& root = spawn("Enemy", {x, 0, 0});
        root.tag = "Enemy";
        auto& body = root.addBehaviour<Body>(BodyType::kinematic);
        body.setMass(mass);
        SceneObject& part = root.createChild(shapeName);
        part.layer = layer;
        part.tag = tag;
        part.addBehaviour<BoxShape>(Vec2{1, 6});
        return root.addBehaviour<EnemyHitController>();
    }
    /// Fires a projectile of `slot` from the origin straight along +x.
    void shoot(int slot) { bullets->spawn(slot, {0, 0, 0}, Quat::identity(), 10, 0.0f); }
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
    EnemyHitController& shielded = enemy(4.0f, "Shield", 1, game::GameLayers::kEnemyShield, "Enemy Shield");
    EnemyHitController& behind = enemy(6.0f);
    shoot(PooledBullets::NORMAL_BULLET);
    EXPECT_EQ(shielded.hits + behind.hits, 0);
    EXPECT_EQ(liveCount(particles->entries, PooledParticles::PIERCING), 1);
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
    float x = 3.0f;
    for (const Case& c : cases) {
        EnemyHitController& e = enemy(x, c.shape);
        shoot(PooledBullets::NORMAL_BULLET);
        EXPECT_EQ(e.hits, 1) << c.shape;
        EXPECT_EQ(e.headshots, c.headshot ? 1 : 0) << c.shape;
        e.object().setActive(false);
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
    EnemyHitController& a = enemy(3.0f);
    EnemyHitController& b = enemy(6.0f, "head");
    shoot(PooledBullets::LASER_BULLET);
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(b.hits, 1);
    EXPECT_EQ(b.headshots, 1);
    EXPECT_EQ(traces(PooledBullets::LASER_LINE).size(), 2u);
    EXPECT_EQ(liveCount(particles->entries, PooledParticles::LASER_BUBBLE), 2);
    // A second shot from the same (now reused) laser fires once, like the first.
    rt.stepFrames(5);
    shoot(PooledBullets::LASER_BULLET);
    EXPECT_EQ(a.hits, 2);
}

TEST_F(Projectiles, TheShellsBlastPushesByMassAndHitsEachEnemyOnce) {
    EnemyHitController& heavy = enemy(2.0f, "torso", 25.0f);
    EnemyHitController& light = enemy(-2.0f, "torso", 5.0f);
    SceneObject& shellObject = *Resources::loadTemplate(game::kProjectileSlots[3])->build().release();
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
    EXPECT_EQ(heavy.hits, 1);
    EXPECT_EQ(heavy.lastForce, 1);
    EXPECT_EQ(light.hits, 1);
    EXPECT_EQ(light.lastForce, 15);
    EXPECT_EQ(liveCount(particles->entries, PooledParticles::EXPLOSION), 1);
    EXPECT_FALSE(live.activeSelf());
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
