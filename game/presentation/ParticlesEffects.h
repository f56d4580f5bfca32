// Particle effects put on screen by authored objects: a pooled effect when the object appears or
// goes, or touches the ground or the player; a looping effect that stops looping after a while;
// an effect drawn in front of the scene.
#pragma once

#include "platform/engine/Behaviour.h"

namespace platform {
class SceneObject;
struct Collision;
} // namespace platform

namespace game {

class ParticlesEffects : public platform::Behaviour {
  public:
    enum class Particles {
        none = 0,
        smoke = 1,
        bloodSplatter = 2,
        blackHole = 3,
        stickyArrow = 4,
        redSmoke = 5,
        blackSmoke = 6
    };

    Particles enableParticle = Particles::none;
    Particles disableParticle = Particles::none;
    Particles hitPlayerParticle = Particles::none; // attached to the touching object
    Particles hitGroundParticle = Particles::none;

    /// Spawns the effect of `p`; `parent` is used by stickyArrow only. Nothing without a pool.
    void showParticle(Particles p, platform::SceneObject* parent);

    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(const platform::Collision& collision) override;
    void onCollisionEnter(const platform::Collision& collision) override;

  private:
    void touched(platform::SceneObject* other, platform::SceneObject* attachTo);
};

/// Lets the emitter on its object loop for `time` seconds after each activation, then lets the
/// current cycle finish.
class DisableParticleLoop : public platform::Behaviour {
  public:
    float time = 1.0f;

    void start() override;
    void onEnable() override;

  private:
    platform::Routine stopLooping();
};

/// Draws the emitter on its object in the "Foreground" layer, order 2.
class SortingLayer : public platform::Behaviour {
  public:
    void start() override;
};

} // namespace game
