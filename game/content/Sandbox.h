// The "Sandbox" scene: every drawing, UI and input piece at work on one screen, for looking at
// the art and trying the controls (nightguard --scene Sandbox). Figures of every family walk,
// fly and fight over the graveyard backdrop; lines, particles, texts and buttons run beside them.
#pragma once

#include "game/flow/SceneNames.h"

namespace platform {
class AudioSource;
}

namespace game {

/// Registers the art recipes (if not yet) and the sandbox scene (kSandboxScene).
void registerSandbox();

/// The sandbox button's sound: the click of the game's buttons.
void playSandboxButtonSound(platform::AudioSource& speaker);

} // namespace game
