#include "game/rewards/GetTotalCoins.h"

#include "game/profile/CoinManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiText.h"

#include <cmath>
#include <cstdio>

namespace game {

using namespace platform;

namespace {
double walletTotal() {
    const CoinManager* wallet = CoinManager::c.get();
    return wallet ? wallet->totalCoins : 0.0;
}
} // namespace

void GetTotalCoins::start() {
    // Both widget kinds are texts of the UI layer here; the one on this object serves either.
    if (!text)
        text = getBehaviour<UiText>();
    if (!label)
        label = getBehaviour<UiText>();
    prevCoin = currentCoin = walletTotal();
    originalPos = pos = transform().localPosition();
}

void GetTotalCoins::onGui() {
    const double total = walletTotal();
    if (UiText* w = widget()) {
        // A plain decimal number: no grouping, no decimals for a whole total.
        char shown[32];
        if (total == std::floor(total))
            std::snprintf(shown, sizeof shown, "%.0f", total);
        else
            std::snprintf(shown, sizeof shown, "%g", total);
        w->setText(shown);
    }
    if (prevCoin != currentCoin) {
        pos = originalPos + Vec3{0, kBumpHeight, 0};
        transform().setLocalPosition(pos);
        Tween::moveLocal(object(), pos, originalPos, kBumpSeconds);
        prevCoin = currentCoin;
    }
    currentCoin = total;
}

} // namespace game
