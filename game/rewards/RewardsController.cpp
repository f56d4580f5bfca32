/*
 * Moves one reusable chest to where a monster died instead of creating new ones. The random draw,
 * the level's limit and a chest already taken can each refuse a drop, and a refused drop leaves
 * the count alone.
 */
#include "game/rewards/RewardsController.h"

#include "game/flow/GameController.h"
#include "game/rewards/RewardChest.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/SceneObject.h"

namespace game {

using namespace platform;

void RewardsController::awake() {
    s = this;
}

void RewardsController::spawn(Vec3 position) {
    if (Random::range(0, kOneIn) != 0)
        return;
    // Counts 0, 1 and 2 pass; at 3 the level has had its chests.
    if (totalChestSpawn > kMaxChests - 1 || !ready)
        return;
    SceneObject* chest = object().child(0);
    if (!chest) {
        log::warn("RewardsController \"{}\" has no chest (child 0)", object().name);
        return;
    }
    const RewardChest* inside = chest->getBehaviourInChildren<RewardChest>(true);
    if (inside && inside->isOpen())
        return;
    ++totalChestSpawn;
    // Off and on again, so a chest still on screen is reset closed at its new place.
    chest->setActive(false);
    // Moved while off, so RewardChest::onEnable runs at the new place.
    chest->transform().setPosition(position);
    chest->setActive(true);
}

void RewardsController::playState() {
    if (GameController* gc = GameController::s.get())
        gc->changeState(GameController::State::play);
}

} // namespace game
