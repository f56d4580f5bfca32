// Shows a slash effect a set delay after an attack starts, and every `delay` seconds while the
// attack lasts.
#pragma once

#include "platform/engine/Behaviour.h"

namespace platform {
class SceneObject;
}

namespace game {

class EnemyAI;

class EnemyAttackParticle : public platform::Behaviour {
  public:
    /// Numbered without a `none`, unlike MeleeAttack::AttackParticle.
    enum class ParticleType { deathSlash = 0, darkslash = 1, sunSlash = 2, frost = 3 };

    ParticleType particleType = ParticleType::deathSlash;
    platform::SceneObject* pos = nullptr; // where the effect shows (the enemy if unset)
    float delay = 0.5f;
    float secondsDelay = 0.0f;
    bool showParticle = false; // an effect is pending
    EnemyAI* ai = nullptr;

    /// The particle pool slot of an effect, or -1 for none.
    static int effectSlot(ParticleType type);

    void start() override;
    void onEnable() override;
    void lateUpdate() override;
};

} // namespace game
