// The program's options: nightguard [--data-dir DIR] [--config FILE] [--scene NAME] [--headless]
// [--draw-lists] [--frames N] [--seed N] [--screenshot FILE] [--fullscreen] [--show-fps] [--verbose]
// [--debug-physics] [--play-script FILE] [--report FILE] [--autoplay] [--autoplay-device DEVICE]
// [--help] [--version]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct CommandLine {
    std::string dataDir;
    std::string configFile;
    std::string scene;
    bool headless = false;
    bool drawLists = false; // --draw-lists: headless, each frame's draw list is built (measuring)
    int frames = 0;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    std::string screenshot;
    bool fullscreen = false;
    int width = 0; // --size: the window's (or headless picture's) size in pixels; 0 = default
    int height = 0;
    bool showFps = false;
    bool verbose = false;
    bool debugPhysics = false;
    std::string playScript; // timed input fed to the run
    std::string report;     // where the run's outcome is written when it ends
    bool autoplay = false;  // a bot plays instead of the input devices
    /// What the bot plays with: "touch" (its hands on the field and the buttons) or "controller"
    /// (a virtual game controller); a value implies --autoplay.
    std::string autoplayDevice = "touch";
    bool help = false;
    bool version = false;

    /// Nothing, with `error` set, when the arguments are not understood.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
};

} // namespace platform
