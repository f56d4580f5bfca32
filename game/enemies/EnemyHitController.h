// The one way an enemy takes damage and dies. Player projectiles and the grenade and mine call
// getHitPos and then hit. A hit costs health, shows a floating damage number, splashes blood and
// flashes the figure; a killing hit counts the enemy off the wave, pays XP and coins, may drop
// the level's chest, and either turns the enemy to smoke at once or, for a jointed enemy, lets
// it fall limp on its hinges for 3 s first.
//
// Children by index: 0 figure (its sprites flash; for a jointed enemy its circle and box shapes
// are triggers while it lives and its limb bodies ride kinematic), 1 health bar, 2 attack zone,
// 3 text anchor.
//
// A living enemy that falls below kLostBelowY has left the field for good: it is counted off the
// wave like a death, pays nothing and goes back to the pool, so no level waits for a monster
// nobody can reach.
//
// The level's singletons (game state, player store, sound, the three pools, rewards) are used
// when present; a hit in a scene without one of them logs that once and skips what it would do.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Material.h"

#include <vector>

namespace platform {
class Body;
class HingeJoint;
class SceneObject;
class Shape;
class SpriteRenderer;
} // namespace platform

namespace game {

class EnemyAnimationController;
class EnemyStats;

class EnemyHitController : public platform::Behaviour {
  public:
    static constexpr std::size_t kFigureChild = 0;
    static constexpr std::size_t kHealthBarChild = 1;
    static constexpr std::size_t kAttackZoneChild = 2;
    static constexpr std::size_t kTextAnchorChild = 3;
    /// How long a jointed enemy lies limp before it goes up in smoke, seconds of game time.
    static constexpr float kLimpSeconds = 3.0f;
    static constexpr float kHitFlashSeconds = 0.05f;
    static constexpr float kFadePassSeconds = 0.1f;
    /// The death push: newtons per unit of forceValue.
    static constexpr float kDeathPush = 300.0f;
    static constexpr int kMinCoins = 2;
    static constexpr int kMaxCoins = 5;
    /// World height (the ground's top is 0) below which a living enemy has left the field.
    static constexpr float kLostBelowY = -30.0f;

    platform::Vec3 hitPosition;      // world point of the latest hit
    platform::Vec3 colliderPosition; // world position of the shape the latest hit struck
    platform::Body* body = nullptr;  // body of that shape: the death push goes to it
    EnemyAnimationController* anim = nullptr;
    EnemyStats* stats = nullptr;
    bool isDie = false; // from the killing hit until the enemy next becomes active
    bool isHitByExplosion = false;
    bool isHigheJoint = false; // a jointed enemy: falls limp when it dies
    platform::Material* defaultMaterial = &platform::Material::defaultMaterial();
    platform::Material* hitMaterial = &platform::Material::flash();

    /// Stores the struck shape's body, the hit point and the shape's world position; callers call
    /// it just before hit().
    void getHitPos(platform::Body* _body, platform::Vec3 _hitPos, platform::Vec3 _colliderPos);
    /// damageValue: the weapon's or ability's damage; forceValue: strength of a jointed death's
    /// push; headshot: the caller struck the head. Ignored while dying, without stats or off screen.
    void hit(int damageValue, int forceValue, bool headshot);
    void hitByExplosion();
    void clearHit();
    /// Smoke where the enemy stands, and back to the pool.
    void destroy();
    bool isInsideViewScreen() const;

    /// The damage of one hit: damageValue plus the attack bonus and, on a headshot, the headshot
    /// bonus, each the integer part of (damageValue x percent / 100) with the division in float.
    static int damageFor(int damageValue, int attackPercent, int headshotPercent, bool headshot);
    /// The coins one death drops: after each coin a fresh draw of 2..5 says whether another
    /// follows, so a death drops 2 to 5.
    static int drawCoinCount();

    /// Collects the figure's parts (sprites, shapes, limbs, joints) once the template is built, so
    /// a pooled monster's first spawn in play allocates nothing; awake does it for one built by
    /// hand.
    void built() override;
    void awake() override;
    void onEnable() override;
    /// Counts off an enemy that has fallen out of the field.
    void lateUpdate() override;

  private:
    void showHit(int damage);
    void die(int forceValue, bool headshot);
    void leaveField();
    void payOut(bool headshot);
    void dropCoins();
    void dieJoint(int attackPower);
    void activeJoints();
    void resetJoints();
    void setFigureMaterial(platform::Material* material);
    void collectParts();
    platform::Vec3 textAnchorPosition() const;
    platform::Routine hitColor();
    platform::Routine dieFadeColor();

    struct LimbPose {
        platform::SceneObject* part = nullptr;
        platform::Vec3 position;
        platform::Quat rotation;
    };

    std::vector<platform::SpriteRenderer*> m_sprites;
    std::vector<platform::Shape*> m_figureShapes; // circles and boxes below the figure
    std::vector<platform::Body*> m_limbBodies;
    std::vector<platform::HingeJoint*> m_hinges;
    std::vector<LimbPose> m_limbPoses;           // every part's authored local pose, restored on reuse
    std::vector<platform::Behaviour*> m_limpOff; // switched off while limp: animator, AI, animation
    bool m_partsCollected = false;
    platform::Material m_fadeMaterial;
    bool m_fading = false;
};

} // namespace game
