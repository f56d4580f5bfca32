// What the game keeps when the run ends (the window closed, Exit, the end of --frames): the
// wallet with the coins picked up, the player's stats with the XP earned, and any weapon change
// still waiting for its delayed write.
#pragma once

namespace game {

/// Writes every long-lived store that exists now. Call once, after the last frame.
void saveProfileOnQuit();

} // namespace game
