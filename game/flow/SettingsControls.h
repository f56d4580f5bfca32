// The behaviours of the controls and comfort pages. Each shows its setting as it is in the store
// now (a reset, a load or another page's change is seen the next frame) and writes through the
// store on a click.
#pragma once

#include "game/Controls.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <string>

namespace platform {
class UiButton;
class UiText;
} // namespace platform

namespace game {

/// A key button of the controls page: clicked, it waits for the next key and binds it to its
/// action. A key another action holds is refused and the page's message says which; Escape (or
/// the pad's B) gives up waiting. While it waits, every other reader of Escape stands aside.
class KeyRebindButton : public platform::Behaviour {
  public:
    GameAction action = GameAction::left;
    /// The line under the rows that tells what happened.
    platform::Ref<platform::UiText> message;

    /// A rebinding is waiting for its key, or ended in this frame (its key is spent).
    static bool isCapturing();

    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void beginCapture();
    void endCapture();
    void finish(platform::Key key);
    void refresh();

    platform::UiText* m_text = nullptr;
    unsigned m_shownRevision = ~0u;
    int m_startedFrame = -1;
    bool m_capturing = false;

    static inline platform::Ref<KeyRebindButton> s_capturing;
    static inline int s_endedFrame = -1;
};

/// Shows a comfort percentage ("70 %"), and steps it by `delta` on a click when on a button.
class ComfortStepper : public platform::Behaviour {
  public:
    const char* key = nullptr;
    int delta = 0;
    /// The text that shows the value (may be on another object).
    platform::Ref<platform::UiText> value;

    void step();

    void start() override;
    void update() override;

  private:
    unsigned m_shownRevision = ~0u;
};

/// A comfort switch on a button: its text says "ON" or "OFF"; a click flips it.
class ComfortToggle : public platform::Behaviour {
  public:
    const char* key = nullptr;

    void flip();

    void start() override;
    void update() override;

  private:
    platform::UiText* m_text = nullptr;
    unsigned m_shownRevision = ~0u;
};

/// The controls page's touch aim switch: a click flips between direct and stick aiming.
class TouchAimToggle : public platform::Behaviour {
  public:
    void flip();

    void start() override;
    void update() override;

  private:
    platform::UiText* m_text = nullptr;
    unsigned m_shownRevision = ~0u;
};

/// A sample of the health or damage colour on the comfort page, showing the chosen palette.
class PaletteSwatch : public platform::Behaviour {
  public:
    bool health = true;

    void update() override;

  private:
    unsigned m_shownRevision = ~0u;
};

} // namespace game
