// The pools of a level hand out the game's own effects: every slot names a template that builds,
// and each effect shows up where its event happens.
#include "game/GameLayers.h"
#include "game/player/PlayerInputController.h"
#include "game/pools/PooledBullets.h"
#include "game/pools/PooledEnemies.h"
#include "game/pools/PooledEnemyBullets.h"
#include "game/pools/PooledObjects.h"
#include "game/pools/PooledParticles.h"
#include "game/pools/PooledSignIcons.h"
#include "game/pools/PooledUI.h"
#include "game/weapons/WeaponController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shape.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/ui/UiText.h"
#include "tests/game/content/GameRuntime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

/// The active objects of a pool slot.
std::vector<SceneObject*> live(const game::PoolEntry& entry) {
    std::vector<SceneObject*> out;
    for (const auto& r : entry.list)
        if (r && r->activeInHierarchy())
            out.push_back(r.get());
    return out;
}

/// A level as the game loads it, its player found.
class LevelPools : public ::testing::Test {
  protected:
    PhysicsWorld world{{0.0f, -9.81f}}; // shots find what they strike
    GameRuntime content;
    TestRuntime& rt = content.rt;
    SceneObject* player = nullptr;

    void SetUp() override {
        rt.engine().addSystem(world);
        game::applyGameCollisionMatrix(world);
        ASSERT_TRUE(rt.loadScene("Level-1"));
        rt.stepFrames(2);
        player = SceneObject::findWithTag("Player");
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(game::PooledObjects::pooled && game::PooledParticles::pooled && game::PooledBullets::p);
    }

    /// The one live particle effect of `slot`, which must be emitting.
    const ParticleEmitter* oneEffect(int slot) {
        const auto effects = live(game::PooledParticles::pooled->particles[static_cast<std::size_t>(slot)]);
        if (effects.size() != 1) {
            ADD_FAILURE() << "slot " << slot << " has " << effects.size() << " live effects";
            return nullptr;
        }
        const ParticleEmitter* e = effects[0]->getBehaviour<ParticleEmitter>();
        if (!e || e->particleCount() == 0) {
            ADD_FAILURE() << "slot " << slot << " shows no particles";
            return nullptr;
        }
        return e;
    }
};

template <class Entry> void expectEverySlotBuilds(const char* pool, const std::vector<Entry>& entries) {
    ASSERT_FALSE(entries.empty()) << pool;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& path = entries[i].obj;
        if (path.empty())
            continue; // a numbered slot nothing spawns
        const Template* t = Resources::loadTemplate(path);
        ASSERT_NE(t, nullptr) << pool << " slot " << i << ": \"" << path << "\"";
        EXPECT_NE(t->build(), nullptr) << pool << " slot " << i << ": \"" << path << "\"";
    }
}

} // namespace

TEST_F(LevelPools, EverySlotNamesATemplateThatBuilds) {
    expectEverySlotBuilds("objects", game::PooledObjects::pooled->objs);
    expectEverySlotBuilds("bullets", game::PooledBullets::p->bullets);
    expectEverySlotBuilds("enemies", game::PooledEnemies::p->monsters);
    expectEverySlotBuilds("enemy bullets", game::PooledEnemyBullets::pooled->bullets);
    expectEverySlotBuilds("particles", game::PooledParticles::pooled->particles);
    expectEverySlotBuilds("sign icons", game::PooledSignIcons::s->signs);
    expectEverySlotBuilds("ui", game::PooledUI::s->poolUI);
}

TEST_F(LevelPools, ASlotNothingUsesSpawnsNothingAndSaysSoOnce) {
    auto& objects = *game::PooledObjects::pooled;
    for (std::size_t i = 0; i < objects.objs.size(); ++i) {
        if (!objects.objs[i].obj.empty())
            continue;
        EXPECT_EQ(objects.spawn(static_cast<int>(i), {}), nullptr);
        EXPECT_EQ(objects.spawn(static_cast<int>(i), {}), nullptr);
    }
    int lines = 0;
    for (const std::string& l : rt.logLines())
        lines += l.find("a slot that nothing uses") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1); // the objects' one unused slot, asked for twice
}

TEST_F(LevelPools, AJumpThrowsSmokeAtTheFeet) {
    auto* input = player->getBehaviour<game::PlayerInputController>();
    ASSERT_NE(input, nullptr);
    input->okToJump = true;
    input->jump();
    const ParticleEmitter* smoke = oneEffect(game::PooledParticles::JUMP_SMOKE);
    ASSERT_NE(smoke, nullptr);
    EXPECT_NEAR(smoke->transform().position().x, input->feetPos->transform().position().x, 1e-4f);
    EXPECT_NEAR(smoke->transform().position().y, input->feetPos->transform().position().y, 1e-4f);
}

TEST_F(LevelPools, AReloadingGunShowsOneMessageOverThePlayerWhereItWasLastFired) {
    auto* weapons = player->getBehaviour<game::WeaponController>();
    ASSERT_NE(weapons, nullptr);
    const auto& slot = game::PooledObjects::pooled->objs[game::PooledObjects::RELOAD_MSG];
    weapons->fireWeapon();
    EXPECT_TRUE(live(slot).empty()) << "a ready gun shows no message";

    weapons->reload();
    // Exactly one message, over the head as it is now, its text showing.
    auto oneMessageShown = [&] {
        const auto messages = live(slot);
        if (messages.size() != 1)
            return false;
        const SceneObject* m = messages[0];
        const Vec3 at = weapons->reloadMsgPos->transform().position();
        const UiText* text = m->getBehaviourInChildren<UiText>();
        return std::abs(m->transform().position().x - at.x) < 1e-4f &&
               std::abs(m->transform().position().y - at.y) < 1e-4f && text && text->text() == "RELOADING" &&
               text->color.a > 0.5f;
    };
    weapons->fireWeapon();
    EXPECT_TRUE(oneMessageShown());
    // A resting finger asks every frame while the player moves: the newest message replaces the
    // one before instead of leaving a trail.
    for (int frame = 0; frame < 5; ++frame) {
        player->transform().setPosition(player->transform().position() + Vec3{0.3f, 0.2f, 0});
        rt.stepFrame();
        weapons->fireWeapon();
        EXPECT_TRUE(oneMessageShown()) << "frame " << frame;
    }
    // Gone half a second after the last request, and shown again by the next one.
    rt.stepSeconds(0.5f);
    EXPECT_TRUE(live(slot).empty());
    ASSERT_TRUE(weapons->isReloading());
    weapons->fireWeapon();
    EXPECT_TRUE(oneMessageShown());
}

TEST_F(LevelPools, ALaserShotRaisesBubblesAtItsMuzzle) {
    const Vec3 muzzle{-3, 2, 0};
    game::PooledBullets::p->spawn(game::PooledBullets::LASER_BULLET, muzzle, Quat::identity(), 10, 0.0f);
    rt.stepFrame();
    const ParticleEmitter* bubbles = oneEffect(game::PooledParticles::LASER_BUBBLE);
    ASSERT_NE(bubbles, nullptr);
    EXPECT_NEAR(bubbles->transform().position().x, muzzle.x, 1e-4f);
    EXPECT_NEAR(bubbles->transform().position().y, muzzle.y, 1e-4f);
}

TEST_F(LevelPools, ABulletStoppedByAShieldThrowsSparksWhereItStruck) {
    auto shield = std::make_unique<SceneObject>("Shield");
    shield->tag = "Enemy Shield";
    shield->layer = game::GameLayers::kEnemyShield;
    shield->transform().setPosition({6, 2, 0});
    shield->addBehaviour<Body>(BodyType::kinematic);
    shield->addBehaviour<BoxShape>(Vec2{1, 8});
    SceneObject::spawn(std::move(shield));
    rt.stepFrame();
    game::PooledBullets::p->spawn(game::PooledBullets::NORMAL_BULLET, {0, 2, 0}, Quat::identity(), 10, 0.0f);
    const ParticleEmitter* sparks = oneEffect(game::PooledParticles::PIERCING);
    ASSERT_NE(sparks, nullptr);
    EXPECT_NEAR(sparks->transform().position().x, 5.5f, 0.01f); // the shield's face
}

TEST_F(LevelPools, AReusedHeadshotMessageShowsItsTextWhereItIsSpawnedAndFloatsUp) {
    auto& pool = *game::PooledObjects::pooled;
    struct Case {
        Vec3 at;
    } cases[] = {{{0, 3, 0}}, {{-4, 5, 0}}, {{2, 1, 0}}}; // the same message each time
    SceneObject* first = nullptr;
    for (const Case& c : cases) {
        SceneObject* m = pool.spawn(game::PooledObjects::HEADSHOT_MSG, c.at);
        ASSERT_NE(m, nullptr);
        if (!first)
            first = m;
        EXPECT_EQ(m, first) << "reused";
        const UiText* text = m->getBehaviourInChildren<UiText>();
        ASSERT_NE(text, nullptr) << "the text shows";
        EXPECT_EQ(text->text(), "HEADSHOT");
        EXPECT_GT(text->color.a, 0.9f);
        EXPECT_NEAR(text->transform().position().x, c.at.x, 1e-4f);
        EXPECT_NEAR(text->transform().position().y, c.at.y, 1e-4f);
        rt.stepSeconds(0.8f);
        EXPECT_GT(text->transform().position().y, c.at.y + 0.3f) << "floats up as it fades";
        EXPECT_LT(text->color.a, 0.8f);
        rt.stepSeconds(0.7f);
        EXPECT_FALSE(m->activeInHierarchy()) << "handed back";
    }
}

TEST_F(LevelPools, APoolGrowingInPlayJoinsTheFrameOrderWithoutAWalkOfEveryScene) {
    auto& objects = *game::PooledObjects::pooled;
    const auto& coins = objects.objs[game::PooledObjects::COIN];
    const std::size_t prebuilt = coins.list.size();
    const std::uint64_t rebuilds = Engine::current().orderRebuilds();
    std::vector<SceneObject*> handed;
    for (std::size_t i = 0; i <= prebuilt; ++i) // one more than the pool holds
        handed.push_back(
            objects.spawn(game::PooledObjects::COIN, {static_cast<float>(i) * 0.5f, 3.0f, 0.0f}));
    rt.stepFrame();
    ASSERT_GT(coins.list.size(), prebuilt);
    EXPECT_EQ(Engine::current().orderRebuilds(), rebuilds);
    // The grown coin is handed out live, in the same order a fresh walk gives.
    SceneObject* grown = handed.back();
    ASSERT_NE(grown, nullptr);
    EXPECT_TRUE(grown->activeInHierarchy());
    const std::vector<Behaviour*> spliced = Engine::current().behaviourOrder();
    Engine::current().markOrderDirty();
    EXPECT_EQ(Engine::current().behaviourOrder(), spliced);
}

TEST_F(LevelPools, AKillingHitsDamageAndXpStandOneOverTheOtherThenRiseFadeAndGoHome) {
    auto& texts = *game::PooledUI::s;
    // A killing hit spawns both at one screen point (the monster's text anchor).
    const Vec3 at{640.0f, 400.0f, 0.0f};
    SceneObject* damage = texts.spawn(game::PooledUI::HIT_TEXT, at, "-20");
    SceneObject* xp = texts.spawn(game::PooledUI::XP_TEXT, at, "+4XP");
    ASSERT_TRUE(damage && xp);
    rt.stepFrame();
    auto bounds = [](SceneObject& o, Vec2& lo, Vec2& hi) {
        const auto* t = o.getBehaviour<UiText>();
        ASSERT_NE(t, nullptr);
        const Vec3 p = o.transform().position();
        lo = Vec2{p.x, p.y} + t->rectMin();
        hi = Vec2{p.x, p.y} + t->rectMax();
    };
    Vec2 dLo, dHi, xLo, xHi;
    bounds(*damage, dLo, dHi);
    bounds(*xp, xLo, xHi);
    EXPECT_GE(dLo.y, xHi.y) << "the damage stands over the XP, not on it";
    const float startY = damage->transform().position().y;
    rt.stepSeconds(0.6f);
    EXPECT_GT(damage->transform().position().y, startY + 10.0f) << "it floats up as it fades";
    EXPECT_LT(damage->getBehaviour<UiText>()->color.a, 0.6f);
    rt.stepSeconds(0.5f);
    EXPECT_FALSE(damage->activeInHierarchy()) << "faded out, it is back in its pool";
    EXPECT_FALSE(xp->activeInHierarchy());
}

// A kill drops its coins in one spot. They pass through one another, so each lands on the ground
// and comes to rest there, asleep: no heap, and no coin hopping in place, that keeps the physics
// busy for their 15 s of life.
TEST_F(LevelPools, CoinsDroppedTogetherEachLandOnTheGroundAndFallAsleep) {
    std::vector<SceneObject*> coins;
    const float x = player->transform().position().x + 25.0f; // out of the player's reach
    for (int i = 0; i < 12; ++i)
        coins.push_back(game::PooledObjects::pooled->spawn(game::PooledObjects::COIN, {x, 2, 0}));
    rt.stepSeconds(6.0f);
    for (SceneObject* coin : coins) {
        ASSERT_TRUE(coin->activeSelf());
        EXPECT_NEAR(coin->transform().position().y, 0.4f, 0.05f) << "a coin on another";
        EXPECT_FALSE(coin->getBehaviour<platform::Body>()->isAwake());
    }
}
