// Loading the GL driver is half of making a window's renderer: Mesa's driver is a 25 MB shared
// object that pulls in LLVM. A window's run opens the same shared objects on a thread of its own
// from the program's start, while the sounds, the settings and the window come up; when SDL opens
// them they are already in memory. The dynamic loader takes one lock for a whole open, so an open
// from SDL while this thread is still loading waits for that load instead of repeating it.
//
// The handles stay open for the program's life (closing one would unload the driver before SDL
// opens it). Nothing here is required: a library that is missing is skipped without a word, and
// SDL then loads whatever it needs itself.
#pragma once

#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

class GlDriverWarmUp {
  public:
    /// Starts opening the libraries on a thread when `wanted` (a window on X11: see worthwhile);
    /// does nothing otherwise.
    explicit GlDriverWarmUp(bool wanted);
    /// Waits for the thread: a load must not be under way while the program's statics go away.
    ~GlDriverWarmUp();
    GlDriverWarmUp(const GlDriverWarmUp&) = delete;
    GlDriverWarmUp& operator=(const GlDriverWarmUp&) = delete;

    /// Waits until every library has been opened or found missing; the files that were opened.
    const std::vector<std::string>& wait();

    /// True where SDL makes a window's renderer through GLX: an X display is named and no other
    /// video driver is asked for (`SDL_VIDEODRIVER`).
    static bool worthwhile(std::string_view display, std::string_view videoDriver);
    /// The GL library SDL opens for a window: `SDL_OPENGL_LIBRARY` when set, else libGL.so.1.
    static std::string glLibrary(std::string_view openglLibrary);
    /// The driver files to open: Mesa's software driver in each folder of `LIBGL_DRIVERS_PATH`
    /// (colon-separated), else in dri/ beside the vendor library; nothing when neither is known.
    /// Today's Mesa builds every driver as one file under many names, so the software driver's
    /// file is the hardware drivers' too.
    static std::vector<std::string> driverFiles(std::string_view driversPath, std::string_view vendorFolder);
    /// The GLX vendor library (Mesa's), opened before the driver.
    static constexpr std::string_view kVendorLibrary = "libGLX_mesa.so.0";

  private:
    void load();

    std::thread m_thread;
    std::vector<std::string> m_opened;
    std::vector<void*> m_handles;
};

} // namespace platform
