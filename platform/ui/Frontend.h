// Everything the user sees and touches, put together for a run: input first in the frame,
// then the UI's clicks and tweens, and the display that draws the world and the UI and presents
// them. The program makes one after the engine and keeps it for the run.
#pragma once

#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/ui/UiSystem.h"

#include <memory>

namespace platform {

class Engine;

class Frontend {
  public:
    Frontend(Engine& engine, DisplayOptions options);
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    /// False when no window (or offscreen picture) could be made; the reason is logged.
    bool ok() const { return m_display->ok(); }
    Display& display() { return *m_display; }
    UiSystem& ui() { return *m_ui; }

  private:
    Engine& m_engine;
    std::unique_ptr<Display> m_display;
    std::unique_ptr<InputSystem> m_input;
    std::unique_ptr<UiSystem> m_ui;
};

} // namespace platform
