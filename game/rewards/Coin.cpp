/*
 * Runs one coin from spawn until it is switched off. Each activation resets it, throws it and arms
 * the timeout; the player's touch or the timer then deactivates the object. Wallet, sound and
 * floating text are independent, and each is skipped when absent.
 */
#include "game/rewards/Coin.h"

#include "game/audio/SoundController.h"
#include "game/pools/PooledUI.h"
#include "game/profile/CoinManager.h"
#include "platform/core/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collision.h"
#include "platform/render/Camera.h"

#include <cstdio>
#include <string>

namespace game {

using namespace platform;

void Coin::onEnable() {
    m_taken = false;
    // A timer left from an earlier life would cut this one short: a coin taken after 5 s and
    // respawned at once would vanish 10 s later.
    cancelInvokes();
    if (Body* body = getBehaviour<Body>())
        body->setVelocity(
            {static_cast<float>(Random::range(-4, 4)), static_cast<float>(Random::range(15, 30))});
    invoke(&Coin::disable, kLifeSeconds);
}

void Coin::disable() {
    object().setActive(false);
}

void Coin::onCollisionEnter(const Collision& other) {
    if (m_taken || !other.object || other.object->root().tag != "Player")
        return;
    pickUp();
}

void Coin::pickUp() {
    m_taken = true;
    if (CoinManager* wallet = CoinManager::c.get())
        wallet->totalCoins += static_cast<double>(value);
    if (SoundController* sound = SoundController::s.get())
        sound->playSound(SoundController::cCOIN_TAKE);
    if (PooledUI* texts = PooledUI::s.get()) {
        const Camera* camera = Camera::main();
        const Vec3 at = camera ? camera->worldToScreenPoint(transform().position()) : Vec3{};
        // The longest int, -2147483648, needs 13 bytes here with the plus sign and the terminator.
        char text[16];
        std::snprintf(text, sizeof text, "+%d", value);
        texts->spawn(PooledUI::COIN_TEXT, at, text);
    }
    object().setActive(false);
}

} // namespace game
