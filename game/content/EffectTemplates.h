// The templates of the effects a fight throws up: blood, smoke, slashes, the off-screen sign and
// the headshot message, each at its pool slot's path.
#pragma once

namespace game {

void registerEffectTemplates();

} // namespace game
