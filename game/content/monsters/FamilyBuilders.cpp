// The families that do more than walk and strike: shooters, hoppers, fliers, bouncers, runners
// and the brawler of the last level. Each starts from the body every monster shares and adds its
// attack and its way of moving, with the numbers of its row.
#include "game/GameLayers.h"
#include "game/content/monsters/MonsterBuilders.h"
#include "game/content/monsters/MonsterRegistry.h"
#include "game/enemies/Bouncing.h"
#include "game/enemies/ConstantJump.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/FlyingAttack.h"
#include "game/enemies/FlyingController.h"
#include "game/enemies/RangeAttack.h"
#include "game/enemies/SuicideAttack.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/Shape.h"

#include <algorithm>
#include <string>

namespace game {

using namespace platform;

namespace {

/// The shots of a volley leave this far apart, seconds.
constexpr float kVolleyGap = 0.25f;
/// How long a shooter holds still after its last shot, seconds.
constexpr float kAfterShot = 0.4f;
/// The muzzles of a volley fan out this far apart, in the monster's own units.
constexpr float kVolleySpread = 0.35f;
/// A flier's range ray looks down and ahead at 45 degrees.
constexpr Vec2 kFlierRay{1.0f, -1.0f};

/// One RangeAttack per shot of the row's volley: the shots leave kVolleyGap apart from muzzles
/// fanned out over one another, and the attack ends for all of them at once.
void addShots(SceneObject& root, const MonsterRow& row, const MonsterPieces& pieces) {
    const RangeAttack::BulletType bullet = row.bullet.value_or(RangeAttack::BulletType::blackBrust);
    const int shots = std::max(1, row.volley);
    const float end = row.windUp + static_cast<float>(shots - 1) * kVolleyGap + kAfterShot;
    for (int i = 0; i < shots; ++i) {
        SceneObject* muzzle = pieces.muzzle;
        if (i > 0) {
            muzzle = &root.createChild("muzzle " + std::to_string(i));
            const Vec3 at = pieces.muzzle->transform().localPosition();
            const float up = static_cast<float>((i + 1) / 2) * kVolleySpread * (i % 2 ? 1.0f : -1.0f);
            muzzle->transform().setLocalPosition({at.x, at.y + up, at.z});
        }
        auto& shot = root.addBehaviour<RangeAttack>();
        shot.shootPos = muzzle;
        shot.bulletType = bullet;
        shot.attackingDelay = row.windUp + static_cast<float>(i) * kVolleyGap;
        shot.attackingReturnTime = end - shot.attackingDelay;
    }
}

/// A solid round foot that stands on the ground, for the monsters moved by physics.
void addFoot(SceneObject& root, const MonsterPieces& pieces, float bounciness = 0.0f) {
    const float r = 0.22f * pieces.height;
    auto& foot = root.addBehaviour<CircleShape>(r, Vec2{0.0f, r});
    foot.setBounciness(bounciness);
    foot.setFriction(0.0f);
}

} // namespace

std::unique_ptr<SceneObject> buildRangedWalker(const MonsterRow& row) {
    MonsterPieces pieces;
    auto root = buildMonsterBody(row, pieces, BodyType::kinematic);
    addShots(*root, row, pieces);
    return root;
}

std::unique_ptr<SceneObject> buildHopper(const MonsterRow& row) {
    MonsterPieces pieces;
    auto root = buildMonsterBody(row, pieces, BodyType::dynamic);
    addFoot(*root, pieces);
    SceneObject& feet = root->createChild("feet");
    feet.transform().setLocalPosition({0.0f, 0.05f, 0.0f});
    auto& jump = root->addBehaviour<ConstantJump>();
    jump.rayPos = &feet;
    jump.distance = 0.15f;
    jump.jumpForce = row.jump;
    addMelee(*root, row, pieces);
    return root;
}

std::unique_ptr<SceneObject> buildFlier(const MonsterRow& row) {
    MonsterPieces pieces;
    auto root = buildMonsterBody(row, pieces, BodyType::dynamic);
    addFoot(*root, pieces);
    auto* ai = root->getBehaviour<EnemyAI>();
    ai->raycastDir = kFlierRay;
    ai->raycastFrom = root.get();
    auto& fly = root->addBehaviour<FlyingController>();
    fly.bFlyingAttack = row.dive;
    fly.distance = row.hover;
    fly.jumpForce = std::max(2.0f, 0.8f * row.hover);
    auto& drift = root->addBehaviour<RandomFlyingDistance>();
    drift.fc = &fly;
    drift.minDistance = static_cast<int>(row.hover);
    drift.maxDistance = static_cast<int>(row.hover) + 2;
    if (row.dive) {
        auto& dive = root->addBehaviour<FlyingAttack>();
        dive.attackingDelay = row.windUp;
        dive.attackingReturnTime = row.attackTime;
        dive.attackSpeed = row.diveForce;
    }
    if (row.bullet)
        addShots(*root, row, pieces);
    return root;
}

std::unique_ptr<SceneObject> buildBouncer(const MonsterRow& row) {
    MonsterPieces pieces;
    auto root = buildMonsterBody(row, pieces, BodyType::dynamic);
    addFoot(*root, pieces, 1.0f);
    // Its whole body hurts: the zone stays on between strikes and comes back after a bounce.
    pieces.zone->setActive(true);
    auto& bounce = root->addBehaviour<Bouncing>();
    bounce.velocityX = std::max(1.5f, row.speed);
    bounce.velocityY = row.jump;
    bounce.attackCollider = pieces.zone;
    addMelee(*root, row, pieces);
    return root;
}

std::unique_ptr<SceneObject> buildRunner(const MonsterRow& row) {
    MonsterPieces pieces;
    auto root = buildMonsterBody(row, pieces, BodyType::kinematic);
    auto& fuse = root->addBehaviour<SuicideAttack>();
    fuse.attackingDelay = row.windUp;
    fuse.radius = row.blast;
    return root;
}

std::unique_ptr<SceneObject> buildBrawler(const MonsterRow& row) {
    MonsterPieces pieces;
    auto root = buildMonsterBody(row, pieces, BodyType::kinematic);
    addMelee(*root, row, pieces);
    addShots(*root, row, pieces);
    return root;
}

MonsterBuilder familyBuilder(std::string_view family, bool* isStandIn) {
    struct Family {
        std::string_view name;
        MonsterBuilder build;
    };
    static constexpr Family kFamilies[] = {
        {"walker", buildWalker},
        {"fast walker", buildWalker},
        {"boss walker", buildWalker},
        {"ranged walker", buildRangedWalker},
        {"boss ranged walker", buildRangedWalker},
        {"caster", buildRangedWalker},
        {"still", buildRangedWalker},
        {"hopper", buildHopper},
        {"boss hopper", buildHopper},
        {"flier", buildFlier},
        {"boss flier", buildFlier},
        {"bouncer", buildBouncer},
        {"boss bouncer", buildBouncer},
        {"runner", buildRunner},
        {"final boss", buildBrawler},
    };
    for (const Family& f : kFamilies)
        if (f.name == family) {
            if (isStandIn)
                *isStandIn = false;
            return f.build;
        }
    if (isStandIn)
        *isStandIn = true;
    return buildWalker;
}

} // namespace game
