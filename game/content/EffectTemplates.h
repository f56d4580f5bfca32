// The templates of the effects a fight throws up: blood, smoke, slashes, sparks off a shield, the
// laser's bubbles, the off-screen sign and the headshot and reload messages, each at its pool
// slot's path.
#pragma once

namespace game {

void registerEffectTemplates();

} // namespace game
