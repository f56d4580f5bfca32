// The blast of a grenade or a mine, and what the two have in common: an ability entry for their
// damage, a push, a radius and the layers searched.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

#include <string>
#include <vector>

namespace platform {
class Shape;
}

namespace game {

/// A thing that explodes once: the grenade and the mine derive from it.
class AbilityBlast : public platform::Behaviour {
  public:
    static constexpr float kDefaultRadius = 4.0f;

    std::string abilitiesName; // the entry whose damage is used
    int damage = 10;           // replaced by the entry's damage at the first start
    int force = 30;            // push handed to each enemy, less its mass
    float radius = kDefaultRadius;
    int layerMask = 8192; // layer 13, the monsters

    /// The blast: its sound, the damage, and back to the pool. A second call before the object is
    /// used again does nothing, so two contacts in one step make one blast.
    void explode();
    /// The damage part: the explosion effect, the camera kick, and one hit for each enemy whose
    /// shapes overlap the radius (consecutive shapes of one enemy make one hit).
    void hitObjectInRange();
    bool exploded() const { return m_exploded; }

    AbilityBlast();
    /// Takes `damage` from the entry; an unknown entry keeps the authored damage (logged).
    void start() override;

  protected:
    /// Ready to explode again: each time the object is used.
    void arm() { m_exploded = false; }

  private:
    bool m_exploded = false;
    std::vector<platform::Shape*> m_shapes; // scratch of the overlap query
};

/// The push an enemy gets from a blast: `force` less the integer part of its root body's mass,
/// at least 1.
int blastPush(int force, float rootMass);

} // namespace game
