#include "game/enemies/EnemyHealthBar.h"

#include "game/Comfort.h"
#include "game/enemies/EnemyStats.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace game {

void EnemyHealthBar::onEnable() {
    resetBar();
}

void EnemyHealthBar::start() {
    resetBar();
}

void EnemyHealthBar::resetBar() {
    fillBar = object().child(kFillChild);
    // The fill takes the health colour of the chosen palette.
    if (fillBar)
        if (auto* strip = fillBar->getBehaviourInChildren<platform::SpriteRenderer>())
            strip->color = Comfort::healthColor();
    const platform::SceneObject* enemy = object().parent();
    eStats = enemy ? enemy->getBehaviour<EnemyStats>() : nullptr;
    if (!eStats)
        return;
    maxHealth = static_cast<float>(eStats->health);
    currentHealth = maxHealth;
    value = static_cast<float>(eStats->health) / 100.0f;
}

void EnemyHealthBar::lateUpdate() {
    if (value <= 0.0f) {
        value = 0.0f;
        object().setActive(false);
        return;
    }
    if (!eStats || maxHealth <= 0.0f)
        return;
    currentHealth = static_cast<float>(eStats->health);
    // Never longer than its frame, even for health above the last reset's.
    value = std::min(currentHealth / maxHealth, 1.0f);
    if (fillBar)
        fillBar->transform().setLocalScale({value, 1.0f, 1.0f});
    // The bar never mirrors when the enemy turns round.
    transform().setRotation(platform::Quat::identity());
}

} // namespace game
