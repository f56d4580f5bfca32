/*
 * Saves full health in awake, which must run before onEnable first restores it.
 */
#include "game/enemies/EnemyStats.h"

namespace game {

void EnemyStats::awake() {
    _health = health;
}

void EnemyStats::onEnable() {
    health = _health;
}

} // namespace game
