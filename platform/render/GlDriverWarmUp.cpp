/*
 * Opens the GL library, the GLX vendor library and then a Mesa driver file on a background thread,
 * under names the static helpers work out from the strings they are given. That thread fills the
 * lists of files and handles without a lock, so they may be read only after wait() has joined it.
 */
#include "platform/render/GlDriverWarmUp.h"

#include <cstdlib>
#include <dlfcn.h>
#include <link.h>

namespace platform {

namespace {
std::string_view env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

/// The folder `handle` was loaded from, or empty.
std::string folderOf(void* handle) {
    char origin[4096] = {};
    if (!handle || dlinfo(handle, RTLD_DI_ORIGIN, origin) != 0)
        return {};
    return origin;
}
} // namespace

GlDriverWarmUp::GlDriverWarmUp(bool wanted) {
    // Started in the body, once the lists declared after m_thread exist for load() to fill.
    if (wanted)
        m_thread = std::thread([this] { load(); });
}

GlDriverWarmUp::~GlDriverWarmUp() {
    wait();
    // The handles are not closed: the driver is SDL's now, and stays until the program ends.
}

const std::vector<std::string>& GlDriverWarmUp::wait() {
    // Not joinable when no thread was started or an earlier call joined it, so waiting again
    // returns at once.
    if (m_thread.joinable())
        m_thread.join();
    return m_opened;
}

void GlDriverWarmUp::load() {
    auto open = [this](const std::string& file) {
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle) {
            m_handles.push_back(handle);
            m_opened.push_back(file);
        }
        return handle;
    };
    open(glLibrary(env("SDL_OPENGL_LIBRARY")));
    // Its folder is where the driver is looked for when LIBGL_DRIVERS_PATH is empty; a failed open
    // gives a null handle, and so no folder.
    void* vendor = open(std::string(kVendorLibrary));
    for (const std::string& driver : driverFiles(env("LIBGL_DRIVERS_PATH"), folderOf(vendor)))
        if (open(driver))
            break; // Mesa takes the first folder that has it
}

bool GlDriverWarmUp::worthwhile(std::string_view display, std::string_view videoDriver) {
    return !display.empty() && (videoDriver.empty() || videoDriver == "x11");
}

std::string GlDriverWarmUp::glLibrary(std::string_view openglLibrary) {
    return openglLibrary.empty() ? std::string("libGL.so.1") : std::string(openglLibrary);
}

std::vector<std::string> GlDriverWarmUp::driverFiles(std::string_view driversPath,
                                                     std::string_view vendorFolder) {
    constexpr std::string_view kDriver = "/swrast_dri.so";
    std::vector<std::string> files;
    if (!driversPath.empty()) {
        // "/a::/b" gives /a/swrast_dri.so and /b/swrast_dri.so, skipping the empty entry. Colons
        // alone give no file, and the vendor folder is not tried.
        while (!driversPath.empty()) {
            const std::size_t colon = driversPath.find(':');
            const std::string_view folder = driversPath.substr(0, colon);
            if (!folder.empty())
                files.push_back(std::string(folder) + std::string(kDriver));
            driversPath =
                colon == std::string_view::npos ? std::string_view() : driversPath.substr(colon + 1);
        }
        return files;
    }
    if (!vendorFolder.empty())
        files.push_back(std::string(vendorFolder) + "/dri" + std::string(kDriver));
    return files;
}

} // namespace platform
