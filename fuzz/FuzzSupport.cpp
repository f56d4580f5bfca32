/*
 * Keeps one headless runtime for the whole fuzzing process and gives the targets files, frames and
 * a failing check on top of it. setUp must run first, since the file, scene and frame helpers use
 * the shared runtime without testing it. An input then goes through fileBytes into the data
 * directory, and a broken rule ends the process in require.
 */
#include "fuzz/FuzzSupport.h"

#include "game/profile/EncryptHelper.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRuntime.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace fuzz {

namespace {
// Never destroyed: the fuzzer ends the program with exit(), after the log it would write to.
platform::TestRuntime* g_runtime = nullptr;

platform::Json config(bool encrypted) {
    platform::Json stores = platform::Json::object();
    for (const char* name :
         {"CoinManager", "LevelManager", "PlayerManager", "PlayerAbilitiesManager", "WeaponManager"})
        stores[name] = {{"clearFile", false}, {"encrypted", encrypted}};
    return {{"cipher", {{"passphrase", "abcde123"}, {"salt", "00112233445566778899aabbcc"}}},
            {"stores", stores}};
}
} // namespace

void setUp(bool encrypted) {
    if (g_runtime)
        return;
    g_runtime = new platform::TestRuntime();
    // Its data directory would outlive it: remove it when the fuzzer exits.
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_runtime->dataDir(), ec);
    });
    // Millions of runs: a log line each would be all the fuzzer does.
    platform::Log::stopCapture();
    platform::Log::logger().set_level(spdlog::level::off);
    platform::TestAccess::setConfig(config(encrypted));
}

std::filesystem::path dataFile(std::string_view name) {
    return g_runtime->dataDir() / name;
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return std::move(s).str();
}

void removeKeptCopies() {
    std::error_code ec;
    // With error codes instead of exceptions, a directory that cannot be listed just ends the
    // sweep.
    for (std::filesystem::directory_iterator it(g_runtime->dataDir(), ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().filename().string().find(".corrupt-") != std::string::npos)
            std::filesystem::remove(it->path(), ec);
}

void stepFrame() {
    g_runtime->stepFrame();
}

bool loadSceneForStore(const std::string& name) {
    return g_runtime->loadScene(name);
}

void require(bool holds, const char* what) {
    if (holds)
        return;
    // Goes straight to stderr because setUp has turned the log off.
    std::fprintf(stderr, "round trip broken: %s\n", what);
    std::abort();
}

std::string fileBytes(const std::uint8_t* data, std::size_t size, bool encrypted) {
    // Checked first: an empty input has no form byte, and size - 1 would wrap around.
    if (size == 0)
        return {};
    const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (!encrypted || (data[0] & 1) != 0)
        return content;
    // The bytes 02 7B 7D give an enciphered "{}", while 03 7B 7D give a plain one. If enciphering
    // fails, the content is written as it is.
    return game::EncryptHelper::Encrypt(content).value_or(content);
}

} // namespace fuzz
