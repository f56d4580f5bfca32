// The monsters' projectiles, one look and one flight each so a player learns them by sight: the
// archer's lobbed arrow that sticks, aimed black bursts, the lily's lobbed fire ball, the
// caster's slow green dust, the witch's purple bolt, the pumpkin's bouncing ball and the
// wraith's smoke. Each leaves a trail and ends in its own puff.
#include "game/content/EnemyShotTemplates.h"

#include "game/GameLayers.h"
#include "game/content/art/Palette.h"
#include "game/enemies/CarController.h"
#include "game/enemies/EnemyProjectiles.h"
#include "game/enemies/IconSign.h"
#include "game/player/HitPlayerOnTrigger.h"
#include "game/pools/PoolTemplates.h"
#include "game/pools/PooledEnemyBullets.h"
#include "game/pools/PooledParticles.h"
#include "game/pools/PooledSignIcons.h"
#include "game/presentation/DisableBehaviours.h"
#include "game/presentation/ParticlesEffects.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/Shape.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"

#include <memory>
#include <string>

namespace game {

using namespace platform;
using Fx = ParticlesEffects::Particles;

namespace {

// Trails draw one below this, at 64, and the puffs at 70, so an impact covers the shot that caused
// it.
constexpr int kShotOrder = 65;

// Chooses which flight behaviour buildShot attaches, and with it the meaning of Shot::power.
enum class Flight { aimed, lobbed, straight };

struct Shot {
    int slot;
    const char* name;
    const char* sprite;
    Color tint;
    float size;   // world units across
    float radius; // of the contact shape
    Flight flight;
    float power;   // aimed: the push; lobbed: the angle; straight: 1 / seconds to the player
    float gravity; // the body's gravity scale
    Color trail;
    // Shown on hitting the player, on hitting the ground and on being switched off, except where
    // buildShot overrides it for the arrow and for bouncing shots.
    Fx impact;
    bool bounces = false;
};

// Each row names its own slot, so rows may stand in any order. The registered factories keep
// references to these rows, so the table must live as long as the program.
const Shot kShots[] = {
    {PooledEnemyBullets::ARROW, "Arrow", "arrow", Color::white(), 0.9f, 0.15f, Flight::lobbed, 40, 1,
     Color::hex(0xc9b27a, 0.5f), Fx::smoke},
    {PooledEnemyBullets::BLACK_BOUNCE, "Black Bounce", "shot/orb", Color::hex(0x2a2233), 0.7f, 0.3f,
     Flight::lobbed, 60, 1, Color::hex(0xff8a3d, 0.6f), Fx::blackHole, true},
    {PooledEnemyBullets::GREEN_DUST, "Green Dust", "shot/dust", Color::hex(0x7fe36b), 0.9f, 0.35f,
     Flight::straight, 0.45f, 0, Color::hex(0x9be36b, 0.6f), Fx::smoke},
    {PooledEnemyBullets::BLACK_STAR, "Black Star", "shot/star", Color::hex(0x3a3050), 0.7f, 0.25f,
     Flight::aimed, 6, 0, Color::hex(0x5a4a7a, 0.6f), Fx::blackHole},
    {PooledEnemyBullets::BLACK_BURST, "Black Burst", "shot/orb", Color::hex(0x2d2838), 0.5f, 0.2f,
     Flight::aimed, 8, 0, Color::hex(0x7f9cff, 0.6f), Fx::blackHole},
    {PooledEnemyBullets::BLACK_BURST2, "Black Burst 2", "shot/star", Color::hex(0x4a2a5a), 0.8f, 0.3f,
     Flight::aimed, 6, 0, Color::hex(0x8fb6ff, 0.7f), Fx::blackHole},
    {PooledEnemyBullets::FIRE_BALL, "Fire Ball", "fireball", Color::white(), 0.8f, 0.3f, Flight::lobbed, 50,
     1, Color::hex(0xff8a3d, 0.8f), Fx::redSmoke},
    {PooledEnemyBullets::WITCH_BULLET, "Witch Bullet", "shot/orb", Color::hex(0xb07be0), 0.55f, 0.22f,
     Flight::aimed, 7, 0, Color::hex(0x5fd3d6, 0.7f), Fx::redSmoke},
    {PooledEnemyBullets::BLACK_SMOKE, "Black Smoke", "fx/smoke", Color::hex(0x3a3344), 1.1f, 0.4f,
     Flight::aimed, 4, 0, Color::hex(0x3a3344, 0.6f), Fx::smoke},
};

// The trail is a child, so its emitter travels with the shot. At 30 particles a second living at
// most 0.45 s, about 14 exist at once, which stays under the cap of 24; a higher rate or longer
// life needs a higher cap.
void addTrail(SceneObject& shot, Color c) {
    auto& e = shot.createChild("trail").addBehaviour<ParticleEmitter>();
    e.loop = true;
    e.rate = 30.0f;
    e.burstCount = 0;
    e.maxParticles = 24;
    e.speedMin = 0.1f;
    e.speedMax = 0.5f;
    e.lifetimeMin = 0.25f;
    e.lifetimeMax = 0.45f;
    e.sizeStart = 0.3f;
    e.sizeEnd = 0.05f;
    e.colorStart = c;
    e.colorEnd = c.withAlpha(0.0f);
    e.orderInLayer = kShotOrder - 1;
}

// Builds one shot from its row. The root carries the body and the flight behaviour, a child
// carries the picture, and the trigger with its damage and effects sits on the root or, for a
// bouncing shot, on a child of its own.
std::unique_ptr<SceneObject> buildShot(const Shot& s) {
    auto o = std::make_unique<SceneObject>(s.name);
    o->layer = GameLayers::kEnemyProjectile;
    // Dynamic even for the straight flight (which sets its position): contacts need one dynamic side.
    auto& body = o->addBehaviour<Body>();
    body.setGravityScale(s.gravity);
    // Mass is fixed by hand so that it does not follow the shape's size: a radius of 0.15 and one
    // of 0.4 both weigh 0.1, and `power` means the same for each aimed shot.
    body.setUseAutoMass(false);
    body.setMass(0.1f);
    body.setFixedRotation(true);
    body.setBullet(true);
    if (s.bounces) {
        // A solid ball that bounces along the ground; its trigger core hurts the player.
        o->addBehaviour<CircleShape>(s.radius).setBounciness(0.7f);
    }
    SceneObject& look = o->createChild("look");
    auto& r = look.addBehaviour<SpriteRenderer>(s.sprite);
    r.color = s.tint;
    r.orderInLayer = kShotOrder;
    // Scales the picture so its longer side equals `size`: a sprite of 3 by 1 units with size 0.9
    // gets k = 0.3 and shows as 0.9 by 0.3. Only the child is scaled, which leaves the root's
    // contact radius in world units. Without a sprite the scale stays as it is.
    if (r.sprite) {
        const Vec2 px = r.sprite->worldSize();
        const float k = s.size / std::max(px.x, px.y);
        look.transform().setLocalScale({k, k, 1});
    }
    addTrail(*o, s.trail);
    // A bouncing shot already has a solid circle on its root, so its trigger goes on a child and
    // is a little wider: radius 0.3 gives a core of 0.36, which reaches past the solid surface.
    SceneObject& core = s.bounces ? o->createChild("core") : *o;
    core.layer = GameLayers::kEnemyProjectile;
    core.addBehaviour<CircleShape>(s.radius * (s.bounces ? 1.2f : 1.0f)).setTrigger(true);
    core.addBehaviour<HitPlayerOnTrigger>();
    auto& fx = core.addBehaviour<ParticlesEffects>();
    // An arrow leaves a stuck arrow in the player, and no puff when it is switched off. A bouncing
    // ball shows nothing on the ground, or every bounce would puff; it keeps its effect for the
    // player and for its end.
    fx.hitPlayerParticle = s.slot == PooledEnemyBullets::ARROW ? Fx::stickyArrow : s.impact;
    fx.hitGroundParticle = s.bounces ? Fx::none : s.impact;
    fx.disableParticle = s.slot == PooledEnemyBullets::ARROW ? Fx::none : s.impact;
    // The flight goes on the root, not on `core`, because the root holds the body that has to
    // move.
    switch (s.flight) {
    case Flight::aimed:
        // One step's push on a 0.1 kg shot: power 8 leaves at 8 units a second.
        o->addBehaviour<EnemyBulletShoot>().shootSpeed = s.power * 5.0f;
        break;
    case Flight::lobbed:
        o->addBehaviour<EnemyBulletThrowController>().throwAngle = s.power;
        break;
    case Flight::straight:
        // The power is a rate, not a distance per second: 0.45 means about 2.2 seconds to the
        // player from near or far.
        o->addBehaviour<GoToTarget>().speed = s.power;
        break;
    }
    return o;
}

// Takes a particle slot though it emits nothing, so an impact effect can ask for it like a puff.
// The picture is scaled by its width alone, to 0.8 units, and shifted back by 0.3 in the root's
// units; without a sprite both steps are skipped.
std::unique_ptr<SceneObject> stuckArrow() {
    auto o = std::make_unique<SceneObject>("Sticky Arrow");
    auto& r = o->createChild("look").addBehaviour<SpriteRenderer>("arrow");
    r.orderInLayer = 45;
    if (r.sprite) {
        const float k = 0.8f / r.sprite->worldSize().x;
        r.object().transform().setLocalScale({k, k, 1});
        r.object().transform().setLocalPosition({-0.3f, 0, 0});
    }
    o->addBehaviour<StickyArrow>();
    return o;
}

// `speed` and `size` are the largest values; puff() derives the slowest speed and the final size
// from them.
struct Puff {
    int slot;
    const char* name;
    const char* sprite;
    int count;
    float speed;
    float size;
    Color from, to;
};

const Puff kPuffs[] = {
    {PooledParticles::EXPLOSION, "Explosion", "fx/smoke", 40, 7, 1.6f, art::kFlashCore,
     art::kSmoke.withAlpha(0)},
    {PooledParticles::JUMP_SMOKE, "Jump Smoke", "fx/smoke", 8, 1.2f, 0.6f, art::kSmoke.withAlpha(0.7f),
     art::kSmoke.withAlpha(0)},
    {PooledParticles::RED_SMOKE, "Red Smoke", "fx/smoke", 14, 2, 0.9f, Color::hex(0xff8a3d),
     Color::hex(0x6a1a10, 0)},
    {PooledParticles::BLACK_HOLE, "Black Hole", "fx/circle", 16, 2.5f, 0.5f, Color::hex(0x2a2233),
     Color::hex(0x8e4fc4, 0)},
};

// A single burst: the cap equals the count, so no particle of it is dropped. For the explosion,
// speed 7 gives 2.1 to 7 and size 1.6 shrinks to 0.32.
std::unique_ptr<SceneObject> puff(const Puff& p) {
    auto o = std::make_unique<SceneObject>(p.name);
    auto& e = o->addBehaviour<ParticleEmitter>();
    e.maxParticles = p.count;
    e.burstCount = p.count;
    e.speedMin = 0.3f * p.speed;
    e.speedMax = p.speed;
    e.sizeStart = p.size;
    e.sizeEnd = 0.2f * p.size;
    e.lifetimeMin = 0.3f;
    e.lifetimeMax = 0.7f;
    e.colorStart = p.from;
    e.colorEnd = p.to;
    e.sprite = SpriteAtlas::find(p.sprite);
    e.orderInLayer = 70;
    // Longer than the longest particle life of 0.7 s, so the last particle has faded before the
    // object is switched off.
    o->addBehaviour<DisableByTimer>().time = 0.9f;
    return o;
}

std::unique_ptr<SceneObject> hearse() {
    auto o = std::make_unique<SceneObject>("Car");
    o->tag = "Car";
    o->layer = GameLayers::kEnemy;
    // Kinematic: contacts do not push the hearse off its course.
    o->addBehaviour<Body>(BodyType::kinematic);
    auto& r = o->createChild("look").addBehaviour<SpriteRenderer>("hearse");
    r.orderInLayer = 30;
    // On the shots' layer, the bumper meets only the player (and stays clear of the ground).
    SceneObject& hurt = o->createChild("bumper");
    hurt.layer = GameLayers::kEnemyProjectile;
    hurt.addBehaviour<BoxShape>(Vec2{4.0f, 1.4f}, Vec2{0, 0.9f}).setTrigger(true);
    // Used up on the player: a pass hurts once.
    hurt.addBehaviour<HitPlayerOnTrigger>().damage = 20;
    o->addBehaviour<CarController>().speed = 9.0f;
    return o;
}

// A disc with the hearse icon on it. Scales multiply down the tree, so the icon stands at 1.5 x
// 0.55 = 0.825 of its own size.
std::unique_ptr<SceneObject> carSign() {
    auto o = std::make_unique<SceneObject>("Car Icon");
    o->addBehaviour<IconSign>();
    SceneObject& picture = o->createChild("picture");
    picture.transform().setLocalPosition({0.8f, 0, -0.5f});
    picture.transform().setLocalScale({1.5f, 1.5f, 1});
    auto& back = picture.addBehaviour<SpriteRenderer>("fx/circle");
    back.color = art::kCoin.withAlpha(0.9f);
    back.sortingLayer = SortingLayers::id("Effects");
    SceneObject& car = picture.createChild("hearse");
    car.transform().setLocalPosition({0, 0, -0.01f});
    car.transform().setLocalScale({0.55f, 0.55f, 1});
    auto& c = car.addBehaviour<SpriteRenderer>("icon/hearse");
    c.color = art::kOutline;
    // Shares the disc's sorting layer so that the order of 1 is compared with the disc's and puts
    // the icon on top.
    c.sortingLayer = back.sortingLayer;
    c.orderInLayer = 1;
    return o;
}

} // namespace

// The slot of each row indexes the pool's path table, so it must be one of that pool's own slots.
// The lambdas capture rows by reference, which works because both tables are static; a table local
// to this function would leave them dangling.
void registerEnemyShotTemplates() {
    for (const Shot& s : kShots)
        Resources::registerTemplate(
            std::string(pool_templates::kEnemyBullets[static_cast<std::size_t>(s.slot)]),
            [&s] { return buildShot(s); });
    Resources::registerTemplate(std::string(pool_templates::kParticles[PooledParticles::STICKY_ARROW]),
                                stuckArrow);
    // Effects other rooms may paint their own way are only filled in where none exists yet.
    for (const Puff& p : kPuffs) {
        const std::string path(pool_templates::kParticles[static_cast<std::size_t>(p.slot)]);
        // Looks only at what is registered by now: a template registered later at the same path
        // still replaces the puff.
        if (!Resources::hasTemplate(path))
            Resources::registerTemplate(path, [&p] { return puff(p); });
    }
    Resources::registerTemplate(kCarTemplate, hearse);
    Resources::registerTemplate(std::string(pool_templates::kSignIcons[PooledSignIcons::CAR_ICON]), carSign);
}

} // namespace game
