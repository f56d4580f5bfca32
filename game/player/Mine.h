// The mine: dropped at the player's feet, it falls to the ground and lies there, on the
// "Abilities" layer once it has touched the ground, until a monster touches it. It has no time
// limit.
#pragma once

#include "game/player/AbilityBlast.h"
#include "platform/engine/Ref.h"

namespace platform {
class SceneObject;
struct Collision;
} // namespace platform

namespace game {

class Mine : public AbilityBlast {
  public:
    /// Seconds of one blink of the armed light.
    static constexpr float kBlinkSeconds = 0.8f;

    /// The light that blinks while the mine lies armed (optional).
    platform::Ref<platform::SceneObject> light;

    Mine() { damage = 30; }
    /// Armed: it has touched the ground and lies on the "Abilities" layer.
    bool armed() const;

    /// Dropped: upright, and ready to explode again.
    void onEnable() override;
    /// The object named "Ground" arms it on the "Abilities" layer; a monster sets it off.
    void onCollisionEnter(const platform::Collision& collision) override;
    /// Any trigger sets it off (a monster's limbs and attack zones are triggers).
    void onTriggerEnter(const platform::Collision& collision) override;
    /// Blinks the light while armed.
    void update() override;

  private:
    int m_dropLayer = -1; // the layer it falls on, restored at each drop
    float m_armedAt = 0.0f;
};

} // namespace game
