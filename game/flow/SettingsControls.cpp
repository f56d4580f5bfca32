/*
 * Lets the player change key bindings, comfort values and the aim mode from buttons. New values go
 * to the store through KeyBindings, Comfort or TouchAim, and the labels follow in update(), which
 * redraws when Settings::revision() differs from the revision last shown; a change that leaves the
 * revision alone would not reach the screen. Rebinding adds a modal wait: s_capturing holds the
 * one waiting button, and UI navigation stays off from beginCapture() until endCapture().
 */
#include "game/flow/SettingsControls.h"

#include "game/Comfort.h"
#include "platform/core/Settings.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

#include <SDL_keyboard.h>
#include <cstdio>
#include <string>

namespace game {

using platform::Input;
using platform::Key;
using platform::Settings;

namespace {
// The listener holds a Ref instead of a bare pointer, so a click after the behaviour is gone does
// nothing. An object without a button gets no listener.
template <class T> void onClick(T& behaviour, void (T::*method)()) {
    auto* button = behaviour.template getBehaviour<platform::UiButton>();
    if (!button)
        return;
    platform::Ref<T> self(&behaviour);
    button->addListener([self, method] {
        if (T* t = self.get())
            (t->*method)();
    });
}

// SDL gives an empty name for a scancode it has no name for; an unnamed code 400 would read "Key
// 400". The cast needs Key values to equal SDL scancodes.
std::string keyName(Key key) {
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
    return name && *name ? std::string(name) : "Key " + std::to_string(static_cast<int>(key));
}
} // namespace

// A wait that ends in frame 120 still counts for the rest of frame 120, so a reader of Escape that
// updates later in that frame does not act on the same press.
bool KeyRebindButton::isCapturing() {
    return s_capturing || s_endedFrame == platform::Time::frameCount;
}

void KeyRebindButton::start() {
    m_text = object().getBehaviourInChildren<platform::UiText>();
    onClick(*this, &KeyRebindButton::beginCapture);
    refresh();
}

void KeyRebindButton::beginCapture() {
    // The other button must end first: its endCapture() turns navigation back on, which would undo
    // the switch-off below if it ran later.
    if (KeyRebindButton* other = s_capturing.get(); other && other != this)
        other->endCapture();
    s_capturing = this;
    m_capturing = true;
    // The Enter or Space that clicked the button is not the key being asked for.
    m_startedFrame = platform::Time::frameCount;
    // The arrows, Tab and Enter are keys like any other now.
    if (platform::UiSystem* ui = platform::UiSystem::current())
        ui->navigation = false;
    if (m_text)
        m_text->setText("PRESS A KEY");
    if (platform::UiText* m = message.get())
        m->setText("Press the key for " + std::string(KeyBindings::label(action)) + ", Escape to keep it");
}

// Shared by a chosen key, a cancel, a takeover by another button and a disable. m_capturing is
// cleared first because refresh() returns early while it is set.
void KeyRebindButton::endCapture() {
    m_capturing = false;
    if (s_capturing.get() == this)
        s_capturing = nullptr;
    s_endedFrame = platform::Time::frameCount;
    if (platform::UiSystem* ui = platform::UiSystem::current())
        ui->navigation = true;
    // Forces the redraw: after a cancel or a refused key the revision may be unchanged, yet the
    // label still says "PRESS A KEY".
    m_shownRevision = ~0u;
    refresh();
}

// Without this, a button switched off while waiting would leave navigation off and isCapturing()
// true.
void KeyRebindButton::onDisable() {
    if (m_capturing)
        endCapture();
}

void KeyRebindButton::onDestroy() {
    // The spent key was this page's: a frame of the same number in another run is not that frame.
    if (!s_capturing)
        s_endedFrame = -1;
}

void KeyRebindButton::update() {
    if (!m_capturing) {
        refresh();
        return;
    }
    if (platform::Time::frameCount == m_startedFrame)
        return;
    // Tested ahead of the scan, so Escape cancels and cannot be bound here.
    if (Input::getKeyDown(Key::Escape) || platform::Gamepad::getButtonDown(platform::PadButton::b)) {
        if (platform::UiText* m = message.get())
            m->setText("");
        endCapture();
        return;
    }
    // If two keys go down in one frame, the lower scancode wins; the return keeps the second from
    // being bound as well.
    for (int code = SDL_SCANCODE_UNKNOWN + 1; code < SDL_NUM_SCANCODES; ++code)
        if (Input::getKeyDown(static_cast<Key>(code))) {
            finish(static_cast<Key>(code));
            return;
        }
}

// A successful bind leaves the line empty, which clears the message. The wait ends on a refusal
// too, so another try needs another click.
void KeyRebindButton::finish(Key key) {
    GameAction holder = action;
    const KeyBindings::BindResult result = KeyBindings::bind(action, key, &holder);
    std::string line;
    if (result == KeyBindings::BindResult::alreadyBound)
        line = keyName(key) + " is already used for " + std::string(KeyBindings::label(holder));
    else if (result == KeyBindings::BindResult::reserved)
        line = keyName(key) + " belongs to the window";
    if (platform::UiText* m = message.get())
        m->setText(line);
    endCapture();
}

void KeyRebindButton::refresh() {
    if (m_capturing || !m_text || m_shownRevision == Settings::revision())
        return;
    m_shownRevision = Settings::revision();
    m_text->setText(keyName(KeyBindings::key(action)));
}

// A stepper with delta 0 only displays its value and listens to no click.
void ComfortStepper::start() {
    if (delta != 0)
        onClick(*this, &ComfortStepper::step);
}

// The sum is passed on as it is: 70 with a delta of -10 asks for 60, and no range is applied here.
void ComfortStepper::step() {
    if (key)
        Comfort::setPercent(key, Comfort::percent(key) + delta);
}

void ComfortStepper::update() {
    if (!key || m_shownRevision == Settings::revision())
        return;
    m_shownRevision = Settings::revision();
    if (platform::UiText* text = value.get()) {
        // Large enough for any 32-bit int: 11 characters at most, 2 for " %" and the terminator
        // make 14.
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%d %%", Comfort::percent(key));
        text->setText(buffer);
    }
}

void ComfortToggle::start() {
    m_text = object().getBehaviourInChildren<platform::UiText>();
    onClick(*this, &ComfortToggle::flip);
}

// Flips what the store holds now, not what the label says, so a click right after a reset still
// acts on the current value.
void ComfortToggle::flip() {
    if (key)
        Comfort::setSwitch(key, !Comfort::isOn(key));
}

void ComfortToggle::update() {
    if (!key || !m_text || m_shownRevision == Settings::revision())
        return;
    m_shownRevision = Settings::revision();
    m_text->setText(Comfort::isOn(key) ? "ON" : "OFF");
}

void TouchAimToggle::start() {
    m_text = object().getBehaviourInChildren<platform::UiText>();
    onClick(*this, &TouchAimToggle::flip);
}

void TouchAimToggle::flip() {
    TouchAim::setMode(TouchAim::mode() == TouchAimMode::stick ? TouchAimMode::direct : TouchAimMode::stick);
}

void TouchAimToggle::update() {
    if (!m_text || m_shownRevision == Settings::revision())
        return;
    m_shownRevision = Settings::revision();
    m_text->setText(TouchAim::label(TouchAim::mode()));
}

void PaletteSwatch::update() {
    if (m_shownRevision == Settings::revision())
        return;
    m_shownRevision = Settings::revision();
    if (auto* image = getBehaviour<platform::UiImage>())
        image->color = health ? Comfort::healthColor() : Comfort::damageColor();
}

} // namespace game
