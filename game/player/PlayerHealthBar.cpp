/*
 * Shows the player's health on the HUD, as a scaled bar and as a line of text. Both behaviours
 * look up the player through findPlayerStats at start, take the health found there as the maximum,
 * and read the current value again in every lateUpdate. Without stats they leave the display
 * alone.
 */
#include "game/player/PlayerHealthBar.h"

#include "game/Comfort.h"
#include "game/player/PlayerStatsHandler.h"
#include "game/presentation/TextLine.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <algorithm>

namespace game {

// Also hands back the tagged object through player, which is set even when that object has no
// stats and the result is null.
PlayerStatsHandler* findPlayerStats(platform::SceneObject*& player) {
    player = platform::SceneObject::findWithTag("Player");
    PlayerStatsHandler* stats = player ? player->getBehaviour<PlayerStatsHandler>() : nullptr;
    if (!stats)
        platform::log::warn("no player with stats in this scene: the HUD shows nothing");
    return stats;
}

void PlayerHealthBar::start() {
    pStatsH = findPlayerStats(player);
    fillBar = object().child(0);
    // The fill takes the health colour of the chosen palette.
    if (fillBar)
        if (auto* image = fillBar->getBehaviour<platform::UiImage>())
            image->color = Comfort::healthColor();
    // The health must already hold its starting value here: if it starts at 80, a later 40 gives a
    // bar of 0.5.
    maxHealth = currentHealth = pStatsH ? static_cast<float>(pStatsH->health) : 0.0f;
    value = prevValue = 1.0f;
}

void PlayerHealthBar::lateUpdate() {
    // The second test also keeps the division below from a zero maximum.
    if (!pStatsH || maxHealth <= 0.0f)
        return;
    currentHealth = static_cast<float>(pStatsH->health);
    value = currentHealth / maxHealth;
    if (fillBar)
        fillBar->transform().setLocalScale({value, 1, 1});
    // Undoes any turn each frame, so the bar stays upright and unmirrored.
    transform().setEulerAngles({0, 0, 0});
    if (value <= 0.0f) {
        value = 0.0f;
        if (disableOnZero)
            object().setActive(false);
    }
    if (value > 1.0f)
        value = 1.0f;
}

void GetPlayerHealthStats::start() {
    pStatsH = findPlayerStats(player);
    maxHealth = currentHealth = pStatsH ? static_cast<float>(pStatsH->health) : 0.0f;
    text = getBehaviour<platform::UiText>();
}

void GetPlayerHealthStats::lateUpdate() {
    if (!pStatsH || !text)
        return;
    currentHealth = static_cast<float>(pStatsH->health);
    // The last hit can take health below zero; a player reads that as none left.
    text->setText(TextLine() << "Health: " << std::max(currentHealth, 0.0f) << "/" << maxHealth);
}

} // namespace game
