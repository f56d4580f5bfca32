/*
 * Carries out the bot's decisions within the same call, on the player's input, the weapons and the
 * UI buttons. While the input or weapons pointer is null, the commands that need it do nothing.
 */
#include "game/player/BotHands.h"

#include "game/player/PlayerInputController.h"
#include "game/player/UseAbilitiesOnClick.h"
#include "game/weapons/WeaponController.h"
#include "platform/ui/UiButton.h"

namespace game {

void DirectBotHands::moveRight() {
    if (input)
        input->moveRight();
}

void DirectBotHands::moveLeft() {
    if (input)
        input->moveLeft();
}

void DirectBotHands::jump() {
    if (input)
        input->jump();
}

void DirectBotHands::aimAndFire(platform::Vec3 worldPoint) {
    if (input)
        input->aimAndFire(worldPoint);
}

void DirectBotHands::reload() {
    if (weapons)
        weapons->reload();
}

// Asks usable() before clicking, so false means that no click was made.
bool DirectBotHands::useAbility(std::string_view name) {
    UseAbilitiesOnClick* button = UseAbilitiesOnClick::find(name);
    if (!button || !button->usable())
        return false;
    button->click();
    return true;
}

void DirectBotHands::press(platform::UiButton& button) {
    button.click();
}

} // namespace game
