/*
 * Ties buttons and effect objects to the scene's music and sound players. Each use looks the
 * player up afresh through its static `s`, and a scene without that player gets no sound and no
 * error. The on/off button keeps no state of its own: its off sign is set from the player's
 * `disable` flag, at the start and after each click.
 */
#include "game/audio/AudioButtons.h"

#include "game/audio/MusicController.h"
#include "game/audio/SoundController.h"
#include "platform/core/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"

namespace game {

namespace {
constexpr std::size_t kOffSignChild = 1;
} // namespace

// A missing player reads as on, which leaves the off sign hidden.
bool DisableMusicOnClick::chosenPlayerOff() const {
    if (sound)
        return SoundController::s && SoundController::s->disable;
    return MusicController::s && MusicController::s->disable;
}

void DisableMusicOnClick::showOffSign(bool off) {
    if (platform::SceneObject* sign = object().child(kOffSignChild))
        sign->setActive(off);
}

void DisableMusicOnClick::start() {
    // Set before the button is looked for, so the sign is right even on an object that has no
    // button to click.
    showOffSign(chosenPlayerOff());
    button = getBehaviour<platform::UiButton>();
    if (!button) {
        platform::log::warn("\"{}\" has no button for the {} switch", object().name,
                            sound ? "sound" : "music");
        return;
    }
    // The button keeps the listener and may call it after this behaviour is gone. The Ref can be
    // tested for that, where a captured `this` would dangle.
    platform::Ref<DisableMusicOnClick> self(this);
    button->addListener([self] {
        if (self)
            self->click();
    });
}

void DisableMusicOnClick::click() {
    if (sound) {
        SoundController* player = SoundController::s.get();
        if (!player)
            return;
        if (player->disable) {
            player->enableSound();
        } else {
            player->disableSound();
        }
        // Reads the flag back from the player, so the sign shows the state the player is in after
        // the call.
        showOffSign(player->disable);
        return;
    }
    MusicController* player = MusicController::s.get();
    if (!player)
        return;
    if (player->disable) {
        player->enableMusic();
    } else {
        player->disableMusic();
    }
    showOffSign(player->disable);
}

void PlaySoundOnClick::OnClick() {
    if (SoundController* player = SoundController::s.get())
        player->playSound(SoundController::cBUTTON_CLICK);
}

void PlaySoundOnClick::defineUiMethods() {
    platform::UiMethods::define<PlaySoundOnClick>("OnClick", &PlaySoundOnClick::OnClick);
}

void ParticleSound::onDisable() {
    if (!object().isUnloading())
        playSound(onDisableSound);
}

// Sounds::none matches neither test, so an object that leaves a field at its default stays silent
// for that event.
void ParticleSound::playSound(Sounds s) {
    SoundController* player = SoundController::s.get();
    if (!player)
        return;
    if (s == Sounds::levelUp)
        player->playSound(SoundController::cLEVEL_UP);
    if (s == Sounds::smokePuff)
        player->playSound(SoundController::cSMOKE_PUFF);
}

} // namespace game
