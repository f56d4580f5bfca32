/*
 * Keeps on-screen prompts in step with the device the player last used. Both behaviours look up
 * their widgets in start, then poll the device in lateUpdate and touch the widgets only after a
 * change. ActionPrompt also watches the key binding, so a rebound key shows up without any notice
 * being sent.
 */
#include "game/ActionPrompt.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <SDL_keyboard.h>
#include <algorithm>
#include <cctype>

namespace game {

using platform::Input;
using platform::InputDevice;

namespace {
constexpr float kBadgeMinWidth = 40.0f;
constexpr float kBadgePadding = 16.0f;
constexpr float kBadgeCharWidth = 12.0f;

std::string keyName(platform::Key key) {
    std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
    if (name == "Escape")
        name = "Esc";
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}
} // namespace

std::string promptText(GameAction action, InputDevice device) {
    switch (device) {
    case InputDevice::keyboard:
        return keyName(KeyBindings::key(action));
    case InputDevice::controller:
        return std::string(GameInput::padControl(action).glyph);
    case InputDevice::touch:
        break;
    }
    return "";
}

// Badge and label are both optional: a missing one stays null and lateUpdate skips it.
void ActionPrompt::start() {
    m_badge = getBehaviour<platform::UiImage>();
    platform::SceneObject* label = object().child(0);
    m_text = label ? label->getBehaviour<platform::UiText>() : nullptr;
}

void ActionPrompt::lateUpdate() {
    const InputDevice device = Input::lastDevice();
    const platform::Key key = KeyBindings::key(action);
    if (m_shownDevice == device && m_shownKey == key)
        return;
    m_shownDevice = device;
    m_shownKey = key;
    const bool shown = device != InputDevice::touch;
    if (m_badge)
        m_badge->setEnabled(shown);
    const std::string text = promptText(action, device);
    if (m_badge) {
        // Wide enough for "TAB" or "START", never narrower than a single letter's square.
        m_badge->size.x =
            std::max(kBadgeMinWidth, kBadgePadding + kBadgeCharWidth * static_cast<float>(text.size()));
    }
    if (m_text) {
        m_text->setEnabled(shown);
        m_text->setText(text);
    }
}

void DeviceText::start() {
    m_text = getBehaviour<platform::UiText>();
}

void DeviceText::lateUpdate() {
    const InputDevice device = Input::lastDevice();
    if (m_shownDevice == device || !m_text)
        return;
    m_shownDevice = device;
    // The device's enum value is the index, so texts must follow the order of InputDevice.
    m_text->setText(texts[static_cast<std::size_t>(device)]);
}

} // namespace game
