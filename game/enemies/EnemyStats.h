// Stand-in: an enemy's numbers.
#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

class EnemyStats : public platform::Behaviour {
  public:
    int attackPower = 0;
};

} // namespace game
