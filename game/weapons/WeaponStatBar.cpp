/*
 * Each late update parses the source text and scales the fill's width to the resulting share.
 */
#include "game/weapons/WeaponStatBar.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/UiText.h"

#include <algorithm>
#include <charconv>

namespace game {

float WeaponStatBar::share(float value) const {
    // Also guards the inverse division against zero.
    if (value <= 0.0f || full <= 0.0f)
        return 0.0f;
    return std::clamp(inverse ? full / value : value / full, 0.0f, 1.0f);
}

void WeaponStatBar::lateUpdate() {
    if (!source || !fill)
        return;
    const std::string& t = source->text();
    float value = 0.0f;
    // Unreadable text leaves 0, an empty bar.
    std::from_chars(t.data(), t.data() + t.size(), value);
    fill->transform().setLocalScale({share(value), 1, 1});
}

} // namespace game
