/*
 * Turns the argument list into a CommandLine in one pass from left to right, then checks the one
 * rule that spans two options. Options with a value pull in the next argument through a small
 * lambda, and numbers go through readNumber, which words the error. The first problem ends the
 * parse, so the caller gets either a complete set or one error line. A repeated option overwrites
 * its earlier value.
 */
#include "platform/core/CommandLine.h"

#include <charconv>
#include <limits>

namespace platform {

namespace {
enum class NumberError { none, notANumber, tooLarge };

// Reads the whole text as a decimal number; out changes only on success. A plus sign, a space or
// trailing letters are refused, so 12x does not pass as 12.
template <class T> NumberError parseNumber(const std::string& text, T& out, T minimum) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested before the range, because from_chars moves past all the digits even of a number that
    // is too big: for an int, 99999999999 gets through to the range test, while 99999999999x is no
    // number. The minus test also turns away -0, which a signed T would read as 0.
    if (end != text.data() + text.size() || text.empty() || text[0] == '-')
        return NumberError::notANumber;
    if (ec == std::errc::result_out_of_range)
        return NumberError::tooLarge;
    // A number under the minimum counts as notANumber, since that message is the one that names
    // the minimum.
    if (ec != std::errc() || value < minimum)
        return NumberError::notANumber;
    out = value;
    return NumberError::none;
}

// One line for a number option that does not read: too large says the limit.
template <class T>
bool readNumber(const std::string& option, const std::string& text, T& out, T minimum, std::string& error) {
    switch (parseNumber(text, out, minimum)) {
    case NumberError::none:
        return true;
    case NumberError::tooLarge:
        error = option + " " + text + " is too large; the largest is " +
                std::to_string(std::numeric_limits<T>::max());
        return false;
    case NumberError::notANumber:
        break;
    }
    error =
        option + " needs a whole number of at least " + std::to_string(minimum) + ", not \"" + text + "\"";
    return false;
}
} // namespace

std::string CommandLine::usage() {
    return "usage: nightguard [options]\n"
           "  --data-dir DIR      where the profile, settings and log are kept\n"
           "                      (default $XDG_DATA_HOME/nightguard)\n"
           "  --config FILE       configuration to use instead of assets/config.json\n"
           "  --scene NAME        after the start-up scene, go to NAME instead of \"Menu\"\n"
           "  --headless          run without a window or sound, at a fixed 1/60 s per frame\n"
           "  --draw-lists        with --headless: build every frame's draw list without\n"
           "                      rasterizing it (a window's frame cost, for measuring)\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed of the random numbers (repeatable runs)\n"
           "  --screenshot FILE   write the last frame as a PNG (with --frames)\n"
           "  --fullscreen        start in fullscreen (F11 or Alt+Enter toggles)\n"
           "  --size WxH          window (or headless picture) size in pixels, at least 640x360\n"
           "  --show-fps          draw the frame rate\n"
           "  --debug-physics     draw physics shapes and rays\n"
           "  --play-script FILE  feed timed input from FILE (see README)\n"
           "  --report FILE       write the run's outcome as JSON to FILE when it ends\n"
           "  --autoplay          let a bot play the level's player\n"
           "  --autoplay-device D what the bot plays with: touch (default) or controller\n"
           "                      (a virtual game controller); implies --autoplay\n"
           "  --verbose           log debug lines\n"
           "  --help              show this help\n"
           "  --version           print the version\n";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read it as
        // an option. It is taken whatever it looks like: --scene --headless asks for a scene named
        // --headless. The reference a stays on the option, so later errors still name it.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (a == "--data-dir") {
            if (!value(cl.dataDir))
                return std::nullopt;
        } else if (a == "--config") {
            if (!value(cl.configFile))
                return std::nullopt;
        } else if (a == "--scene") {
            if (!value(cl.scene))
                return std::nullopt;
        } else if (a == "--play-script") {
            if (!value(cl.playScript))
                return std::nullopt;
        } else if (a == "--report") {
            if (!value(cl.report))
                return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot))
                return std::nullopt;
        } else if (a == "--frames") {
            if (!value(text))
                return std::nullopt;
            // With a minimum of 1, a frames of 0 can only be the default.
            if (!readNumber(a, text, cl.frames, 1, error))
                return std::nullopt;
        } else if (a == "--seed") {
            if (!value(text))
                return std::nullopt;
            // T is spelled out because the literal 0 is an int and would clash with the 64-bit
            // seed in deduction.
            if (!readNumber<std::uint64_t>(a, text, cl.seed, 0, error))
                return std::nullopt;
            // Tells --seed 1 from the default seed, which is 1 too.
            cl.seedGiven = true;
        } else if (a == "--size") {
            if (!value(text))
                return std::nullopt;
            const std::size_t x = text.find('x');
            // In 1280x720 the x is at 4, so the width reads 1280 and the height 720. Only the
            // first x splits: 800x600x2 fails on the height text 600x2. Without an x neither
            // number is read.
            if (x == std::string::npos || !readNumber(a, text.substr(0, x), cl.width, 640, error) ||
                !readNumber(a, text.substr(x + 1), cl.height, 360, error)) {
                // A message that readNumber has worded stays. With no x, the general line replaces
                // whatever the caller's string held before.
                if (error.empty() || x == std::string::npos)
                    error = "--size needs WIDTHxHEIGHT, at least 640x360, not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--draw-lists") {
            cl.drawLists = true;
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a == "--show-fps") {
            cl.showFps = true;
        } else if (a == "--verbose") {
            cl.verbose = true;
        } else if (a == "--debug-physics") {
            cl.debugPhysics = true;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--autoplay-device") {
            if (!value(cl.autoplayDevice))
                return std::nullopt;
            if (cl.autoplayDevice != "touch" && cl.autoplayDevice != "controller") {
                error = "--autoplay-device is touch or controller, not \"" + cl.autoplayDevice + "\"";
                return std::nullopt;
            }
            cl.autoplay = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (cl.drawLists && !cl.headless) {
        error = "--draw-lists needs --headless (a window draws every frame anyway)";
        return std::nullopt;
    }
    return cl;
}

} // namespace platform
