// The game's window, or its offscreen stand-in when headless: a System that draws every frame
// (world through the main camera, then the overlays such as the UI) and presents it.
//
// - Windowed: resizable, high-DPI, vsync; F11 and Alt+Enter toggle fullscreen; closing the
//   window asks the run to end (Runtime::requestQuit). Losing focus or being minimised stops
//   input and tells AppFocus listeners (the audio mutes).
// - Headless: the same frame drawn by the software renderer into a surface of the given size;
//   no display or video driver is needed. Only the frames someone looks at are rasterized (the
//   screenshot's, or every one with `drawsEveryFrame`); the others build no draw list at all
//   (no world pass, no UI vertices), so a headless run costs what its simulation costs. Nothing
//   of the game reads what drawing builds, so skipping it changes no behaviour.
// The 1280x720 reference screen is letterboxed to 16:9 inside the window.
#pragma once

#include "platform/core/ReferenceScreen.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"

#include <SDL_render.h>
#include <SDL_video.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct DisplayOptions {
    bool headless = true;
    int width = static_cast<int>(ReferenceScreen::kWidth);
    int height = static_cast<int>(ReferenceScreen::kHeight);
    bool fullscreen = false;
    bool vsync = true;
    bool showFps = false;
    std::string title = "Nightguard";
    /// Written as a PNG after frame `screenshotFrame` is drawn (counting from 1); see
    /// Display::screenshotWritten.
    std::string screenshotPath;
    int screenshotFrame = 0;
    /// Headless only: rasterize every frame, not just the screenshot's (drawing benchmarks).
    bool drawsEveryFrame = false;
    /// Headless only: build every frame's draw list (the world and the overlays, into a batch that
    /// sends nothing) without rasterizing it, so a frame costs what a window's frame costs before
    /// the GPU's share: the game's whole frame measured without a display.
    bool buildsEveryFrame = false;
    /// Windowed only: called once the window is open and before its renderer is made (which takes
    /// a while), with the pixels per reference pixel the UI will be drawn at; work that needs
    /// neither can start here on other threads.
    std::function<void(float pixelScale)> whileRendererIsMade;
};

class Display : public System, public WindowEventHandler {
  public:
    explicit Display(DisplayOptions options);
    ~Display() override;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// The open display, or nullptr.
    static Display* current();

    /// While frames are held, a window neither draws nor presents them: it keeps showing its last
    /// picture and the frames cost only what the game does in them (a loader that has nothing new
    /// to show). Sprites that finish painting are still uploaded. Headless runs ignore it, so their
    /// pictures never depend on it. Applies to any display, present or future.
    static void setHoldingFrames(bool held) { s_holdingFrames = held; }
    static bool holdingFrames() { return s_holdingFrames; }

    /// False when neither a window nor the offscreen target could be made (logged).
    bool ok() const { return m_renderer != nullptr; }
    const DisplayOptions& options() const { return m_options; }
    Graphics& graphics() { return *m_graphics; }
    bool headless() const { return m_options.headless; }
    bool fullscreen() const { return m_fullscreen; }

    void addOverlay(Overlay& overlay);
    void removeOverlay(Overlay& overlay);

    /// Renders one frame now, without presenting it (tests and benchmarks call it directly).
    void render();
    /// True when the frame the next draw() makes will be rasterized: in a window unless frames are
    /// held; headless
    /// only for the screenshot's frame or with `drawsEveryFrame`.
    bool rasterizesNextFrame() const;
    /// True when every frame's draw list is built: a window, or a headless run asked to draw or
    /// build every frame.
    bool drawsFrames() const {
        return !m_options.headless || m_options.drawsEveryFrame || m_options.buildsEveryFrame;
    }
    /// The last rendered frame as a PNG of the output's size; false (logged) when it fails.
    bool saveScreenshot(const std::string& path);
    /// A run that ended before the screenshot's frame (a quit, an autoplay run ending itself) still
    /// owes its picture: renders the last state and writes it. Does nothing once it is written.
    void writePendingScreenshot();
    /// Whether the screenshot of the options was written (false before its frame, or if it failed).
    bool screenshotWritten() const { return m_screenshotWritten; }
    /// The colour of one pixel of the last rendered frame, in output pixels from the top-left.
    Color readPixel(int x, int y);
    /// Output size in pixels.
    int outputWidth() const { return m_outputWidth; }
    int outputHeight() const { return m_outputHeight; }
    /// Frames per second of real time, over the last half second.
    float framesPerSecond() const { return m_fps; }
    /// Frames passed, rasterized or not (the screenshot's frame counts in them).
    int framesDrawn() const { return m_framesDrawn; }

    void draw() override;
    void endFrame() override;
    void windowEvent(const SDL_Event& event) override;
    void toggleFullscreen() override;

  private:
    bool openWindow();
    bool openOffscreen();
    void updateLayout();
    /// Counts a frame nobody sees without drawing it.
    void skipFrame();
    /// Builds the frame's draw list as render() does, without rasterizing or sending any of it.
    void buildFrame();
    /// The world through `camera`, then the overlays, into the batch, which sends what it holds.
    void drawList(const Camera* camera);
    void countFrame();
    void applyFocus();
    /// Logs the first frame shown of a newly loaded scene (start-up time is read from it).
    void noteShownFrame();

    /// True while a window draws nothing: held frames.
    bool holdsThisFrame() const { return s_holdingFrames && !m_options.headless; }

    static inline bool s_holdingFrames = false;
    DisplayOptions m_options;
    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<Graphics> m_graphics;
    std::vector<Overlay*> m_overlays;
    bool m_videoInit = false;
    bool m_fullscreen = false;
    bool m_hasFocus = true;
    bool m_minimized = false;
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    SDL_Rect m_letterbox{};
    int m_framesDrawn = 0;
    float m_density = 1.0f;
    int m_loadedListener = 0;
    // A scene is loaded at the end of a frame, drawn in the next one and presented after that.
    int m_scenesLoaded = 0;
    std::string m_loadedScene;
    std::string m_drawnScene;
    // After the second scene's first frame: the pages nothing asked for go up one a frame.
    bool m_uploadingRest = false;
    bool m_screenshotWritten = false;
    std::uint64_t m_fpsStart = 0;
    int m_fpsFrames = 0;
    float m_fps = 0.0f;
};

} // namespace platform
