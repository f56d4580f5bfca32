#include "game/flow/QuitSave.h"

#include "game/flow/AttractMode.h"
#include "game/player/PlayerManager.h"
#include "game/profile/CoinManager.h"
#include "game/weapons/WeaponManager.h"
#include "platform/core/Log.h"

namespace game {

void saveProfileOnQuit() {
    // A quit during the title's idle fight keeps nothing the fight changed.
    AttractFight::restoreProfile();
    if (CoinManager* wallet = CoinManager::c.get())
        wallet->saveCoins();
    if (PlayerManager* player = PlayerManager::p.get())
        player->saveStats();
    if (WeaponManager* weapons = WeaponManager::s.get(); weapons && weapons->isInvoking()) {
        // The delayed save would never come: write now (its routine writes in its first step).
        weapons->cancelInvokes();
        weapons->save();
    }
    platform::log::info("profile saved on quit");
}

} // namespace game
