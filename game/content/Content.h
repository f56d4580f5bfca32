// Registers every scene and object template of the game with the engine.
#pragma once

namespace game {

/// The scene the game starts in: it creates the long-lived objects and hands over to "Menu".
inline constexpr const char* kStartupScene = "Startup";

void registerContent();

} // namespace game
