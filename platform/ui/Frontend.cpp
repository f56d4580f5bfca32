/*
 * Builds the display, input and UI, registers them with the engine, and takes them down again.
 */
#include "platform/ui/Frontend.h"

#include "platform/engine/Engine.h"
#include "platform/input/Gamepad.h"
#include "platform/ui/Font.h"

namespace platform {

Frontend::Frontend(Engine& engine, DisplayOptions options) : m_engine(engine) {
    // Read first: the move on the next line may leave the options empty.
    const bool fps = options.showFps;
    m_display = std::make_unique<Display>(std::move(options));
    m_input = std::make_unique<InputSystem>(m_display.get());
    Gamepad::startDevices();
    m_ui = std::make_unique<UiSystem>(m_display->ok() ? m_display.get() : nullptr);
    m_ui->showFps = fps;
    m_engine.addSystem(*m_input);
    m_engine.addSystem(*m_ui);
    m_engine.addSystem(*m_display);
}

Frontend::~Frontend() {
    // The engine leaves go of all three before any is destroyed, the display last as the others
    // hold pointers to it.
    m_engine.removeSystem(*m_display);
    m_engine.removeSystem(*m_ui);
    m_engine.removeSystem(*m_input);
    m_ui.reset();
    m_input.reset();
    Gamepad::stopDevices();
    m_display.reset();
    GlyphAtlas::shutdown();
}

} // namespace platform
