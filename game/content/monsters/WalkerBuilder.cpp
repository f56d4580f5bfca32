// Walkers: the undead, beasts and hell-kin that come on foot, and hoppers, which move the same
// way and hop only in their figure's animation.
#include "game/GameLayers.h"
#include "game/content/art/Figures.h"
#include "game/content/monsters/MonsterBuilders.h"
#include "game/content/monsters/MonsterRegistry.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAnimationController.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/EnemyHitController.h"
#include "game/enemies/EnemyStats.h"
#include "game/enemies/MeleeAttack.h"
#include "game/presentation/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Shape.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <string>

#if __has_include("game/player/HitPlayerOnTrigger.h")
#include "game/player/HitPlayerOnTrigger.h"
#define NG_HAS_HIT_PLAYER 1
#endif

namespace game {

using namespace platform;

namespace {

/// Monsters draw over the backdrop and under the player's order range.
constexpr int kFigureOrder = 10;
/// Health bar size in the monster's own units, and its gap over the head.
constexpr Vec2 kBarSize{1.0f, 0.12f};
constexpr float kBarGap = 0.35f;
constexpr float kTextGap = 0.8f;
/// The range ray leaves from the chest, but never higher than this over the feet in world
/// units, so a giant's ray still meets the player.
constexpr float kMaxRayHeight = 1.6f;
/// Where the ray leaves, ahead of the centre (figures face -x).
constexpr float kRayAhead = 0.6f;
/// Limb shapes are a little smaller than their sprites, which have a soft outline.
constexpr float kShapeInset = 0.8f;
/// A melee zone reaches no farther than this, whatever the range ray of a shooter.
constexpr float kMaxReach = 2.8f;

struct HingeLimits {
    const char* part;
    float lower;
    float upper;
};
constexpr HingeLimits kLimits[] = {{"head", -30, 30},      {"armFront", -120, 120}, {"armBack", -120, 120},
                                   {"legFront", -60, 60},  {"legBack", -60, 60},    {"tail", -45, 45},
                                   {"wingFront", -60, 60}, {"wingBack", -60, 60}};

void tintFigure(SceneObject& figure, Color tint) {
    std::vector<SpriteRenderer*> sprites;
    figure.getBehavioursInChildren(sprites, true);
    for (SpriteRenderer* s : sprites)
        if (s->object().name != "eyeGlow")
            s->color = Color{s->color.r * tint.r, s->color.g * tint.g, s->color.b * tint.b, s->color.a};
}

/// A contact shape over the part's sprite: a circle for the head, a box for the rest.
void addPartShape(SceneObject& part) {
    const auto* r = part.getBehaviour<SpriteRenderer>();
    if (!r || !r->sprite)
        return;
    const Vec2 size = r->sprite->worldSize();
    const Vec2 centre{(0.5f - r->sprite->pivot.x) * size.x, (0.5f - r->sprite->pivot.y) * size.y};
    Shape* shape = nullptr;
    if (part.name == "head")
        shape = &part.addBehaviour<CircleShape>(0.5f * std::min(size.x, size.y) * kShapeInset, centre);
    else
        shape = &part.addBehaviour<BoxShape>(size * kShapeInset, centre);
    shape->setTrigger(true);
}

/// Every part rides on a kinematic body of its own and hangs on the torso by a hinge that stays
/// off while the monster lives.
void addJoints(SceneObject& figure) {
    SceneObject* torso = figure.findChild("torso");
    Body* torsoBody = torso ? &torso->addBehaviour<Body>(BodyType::kinematic) : nullptr;
    for (const auto& child : figure.children()) {
        SceneObject& part = *child;
        if (&part == torso)
            continue;
        part.addBehaviour<Body>(BodyType::kinematic);
        if (!torsoBody)
            continue;
        auto& hinge = part.addBehaviour<HingeJoint>(torsoBody, Vec2{});
        for (const HingeLimits& l : kLimits)
            if (part.name == l.part)
                hinge.setLimits(l.lower, l.upper);
        hinge.setEnabled(false);
    }
}

void buildFigureBody(SceneObject& root, const MonsterRow& row) {
    SceneObject& figure =
        art::buildFigure(root, row.figure, kFigureOrder, SortingLayers::defaultId(), row.boss);
    tintFigure(figure, row.tint);
    for (const auto& child : figure.children()) {
        child->layer = GameLayers::kEnemy;
        addPartShape(*child);
    }
    if (row.jointed)
        addJoints(figure);
}

void addHealthBar(SceneObject& root, float height) {
    SceneObject& bar = root.createChild("health bar");
    bar.transform().setLocalPosition({0, height + kBarGap, -0.01f});
    const Sprite* white = SpriteAtlas::white();
    const Vec2 px = white->worldSize();
    auto strip = [&](SceneObject& o, Color c, int order) {
        auto& r = o.addBehaviour<SpriteRenderer>(white);
        r.color = c;
        r.orderInLayer = order;
        o.transform().setLocalScale({kBarSize.x / px.x, kBarSize.y / px.y, 1});
    };
    strip(bar.createChild("back"), Color::hex(0x15121f, 0.8f), kFigureOrder + 20);
    // The fill is scaled from the bar's left end: its sprite sits half a bar to the right of it.
    SceneObject& fill = bar.createChild("fill");
    fill.transform().setLocalPosition({-0.5f * kBarSize.x, 0, -0.001f});
    SceneObject& fillSprite = fill.createChild("strip");
    fillSprite.transform().setLocalPosition({0.5f * kBarSize.x, 0, 0});
    strip(fillSprite, Color::hex(0xe5484d), kFigureOrder + 21);
    bar.addBehaviour<EnemyHealthBar>();
}

void addAttackZone(SceneObject& root, float height, float reach) {
    SceneObject& zone = root.createChild("attack zone");
    zone.layer = GameLayers::kEnemy;
    zone.transform().setLocalPosition({-0.5f * reach, 0.5f * height, 0});
    zone.addBehaviour<BoxShape>(Vec2{reach, 0.6f * height}).setTrigger(true);
#ifdef NG_HAS_HIT_PLAYER
    zone.addBehaviour<HitPlayerOnTrigger>();
#endif
    zone.setActive(false);
}

} // namespace

std::unique_ptr<SceneObject> buildMonsterBody(const MonsterRow& row, MonsterPieces& pieces,
                                              BodyType bodyType) {
    auto root = std::make_unique<SceneObject>(std::string(monsterName(row.kind)));
    root->tag = "Enemy";
    root->layer = GameLayers::kEnemy;
    root->transform().setLocalScale({row.scale, row.scale, 1});
    // Walkers are kinematic: they walk by having their position set. Hoppers, fliers and bouncers
    // are dynamic, and EnemyAI still places them sideways.
    auto& body = root->addBehaviour<Body>(bodyType);
    if (bodyType == BodyType::dynamic) {
        body.setFixedRotation(true);
        body.setUseAutoMass(false);
        body.setMass(1.0f);
    }

    auto& stats = root->addBehaviour<EnemyStats>();
    stats.xp = row.xp;
    stats.health = row.health;
    stats.speed = row.speed;
    stats.attackPower = row.attackPower;
    stats.attackRange = row.attackRange;
    stats.attackRate = row.attackRate;
    root->addBehaviour<EnemyHitController>().isHigheJoint = row.jointed;

    const float height = art::figureHeight(row.figure);
    pieces.height = height;
    buildFigureBody(*root, row); // child 0
    addHealthBar(*root, height); // child 1
    const float reach = std::min(row.attackRange, kMaxReach) / row.scale + kRayAhead;
    addAttackZone(*root, height, reach);                                                      // child 2
    root->createChild("text anchor").transform().setLocalPosition({0, height + kTextGap, 0}); // child 3
    pieces.zone = root->child(2);
    SceneObject& rayFrom = root->createChild("ray from");
    rayFrom.transform().setLocalPosition({-kRayAhead, std::min(0.5f * height, kMaxRayHeight / row.scale), 0});
    pieces.rayFrom = &rayFrom;
    SceneObject& slashAt = root->createChild("slash");
    slashAt.transform().setLocalPosition({-reach, 0.5f * height, -0.02f});
    pieces.slashAt = &slashAt;
    SceneObject& muzzle = root->createChild("muzzle");
    muzzle.transform().setLocalPosition({-kRayAhead, 0.7f * height, 0});
    pieces.muzzle = &muzzle;

    root->addBehaviour<Animator>().style = art::figureStyle(row.figure);
    auto& ai = root->addBehaviour<EnemyAI>();
    ai.raycastFrom = &rayFrom;
    root->addBehaviour<EnemyAnimationController>();
    return root;
}

void addMelee(SceneObject& root, const MonsterRow& row, const MonsterPieces& pieces) {
    auto& melee = root.addBehaviour<MeleeAttack>();
    melee.attackingReturnTime = row.attackTime;
    melee.particleDelay = row.slashDelay;
    melee.attackParticle = row.slash;
    melee.attackParticlePos = pieces.slashAt;
}

std::unique_ptr<SceneObject> buildWalker(const MonsterRow& row) {
    MonsterPieces pieces;
    auto root = buildMonsterBody(row, pieces, BodyType::kinematic);
    addMelee(*root, row, pieces);
    return root;
}

} // namespace game
