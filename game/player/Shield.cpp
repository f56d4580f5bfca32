/*
 * Ties the isShielded flag of the parent's PlayerHitController to the time the bubble is active.
 * Switching the object on runs onEnable, which sets the flag and restarts the clock; lateUpdate
 * then advances the clock and redraws the bubble until the timer runs out. Expiry and onDisable
 * both clear the flag, so the protection ends whichever way the bubble goes down.
 */
#include "game/player/Shield.h"

#include "game/audio/SoundClips.h"
#include "game/audio/SoundController.h"
#include "game/player/PlayerAbilitiesManager.h"
#include "game/player/PlayerHitController.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace game {

PlayerHitController* Shield::playerHit() const {
    platform::SceneObject* parent = object().parent();
    return parent ? parent->getBehaviour<PlayerHitController>() : nullptr;
}

void Shield::start() {
    PlayerAbilitiesManager* store = PlayerAbilitiesManager::pa.get();
    const auto entry = store ? store->getAbilities(abilitiesName) : std::nullopt;
    if (entry)
        timer = entry->timer;
    else
        platform::log::warn("the shield finds no ability \"{}\": it stays up {} s", abilitiesName, timer);
}

void Shield::onEnable() {
    // The same object serves every use, so the clock must restart here: a value left at or above
    // timer would end the new shield at its first lateUpdate.
    seconds = 0.0f;
    if (PlayerHitController* hit = playerHit())
        hit->isShielded = true;
    if (SoundController* sound = SoundController::s.get();
        sound && platform::AudioClips::has(sound::kShieldUp))
        sound->playSound(platform::AudioClips::get(sound::kShieldUp));
    showBubble();
}

void Shield::showBubble() {
    auto* bubble = getBehaviour<platform::SpriteRenderer>();
    if (!bubble)
        return;
    // The bubble breathes while it holds, and flickers through its last second as a warning.
    const float breath = 0.5f + 0.5f * std::sin(seconds * kBreathsPerSecond * 2.0f * platform::kPi);
    float alpha = 0.8f + 0.2f * breath;
    // With a timer of 5 the flicker starts after 4 s. At 4.10 s the remainder is 0.02, below 0.06,
    // so alpha stays full; at 4.16 s it is 0.08 and alpha drops to 0.3 of itself.
    if (timer - seconds < kWarningSeconds)
        alpha *= std::fmod(seconds, kFlickerSeconds) < kFlickerSeconds * 0.5f ? 1.0f : 0.3f;
    bubble->color.a = alpha;
    const float grow = std::min(1.0f, seconds / kPopSeconds); // pops up from a little smaller
    const float s = (0.85f + 0.15f * grow) * (1.0f + 0.03f * breath);
    transform().setLocalScale({s, s, 1});
}

void Shield::lateUpdate() {
    seconds += platform::Time::deltaTime;
    if (seconds < timer) {
        showBubble();
        return;
    }
    if (PlayerHitController* hit = playerHit())
        hit->isShielded = false;
    object().setActive(false);
}

void Shield::onDisable() {
    if (object().isUnloading())
        return; // the player goes with the level
    if (PlayerHitController* hit = playerHit())
        hit->isShielded = false;
}

} // namespace game
