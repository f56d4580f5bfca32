/*
 * Takes an enemy from a blow to its removal and readies it for its next life. getHitPos stores the
 * contact, then hit takes off health and shows the blow; at zero health die settles the wave
 * count, pay and coins. A jointed enemy then goes limp and fades before destroy switches it off,
 * while others go at once. onEnable undoes all this on the same object, using the parts and poses
 * that collectParts listed once. isDie spans the time between death and the next enabling, and
 * keeps a body from being hit or counted off twice.
 */
#include "game/enemies/EnemyHitController.h"

#include "game/GameLayers.h"
#include "game/audio/SoundController.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAnimationController.h"
#include "game/enemies/EnemyStats.h"
#include "game/enemies/HorizontalView.h"
#include "game/enemies/MissingSingleton.h"
#include "game/flow/GameController.h"
#include "game/player/PlayerManager.h"
#include "game/pools/PooledObjects.h"
#include "game/pools/PooledParticles.h"
#include "game/pools/PooledUI.h"
#include "game/presentation/Animator.h"
#include "game/rewards/RewardsController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Body.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shape.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace game {

using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

namespace {

/// Blood is thrown sideways, turned 45 degrees about the vertical.
platform::Quat bloodRotation() {
    return platform::Quat::euler(0.0f, -45.0f, 0.0f);
}

/// Screen point of a world point through the main camera, if there is one.
bool toScreen(Vec3 world, Vec3& screen) {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) {
        reportMissingOnce("a main camera");
        return false;
    }
    screen = camera->worldToScreenPoint(world);
    return true;
}

/// The integer part of (value x percent / 100): the product in integers, the division in float.
int percentOf(int value, int percent) {
    return static_cast<int>(static_cast<float>(value * percent) / 100.0f);
}

} // namespace

// Both bonuses are taken from the base value and cut to whole numbers separately. A base of 15
// with attack 10 and headshot 50 gives 15 + 1 + 7 = 23, not 24.
int EnemyHitController::damageFor(int damageValue, int attackPercent, int headshotPercent, bool headshot) {
    int damage = damageValue + percentOf(damageValue, attackPercent);
    if (headshot)
        damage += percentOf(damageValue, headshotPercent);
    return damage;
}

// A new limit is drawn after every coin, and the count stops once it has reached the latest draw.
// Draws of 3 and then 2 give two coins. There is at least one coin, and small counts are likelier
// than a single draw would make them.
int EnemyHitController::drawCoinCount() {
    int coins = 0;
    int r = 0;
    do {
        ++coins;
        r = platform::Random::range(kMinCoins, kMaxCoins + 1);
    } while (coins < r);
    return coins;
}

void EnemyHitController::built() {
    collectParts();
}

void EnemyHitController::awake() {
    anim = getBehaviour<EnemyAnimationController>();
    stats = getBehaviour<EnemyStats>();
    // built may have listed the parts already; a second pass would add every shape, pose and
    // limpOff entry twice.
    if (!m_partsCollected)
        collectParts();
}

void EnemyHitController::collectParts() {
    // Set before the figure is looked for, so an enemy without one is not searched again.
    m_partsCollected = true;
    SceneObject* figure = object().child(kFigureChild);
    if (!figure)
        return;
    figure->getBehavioursInChildren(m_sprites, true);
    for (const platform::SpriteRenderer* s : m_sprites)
        platform::SpriteAtlas::mayFlash(s->sprite); // its flash look is ready before the first hit
    std::vector<platform::Shape*> shapes;
    figure->getBehavioursInChildren(shapes, true);
    // Only circles and boxes are switched between trigger and solid when the enemy goes limp and
    // stands up; other shapes keep their setting.
    for (platform::Shape* s : shapes)
        if (s->kind() == platform::ShapeKind::circle || s->kind() == platform::ShapeKind::box)
            m_figureShapes.push_back(s);
    figure->getBehavioursInChildren(m_limbBodies, true);
    object().getBehavioursInChildren(m_hinges, true);
    // Walks the whole tree below the figure and notes each part's local pose. This has to happen
    // before the first limp fall, since resetJoints takes these poses as the upright ones. The
    // figure's own pose is not listed.
    std::vector<SceneObject*> stack{figure};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->children()) {
            m_limbPoses.push_back({c.get(), c->transform().localPosition(), c->transform().localRotation()});
            stack.push_back(c.get());
        }
    }
    if (auto* animator = getBehaviour<game::Animator>())
        m_limpOff.push_back(animator);
    // Looked up here, not through `anim`: this may run before awake sets it.
    if (auto* animation = getBehaviour<EnemyAnimationController>())
        m_limpOff.push_back(animation);
    if (auto* ai = getBehaviour<EnemyAI>())
        m_limpOff.push_back(ai);
}

void EnemyHitController::onEnable() {
    isDie = false;
    m_fading = false;
    setFigureMaterial(defaultMaterial);
    if (isHigheJoint)
        resetJoints();
    // Health is refilled before the bar is switched on, because the bar takes the health it finds
    // on enabling as its full length.
    if (stats)
        stats->health = stats->_health;
    if (SceneObject* bar = object().child(kHealthBarChild))
        bar->setActive(true);
}

void EnemyHitController::lateUpdate() {
    // A dead enemy is skipped: die has already taken it off the wave, and its limp body may still
    // fall below the limit.
    if (!isDie && transform().position().y < kLostBelowY)
        leaveField();
}

void EnemyHitController::leaveField() {
    // Gone like a monster that blew itself up: the wave counts it off, the player gains nothing.
    platform::log::info("\"{}\" fell out of the field: counted off the wave", object().name);
    if (auto* gc = levelSingleton(GameController::s, "a game state holder"))
        --gc->availableEnemies;
    // The object can be enabled again, and an attack flag left set would keep its AI standing
    // still.
    if (auto* ai = getBehaviour<EnemyAI>())
        ai->isAttacking = false;
    isDie = true;
    object().setActive(false);
}

// Call this before hit: the blood and the death push use whatever contact was stored last.
void EnemyHitController::getHitPos(platform::Body* _body, Vec3 _hitPos, Vec3 _colliderPos) {
    body = _body;
    hitPosition = _hitPos;
    colliderPosition = _colliderPos;
}

bool EnemyHitController::isInsideViewScreen() const {
    const auto view = horizontalView();
    return view && view->contains(transform().position().x);
}

// A blow counts only on a living enemy inside the horizontal view; otherwise there is no sound, no
// hit count and no damage. Health may drop below zero: 20 less 23 leaves -3, which kills just as 0
// does.
void EnemyHitController::hit(int damageValue, int forceValue, bool headshot) {
    if (!stats || isDie || !isInsideViewScreen())
        return;
    if (auto* sound = levelSingleton(SoundController::s, "a sound player"))
        sound->playHit();
    const PlayerManager* player = levelSingleton(PlayerManager::p, "the player's store");
    const int attack = player ? player->stats.attack : 0;
    const int headshotBonus = player ? player->stats.headshot : 0;
    const int damage = damageFor(damageValue, attack, headshotBonus, headshot);
    if (auto* gc = levelSingleton(GameController::s, "a game state holder"))
        ++gc->totalHit;
    stats->health -= damage;
    showHit(damage);
    // Started before the death check, so a killing blow flashes too; hitColor then sorts out which
    // look follows.
    startRoutine(hitColor());
    if (stats->health > 0)
        return;
    die(forceValue, headshot);
}

void EnemyHitController::showHit(int damage) {
    // Room for the minus sign, the longest 32-bit number with its own sign, and the end mark.
    char text[16];
    std::snprintf(text, sizeof text, "-%d", damage);
    Vec3 screen;
    if (auto* texts = levelSingleton(PooledUI::s, "the floating-text pool"))
        if (toScreen(textAnchorPosition(), screen))
            texts->spawn(PooledUI::HIT_TEXT, screen, text);
    if (auto* particles = levelSingleton(PooledParticles::pooled, "the particle pool"))
        particles->spawn(PooledParticles::BLOOD_SPLATTER, hitPosition, bloodRotation());
}

// Reached only from hit, which has made sure of stats and of isDie being false, so the wave count
// drops and the pay is given once per life.
void EnemyHitController::die(int forceValue, bool headshot) {
    if (auto* gc = levelSingleton(GameController::s, "a game state holder"))
        --gc->availableEnemies;
    // A strike under way ends with its owner: the zone goes off and the AI forgets the attack.
    if (SceneObject* zone = object().child(kAttackZoneChild))
        zone->setActive(false);
    if (auto* ai = getBehaviour<EnemyAI>())
        ai->isAttacking = false;
    payOut(headshot);
    isDie = true;
    auto* particles = levelSingleton(PooledParticles::pooled, "the particle pool");
    if (particles)
        particles->spawn(PooledParticles::BLOOD_SPLATTER2, hitPosition, bloodRotation());
    dropCoins();
    if (auto* rewards = levelSingleton(RewardsController::s, "a rewards controller"))
        rewards->spawn(transform().position());
    if (isHigheJoint) {
        dieJoint(forceValue);
        // The object stays active while it lies limp, since the fade and this delayed call run on
        // it. isDie turns further hits away in the meantime.
        invoke(&EnemyHitController::destroy, kLimpSeconds);
        return;
    }
    if (particles)
        particles->spawn(PooledParticles::SMOKE, transform().position());
    destroy();
}

// The headshot count, message and sound are extras; the XP is the same for any kill. The XP text
// needs both the text pool and a main camera, but the player is credited without them.
void EnemyHitController::payOut(bool headshot) {
    if (headshot) {
        if (auto* gc = levelSingleton(GameController::s, "a game state holder"))
            ++gc->totalHeadshot;
        if (auto* objects = levelSingleton(PooledObjects::pooled, "the object pool"))
            objects->spawn(PooledObjects::HEADSHOT_MSG, textAnchorPosition());
        if (auto* sound = levelSingleton(SoundController::s, "a sound player"))
            sound->playSound(SoundController::cHEADSHOT);
    }
    char text[24];
    std::snprintf(text, sizeof text, "+%dXP", stats->xp);
    Vec3 screen;
    if (auto* texts = levelSingleton(PooledUI::s, "the floating-text pool"))
        if (toScreen(textAnchorPosition(), screen))
            texts->spawn(PooledUI::XP_TEXT, screen, text);
    if (auto* player = levelSingleton(PlayerManager::p, "the player's store"))
        player->addXP(stats->xp);
}

void EnemyHitController::dropCoins() {
    auto* objects = levelSingleton(PooledObjects::pooled, "the object pool");
    const int coins = drawCoinCount();
    // Without an object pool the loop makes no pass, and the enemy drops nothing.
    for (int i = 0; objects && i < coins; ++i)
        objects->spawn(PooledObjects::COIN, transform().position());
}

// Switches the object off rather than deleting it, so onEnable can bring it back.
void EnemyHitController::destroy() {
    if (auto* particles = levelSingleton(PooledParticles::pooled, "the particle pool"))
        particles->spawn(PooledParticles::SMOKE, transform().position());
    object().setActive(false);
}

// The flag stands for 0.1 s and then clears itself through clearHit.
void EnemyHitController::hitByExplosion() {
    isHitByExplosion = true;
    invoke(&EnemyHitController::clearHit, 0.1f);
}

void EnemyHitController::clearHit() {
    isHitByExplosion = false;
}

// The limbs are freed before the push, so that a struck limb can answer it. The push points from
// the hit point to the struck shape: a hit at (1, 0) on a shape at (3, 0) pushes along (1, 0). Its
// strength grows with the blow's force value, not with the distance.
void EnemyHitController::dieJoint(int attackPower) {
    startRoutine(dieFadeColor());
    activeJoints();
    if (!body)
        return;
    // A blast centred on the struck shape has no direction: the normalised zero is zero, no push.
    const Vec2 away = (colliderPosition - hitPosition).xy().normalized();
    const float strength = kDeathPush * static_cast<float>(attackPower);
    body->addForceAtPosition(away * strength, colliderPosition.xy());
}

void EnemyHitController::activeJoints() {
    // Loose limbs hang on their hinges and land on the ground: limbs of one monster (or of
    // monsters side by side) never push each other apart, nor the coins dropped among them.
    if (platform::PhysicsWorld* world = platform::PhysicsWorld::current())
        for (int other : {GameLayers::kEnemy, GameLayers::kDefault, GameLayers::kCoin})
            if (world->layersCollide(GameLayers::kEnemy, other))
                world->setLayerCollision(GameLayers::kEnemy, other, false);
    // The animator and the AI stop before the limbs are loosened, so neither steers a body that is
    // now left to physics.
    for (platform::Behaviour* b : m_limpOff)
        b->setEnabled(false);
    for (platform::Shape* s : m_figureShapes)
        s->setTrigger(false);
    for (platform::Body* b : m_limbBodies)
        b->setKinematic(false);
    for (platform::HingeJoint* h : m_hinges)
        h->setEnabled(true);
}

// Reverses activeJoints step by step. The hinges let go first so they do not pull on limbs being
// put back, and the animator and AI return last, to a figure already in its pose. The layer pairs
// switched off in activeJoints stay off.
void EnemyHitController::resetJoints() {
    for (platform::HingeJoint* h : m_hinges)
        h->setEnabled(false);
    // The limbs fell where they fell: they stand up in their authored pose before they ride again.
    for (const LimbPose& pose : m_limbPoses) {
        pose.part->transform().setLocalPosition(pose.position);
        pose.part->transform().setLocalRotation(pose.rotation);
    }
    // Speed left over from the fall is cleared, or it could show when the limbs are next set
    // loose.
    for (platform::Body* b : m_limbBodies) {
        b->setKinematic(true);
        b->setVelocity({});
        b->setAngularVelocity(0.0f);
    }
    for (platform::Shape* s : m_figureShapes)
        s->setTrigger(true);
    for (platform::Behaviour* b : m_limpOff)
        b->setEnabled(true);
}

void EnemyHitController::setFigureMaterial(platform::Material* material) {
    for (platform::SpriteRenderer* s : m_sprites)
        s->material = material;
}

Vec3 EnemyHitController::textAnchorPosition() const {
    const SceneObject* anchor = object().child(kTextAnchorChild);
    return anchor ? anchor->transform().position() : transform().position();
}

platform::Routine EnemyHitController::hitColor() {
    setFigureMaterial(hitMaterial);
    // m_fading is read after the wait, not before, because the enemy may have died during the
    // flash.
    co_await platform::wait(kHitFlashSeconds);
    // A flash over the death fade hands the sprites back to the fade, not to the full look.
    setFigureMaterial(m_fading ? &m_fadeMaterial : defaultMaterial);
}

platform::Routine EnemyHitController::dieFadeColor() {
    float alpha = 1.0f;
    co_await platform::wait(0.0f);
    // The fade works on this enemy's own copy, so the default material that other sprites may
    // share keeps its alpha.
    const platform::Material& base =
        defaultMaterial ? *defaultMaterial : platform::Material::defaultMaterial();
    m_fadeMaterial = base;
    m_fadeMaterial.name = "Fade";
    m_fadeMaterial.color = base.color.withAlpha(alpha);
    // Stays true after the fade has ended, until onEnable, so a flash that ends late cannot make a
    // faded body visible again.
    m_fading = true;
    // One step of 10 x frame time per pass, 0.1 s apart: about 0.6 s at 60 frames a second, so
    // the limp fall shows and the fade has ended long before the 3 s removal. The passes end when
    // the alpha reaches 0.
    while (alpha > 0.0f) {
        // The step depends on the frame time at each pass: at 30 frames a second it is about 0.33,
        // so three or four passes do it, and a frame of 0.1 s or longer empties the alpha at once.
        alpha = std::max(0.0f, alpha - 10.0f * platform::Time::deltaTime);
        m_fadeMaterial.color.a = alpha;
        // Set again on every pass, since a hit flash may have put its own material on the sprites
        // in between.
        setFigureMaterial(&m_fadeMaterial);
        if (alpha <= 0.0f)
            break;
        co_await platform::wait(kFadePassSeconds);
    }
}

} // namespace game
