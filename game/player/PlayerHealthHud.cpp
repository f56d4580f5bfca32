/*
 * Copies the game's current health into the bar and the number, touching them only when the value
 * to show has changed.
 */
#include "game/player/PlayerHealthHud.h"

#include "game/flow/GameController.h"
#include "game/player/PlayerManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiText.h"

#include <algorithm>

namespace game {

void PlayerHealthHud::lateUpdate() {
    const GameController* gc = GameController::s.get();
    if (!gc)
        return;
    // Full health is latched from the first positive value found, so later changes to either
    // source never rescale the bar.
    if (m_full <= 0)
        m_full = PlayerManager::p ? PlayerManager::p->stats.health : gc->playerCurrentHealth;
    const int health = std::max(0, gc->playerCurrentHealth);
    if (health == m_shown || m_full <= 0)
        return;
    m_shown = health;
    if (platform::SceneObject* f = fill.get())
        f->transform().setLocalScale(
            {std::clamp(static_cast<float>(health) / static_cast<float>(m_full), 0.0f, 1.0f), 1, 1});
    if (platform::UiText* t = text.get())
        t->setText(health);
}

} // namespace game
