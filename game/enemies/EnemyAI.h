// Walks an enemy to the player and decides when it attacks. Every late step it faces the player
// and walks toward it by setting its body's position; a range ray probes ahead, and when it finds
// something on the player's layer while the enemy is on screen and the attack rate allows, the
// attack starts: `isAttacking` is set and the animation trigger "Attack" fires. The attack
// behaviour of the kind (MeleeAttack and others) clears `isAttacking` when its attack ends.
//
// Facing: rotation 0 about the vertical axis faces left (the drawing's own way), 180 faces right.
// Off screen, an enemy neither attacks nor takes damage, and a sign at the screen edge marks it.
#pragma once

#include "game/GameLayers.h"
#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class Body;
class SceneObject;
} // namespace platform

namespace game {

class EnemyAnimationController;
class EnemyStats;

class EnemyAI : public platform::Behaviour {
  public:
    /// The sweep of a slanted range ray: this much further toward the vertical each step.
    static constexpr float kSweepStep = 0.05f;

    platform::Ref<platform::SceneObject> target; // tagged "Player", found at start
    float speed = 0.0f;                          // drawn at start: stats.speed +- 0.5
    float attackRate = 1.0f;                     // seconds between the starts of two attacks
    float attackRange = 1.5f;
    platform::SceneObject* raycastFrom = nullptr; // origin of the range ray (the enemy if unset)
    platform::Vec2 raycastDir{1.0f, 0.0f};        // for an enemy facing right; normalised at start
    bool isAttacking = false;
    bool isWalking = false;
    int attackPower = 0; // copied at start; nothing reads it
    platform::LayerMask layerMask = GameLayers::mask(GameLayers::kPlayer);
    EnemyAnimationController* anim = nullptr;
    EnemyStats* stats = nullptr;
    platform::Vec3 targetAttackPos; // where the range ray last found its target
    float nextRate = 0.0f;          // game time before which no attack starts
    bool showEnemyIcon = false;     // a sign is out for this stretch off screen
    bool okToAttack = false;        // inside the horizontal view this step
    float xDir = 0.0f;              // the sweep offset of the range ray
    bool sweep = true;              // the ray sweeps while it finds nothing

    bool isInsideViewScreen() const;
    /// Casts the range ray (with its sweep) and reports whether it met anything in layerMask.
    bool isTargetInRange();
    bool facesLeft() const;

    void start() override;
    void lateUpdate() override;

  private:
    void markOffScreen(float x);
    void face(bool right);
    void walkToTarget(float targetX);
    platform::Vec3 rayOrigin() const;

    platform::Body* m_body = nullptr;
};

} // namespace game
