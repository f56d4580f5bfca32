#include "platform/render/Display.h"

#include "platform/core/Log.h"
#include "platform/core/ReferenceScreen.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteAtlas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {
Display* g_display = nullptr;
// The layout of the atlas pages and glyphs: SDL's blitters have fast paths for it (blending,
// tinting and stretching into it), and none for the byte order red-first.
constexpr Uint32 kOffscreenFormat = SDL_PIXELFORMAT_BGRA32;
} // namespace

Display::Display(DisplayOptions options) : m_options(std::move(options)) {
    if (m_options.width <= 0 || m_options.height <= 0) {
        m_options.width = static_cast<int>(ReferenceScreen::kWidth);
        m_options.height = static_cast<int>(ReferenceScreen::kHeight);
        log::warn("window size is not usable; using {}x{}", m_options.width, m_options.height);
    }
    const bool opened = m_options.headless ? openOffscreen() : openWindow();
    if (!opened)
        return;
    m_graphics = std::make_unique<Graphics>(m_renderer);
    m_overlays.reserve(8);
    updateLayout();
    // A window shows its first screen while the rest of the atlas is painted; the next scene's
    // first frame waits for it. A headless run paints the atlas only when it first rasterizes
    // (its screenshot's frame), all of it, so its pictures never depend on timing.
    // A headless run building every frame's draw list stands in for a window, and paints as one.
    const bool paintsAsWindow = !m_options.headless || m_options.buildsEveryFrame;
    m_graphics->setPaintInBackground(paintsAsWindow);
    // Uploading a page takes a while (16 MB): a window's first screens upload the pages their
    // sprites are on, and the rest follow one a frame once the second scene is up.
    m_graphics->setUploadOnDemand(paintsAsWindow);
    m_graphics->setMakesFlashAhead(drawsFrames());
    if (drawsFrames())
        m_graphics->wantPixels(m_density);
    else
        m_graphics->prepareAtlas(m_density);
    m_loadedListener = SceneManager::addLoadedListener([this](Scene& scene) {
        m_loadedScene = scene.name();
        // The second scene waits for its own pages only; from the third on, play never waits
        // for a page: the rest are painted and go up with this load.
        if (++m_scenesLoaded > 2 || (m_scenesLoaded > 1 && !m_graphics->uploadsOnDemand()))
            m_graphics->setPaintInBackground(false);
        if (m_scenesLoaded > 2)
            m_graphics->setUploadOnDemand(false);
    });
    g_display = this;
}

Display::~Display() {
    if (m_loadedListener)
        SceneManager::removeLoadedListener(m_loadedListener);
    if (g_display == this)
        g_display = nullptr;
    // The atlas may be painting since the window opened, even if no renderer came of it.
    SpriteAtlas::waitForPainting();
    m_graphics.reset();
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_surface)
        SDL_FreeSurface(m_surface);
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (m_videoInit)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Display* Display::current() {
    return g_display;
}

bool Display::openOffscreen() {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_options.width, m_options.height, 32, kOffscreenFormat);
    if (!m_surface) {
        log::error("could not create the offscreen picture: {}", SDL_GetError());
        return false;
    }
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        log::error("could not create the offscreen renderer: {}", SDL_GetError());
        return false;
    }
    return true;
}

bool Display::openWindow() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error("could not start the video system: {} (run with --headless where there is no display)",
                   SDL_GetError());
        return false;
    }
    m_videoInit = true;
    // These drivers open windows nobody can see; a windowed run there would play to no one.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        log::error("there is no display to open a window on (video driver \"{}\"); run with --headless "
                   "to play without a window",
                   driver);
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_options.width, m_options.height, flags);
    if (!m_window) {
        log::error("could not open the window: {}", SDL_GetError());
        return false;
    }
    m_fullscreen = m_options.fullscreen;
    // Half the reference size: below it the thumb buttons and body text stop being usable.
    SDL_SetWindowMinimumSize(m_window, 640, 360);
    // Figures are painted for the pixels they will cover: twice as dense on a large screen.
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 900)
        m_density = 2.0f;
    // Making the renderer takes a while (a GL context): the atlas is painted meanwhile.
    if (!SpriteAtlas::baked())
        SpriteAtlas::layOut(m_density);
    SpriteAtlas::startPainting();
    if (m_options.whileRendererIsMade) {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(m_window, &w, &h);
        m_options.whileRendererIsMade(
            std::min(static_cast<float>(std::max(1, w)) / ReferenceScreen::kWidth,
                     static_cast<float>(std::max(1, h)) / ReferenceScreen::kHeight));
    }
    const Uint32 vsync = m_options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!m_renderer) {
        log::warn("no accelerated renderer ({}); drawing in software", SDL_GetError());
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) {
        log::error("could not create a renderer: {}", SDL_GetError());
        return false;
    }
    return true;
}

void Display::updateLayout() {
    if (!m_graphics)
        return;
    SDL_GetRendererOutputSize(m_renderer, &m_outputWidth, &m_outputHeight);
    const float w = static_cast<float>(std::max(1, m_outputWidth));
    const float h = static_cast<float>(std::max(1, m_outputHeight));
    const float scale = std::min(w / ReferenceScreen::kWidth, h / ReferenceScreen::kHeight);
    const float boxW = ReferenceScreen::kWidth * scale;
    const float boxH = ReferenceScreen::kHeight * scale;
    const float ox = std::floor((w - boxW) * 0.5f);
    const float oy = std::floor((h - boxH) * 0.5f);
    m_letterbox = {static_cast<int>(ox), static_cast<int>(oy), static_cast<int>(std::lround(boxW)),
                   static_cast<int>(std::lround(boxH))};
    m_graphics->batch().setMapping({ox, oy, scale});

    // Input reads window coordinates, which differ from pixels on a high-DPI screen.
    int ww = m_outputWidth, wh = m_outputHeight;
    if (m_window)
        SDL_GetWindowSize(m_window, &ww, &wh);
    const float toWindow = static_cast<float>(ww) / w;
    Input::setViewport({ox * toWindow, oy * toWindow, boxW * toWindow, boxH * toWindow,
                        static_cast<float>(ww), static_cast<float>(wh)});
}

void Display::addOverlay(Overlay& overlay) {
    if (std::find(m_overlays.begin(), m_overlays.end(), &overlay) == m_overlays.end())
        m_overlays.push_back(&overlay);
}

void Display::removeOverlay(Overlay& overlay) {
    std::erase(m_overlays, &overlay);
}

void Display::render() {
    if (!ok())
        return;
    updateLayout();
    m_graphics->wantPixels(m_density);
    Batch& batch = m_graphics->batch();
    if (batch.renderer() != m_renderer)
        batch.setRenderer(m_renderer); // back from building frames that send nothing
    batch.resetStats();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // Only the bars beside or above and below the view are cleared (a 16:9 output has none): the
    // view's fill covers the rest. A window's back buffer holds nothing certain after a present,
    // so they are cleared every frame.
    const int right = m_letterbox.x + m_letterbox.w;
    const int bottom = m_letterbox.y + m_letterbox.h;
    const SDL_Rect bars[4] = {{0, 0, m_letterbox.x, m_outputHeight},
                              {right, 0, m_outputWidth - right, m_outputHeight},
                              {0, 0, m_outputWidth, m_letterbox.y},
                              {0, bottom, m_outputWidth, m_outputHeight - bottom}};
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0)
            SDL_RenderFillRect(m_renderer, &bar);
    const Camera* camera = Camera::main();
    const SDL_Color bg = toSdl(camera ? camera->backgroundColor : Color::black());
    SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(m_renderer, &m_letterbox);
    // Nothing is drawn into the bars: the view is 16:9 whatever the window.
    SDL_RenderSetClipRect(m_renderer, &m_letterbox);
    drawList(camera);
    ++m_framesDrawn;
}

void Display::drawList(const Camera* camera) {
    Batch& batch = m_graphics->batch();
    m_graphics->drawWorld(camera);
    for (Overlay* o : m_overlays)
        o->drawOverlay(batch);
    batch.flush();
}

bool Display::rasterizesNextFrame() const {
    if (holdsThisFrame())
        return false;
    if (!m_options.headless || m_options.drawsEveryFrame)
        return true;
    return !m_options.screenshotPath.empty() && m_framesDrawn + 1 == m_options.screenshotFrame;
}

void Display::skipFrame() {
    if (!ok())
        return;
    // Sprites added since (a level's templates) still get their places, as a rasterized frame
    // would give them; nothing else of drawing is needed when nobody sees the frame.
    m_graphics->prepareAtlas(m_density);
    ++m_framesDrawn;
}

void Display::buildFrame() {
    if (!ok())
        return;
    m_graphics->wantPixels(m_density);
    Batch& batch = m_graphics->batch();
    // Without a renderer the batch builds every draw call's triangles and sends none of them;
    // render() gives it back for a frame someone looks at.
    if (batch.renderer())
        batch.setRenderer(nullptr);
    batch.resetStats();
    drawList(Camera::main());
    ++m_framesDrawn;
}

void Display::draw() {
    if (!m_loadedScene.empty())
        m_drawnScene.swap(m_loadedScene);
    m_loadedScene.clear();
    if (holdsThisFrame()) {
        skipFrame(); // the scene's first frame is logged when it is shown
        countFrame();
        return;
    }
    if (rasterizesNextFrame()) {
        render();
    } else if (m_options.buildsEveryFrame) {
        buildFrame();
    } else {
        skipFrame();
    }
    countFrame();
    if (!m_options.screenshotPath.empty() && m_framesDrawn == m_options.screenshotFrame)
        m_screenshotWritten = saveScreenshot(m_options.screenshotPath);
}

void Display::writePendingScreenshot() {
    if (m_options.screenshotPath.empty() || m_screenshotWritten || !ok())
        return;
    render();
    m_screenshotWritten = saveScreenshot(m_options.screenshotPath);
}

void Display::endFrame() {
    if (m_window && m_renderer && !holdsThisFrame()) {
        SDL_RenderPresent(m_renderer);
        noteShownFrame();
    }
}

void Display::noteShownFrame() {
    if (m_uploadingRest && !m_graphics->uploadNextPage()) {
        m_uploadingRest = false;
        m_graphics->setUploadOnDemand(false);
    }
    if (m_drawnScene.empty())
        return;
    if (m_scenesLoaded >= 2 && m_graphics->uploadsOnDemand())
        m_uploadingRest = true; // from the next frame on
    // scripts/startup-time reads this line's time stamp.
    log::info("first frame of scene \"{}\" presented", m_drawnScene);
    m_drawnScene.clear();
}

void Display::countFrame() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (m_fpsStart == 0)
        m_fpsStart = now;
    ++m_fpsFrames;
    const double elapsed =
        static_cast<double>(now - m_fpsStart) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (elapsed >= 0.5) {
        m_fps = static_cast<float>(m_fpsFrames / elapsed);
        m_fpsFrames = 0;
        m_fpsStart = now;
    }
}

bool Display::saveScreenshot(const std::string& path) {
    if (!ok())
        return false;
    SDL_Surface* shot = m_surface;
    SDL_Surface* owned = nullptr;
    if (!shot) {
        owned =
            SDL_CreateRGBSurfaceWithFormat(0, m_outputWidth, m_outputHeight, 32, SDL_PIXELFORMAT_ABGR8888);
        if (owned && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, owned->pixels,
                                          owned->pitch) != 0) {
            SDL_FreeSurface(owned);
            owned = nullptr;
        }
        shot = owned;
    }
    const bool saved = shot && IMG_SavePNG(shot, path.c_str()) == 0;
    if (saved) {
        log::info("screenshot written to {}", path);
    } else {
        log::error("could not write the screenshot {}: {}", path, SDL_GetError());
    }
    if (owned)
        SDL_FreeSurface(owned);
    return saved;
}

Color Display::readPixel(int x, int y) {
    if (!ok() || x < 0 || y < 0 || x >= m_outputWidth || y >= m_outputHeight)
        return Color::clear();
    Uint32 px = 0;
    const SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_ABGR8888, &px, 4) != 0)
        return Color::clear();
    const auto* b = reinterpret_cast<const std::uint8_t*>(&px);
    return {static_cast<float>(b[0]) / 255.0f, static_cast<float>(b[1]) / 255.0f,
            static_cast<float>(b[2]) / 255.0f, static_cast<float>(b[3]) / 255.0f};
}

void Display::toggleFullscreen() {
    if (!m_window)
        return;
    m_fullscreen = !m_fullscreen;
    if (SDL_SetWindowFullscreen(m_window, m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warn("could not switch fullscreen: {}", SDL_GetError());
        m_fullscreen = !m_fullscreen;
    }
}

void Display::applyFocus() {
    Input::setFocused(m_hasFocus && !m_minimized);
}

void Display::windowEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        Runtime::requestQuit();
        return;
    }
    if (e.type != SDL_WINDOWEVENT)
        return;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        Runtime::requestQuit();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        m_hasFocus = false;
        applyFocus();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        m_hasFocus = true;
        applyFocus();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        m_minimized = true;
        applyFocus();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        m_minimized = false;
        applyFocus();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        updateLayout();
        break;
    default:
        break;
    }
}

} // namespace platform
