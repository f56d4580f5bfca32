// Kills a process that saves every profile store and the settings as fast as it can, with
// SIGKILL at random instants, and checks what the kill left: every file must still read, and
// hold a value at least as new as the last save the writer reported finished.
//
//   nightguard_torture [--kills N] [--seed N] [--dir DIR] [--mode plain|enciphered|both]
//
// N kills per mode (1000 by default). The writer also breaks and repairs a file of its own every
// round, so kills land in the middle of repairs too (the copy kept aside, then the seed put in
// place), and in the repair a start makes of a file a kill left broken. Exit code 0 only when no
// file was found damaged and no reported save was lost.
#include "game/profile/EncryptHelper.h"
#include "game/profile/ProfileFile.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Storage.h"

#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <random>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::Json;
using Seq = std::int64_t;

constexpr const char* kSeqKey = "tortureSeq";
constexpr const char* kSettingsKey = "tortureSeq";
constexpr const char* kRepairFile = "repair.json";
// Valid JSON that no store can use: reading it takes the repair path.
constexpr const char* kBrokenText = "\"broken\"";

/// A store's file: its name, its seed resource, and whether the game writes it indented.
struct StoreFile {
    const char* fileName;
    const char* seed; // "" for the wallet, whose seed is "0"
    bool pretty;
};

// The files of the five stores, as the game names them.
const StoreFile kStores[] = {
    {"coin.dat", "", false},
    {"level.json", "Files/level", false},
    {"player-stats.json", "Files/player-stats", true},
    {"player-abilites.json", "Files/player-abilities", true},
    {"weapon.json", "Files/weapon", false},
};

class WalletFile : public game::ProfileFile {
  public:
    using ProfileFile::ProfileFile;
    std::optional<std::string> seedText() const override { return "0"; }
};

std::unique_ptr<game::ProfileFile> openStore(const StoreFile& store, bool encrypted) {
    const game::StoreSettings settings{false, encrypted};
    if (*store.seed == '\0')
        return std::make_unique<WalletFile>(store.fileName, "", settings);
    return std::make_unique<game::ProfileFile>(store.fileName, store.seed, settings);
}

/// Where a JSON store file keeps the sequence number: a key the game does not know survives.
Json* seqSlot(Json& tree) {
    if (tree.is_object())
        return &tree;
    if (tree.is_array() && !tree.empty() && tree[0].is_object())
        return &tree[0];
    return nullptr;
}

[[noreturn]] void writerFails(const std::string& what) {
    std::fprintf(stderr, "torture writer: %s\n", what.c_str());
    std::_Exit(3);
}

/// The writer: never returns. Reports each finished round's number on `reportFd`.
[[noreturn]] void runWriter(const fs::path& dir, bool encrypted, Seq first, int reportFd) {
    platform::Log::logger().set_level(spdlog::level::off);
    platform::Storage::setDataDir(dir); // removes what a killed write left
    platform::Settings::load();

    std::vector<std::unique_ptr<game::ProfileFile>> files;
    std::vector<Json> seeds;
    for (const StoreFile& store : kStores) {
        files.push_back(openStore(store, encrypted));
        // Reading first takes the same recovery a start of the game takes.
        if (*store.seed == '\0') {
            files.back()->readText();
            seeds.emplace_back();
        } else {
            auto tree = files.back()->readJson();
            const auto seedText = files.back()->seedText();
            auto seed = seedText ? platform::parseJson(*seedText) : std::nullopt;
            if (!tree || !seed || !seqSlot(*seed))
                writerFails(std::string("no usable seed for ") + store.fileName);
            seeds.push_back(std::move(*seed));
        }
    }
    game::ProfileFile repair(kRepairFile, "Files/level", {false, encrypted});
    const auto isTable = [](const Json& tree) { return tree.is_array(); };
    repair.readJson(isTable);

    for (Seq seq = first;; ++seq) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            bool written = false;
            if (*kStores[i].seed == '\0') {
                written = files[i]->writeText(std::to_string(seq));
            } else {
                Json tree = seeds[i];
                (*seqSlot(tree))[kSeqKey] = seq;
                written = files[i]->writeJson(tree, kStores[i].pretty);
            }
            if (!written)
                writerFails(std::string("cannot save ") + kStores[i].fileName);
        }
        platform::Settings::setInt(kSettingsKey, static_cast<int>(seq));
        if (!platform::Storage::writable())
            writerFails("cannot save the settings");
        if (!repair.writeText(kBrokenText) || !repair.readJson(isTable))
            writerFails("cannot break and repair " + std::string(kRepairFile));
        if (::write(reportFd, &seq, sizeof seq) != static_cast<ssize_t>(sizeof seq))
            writerFails("cannot report");
    }
}

std::optional<std::string> readRaw(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return std::move(s).str();
}

/// The clear text of a file as the game would read it; nothing when it does not decipher.
std::optional<std::string> clearText(const fs::path& file, bool encrypted) {
    auto raw = readRaw(file);
    if (!raw || !encrypted)
        return raw;
    return game::EncryptHelper::Decrypt(*raw);
}

std::optional<Seq> parseSeq(std::string_view text) {
    Seq value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

/// What one look at the folder found.
struct Inspection {
    std::vector<std::string> damaged; // "<file>: why"
    std::vector<std::string> lost;    // "<file>: holds n, m was reported"
    Seq newest = 0;                   // the highest number any file holds
};

void checkSeq(Inspection& out, const std::string& name, std::optional<Seq> held, Seq reported) {
    if (!held) {
        if (reported > 0)
            out.damaged.push_back(name + ": holds no sequence number");
        return;
    }
    out.newest = std::max(out.newest, *held);
    if (*held < reported)
        out.lost.push_back(name + ": holds " + std::to_string(*held) + ", " + std::to_string(reported) +
                           " was reported saved");
}

void inspectStores(Inspection& out, const fs::path& dir, bool encrypted, Seq reported) {
    for (const StoreFile& store : kStores) {
        const fs::path file = dir / store.fileName;
        if (!fs::exists(file)) {
            if (reported > 0)
                out.damaged.push_back(std::string(store.fileName) + ": missing");
            continue;
        }
        const auto text = clearText(file, encrypted);
        if (!text) {
            out.damaged.push_back(std::string(store.fileName) + ": does not decipher");
            continue;
        }
        if (*store.seed == '\0') {
            checkSeq(out, store.fileName, parseSeq(*text), reported);
            continue;
        }
        auto tree = platform::parseJson(*text);
        if (!tree) {
            out.damaged.push_back(std::string(store.fileName) + ": does not parse");
            continue;
        }
        const Json* slot = seqSlot(*tree);
        const bool hasSeq = slot && slot->contains(kSeqKey) && (*slot)[kSeqKey].is_number_integer();
        // Before its first save a file holds its seed, which has no number.
        checkSeq(out, store.fileName, hasSeq ? std::optional((*slot)[kSeqKey].get<Seq>()) : std::nullopt,
                 reported);
    }
}

void inspectSettings(Inspection& out, const fs::path& dir, Seq reported) {
    const fs::path file = dir / "settings.json";
    if (!fs::exists(file)) {
        if (reported > 0)
            out.damaged.push_back("settings.json: missing");
        return;
    }
    const auto text = readRaw(file);
    const auto tree = text ? platform::parseJson(*text) : std::nullopt;
    if (!tree || !tree->is_object()) {
        out.damaged.push_back("settings.json: does not parse");
        return;
    }
    const auto it = tree->find(kSettingsKey);
    checkSeq(out, "settings.json",
             it != tree->end() && it->is_number_integer() ? std::optional(it->get<Seq>()) : std::nullopt,
             reported);
}

/// The repaired file and every copy kept aside must read; the copies are removed once checked.
void inspectRepairs(Inspection& out, const fs::path& dir, bool encrypted) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const bool kept = name.find(".corrupt-") != std::string::npos && entry.path().extension() != ".tmp";
        if (name != kRepairFile && !kept)
            continue;
        const auto text = clearText(entry.path(), encrypted);
        if (!text || !platform::parseJson(*text))
            out.damaged.push_back(name + ": does not " + (text ? "parse" : "decipher"));
        if (kept)
            fs::remove(entry.path());
    }
}

/// The last number the writer reported before it died.
Seq drainReports(int fd, Seq last) {
    Seq value = 0;
    while (::read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value))
        last = value;
    return last;
}

struct Totals {
    int kills = 0;
    int damaged = 0;
    int lost = 0;
    int writerFailures = 0;
    Seq saves = 0;
};

/// One writer life: started, killed at a random instant, the folder inspected.
/// `reported` is the last number reported finished; `next` the first the writer saves.
void oneKill(const fs::path& dir, bool encrypted, std::mt19937_64& random, Seq& reported, Seq& next,
             Totals& totals) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    const Seq first = next;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        runWriter(dir, encrypted, first, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);

    // A quarter of the kills land during the start (the repair of what the last kill broke);
    // the others after the first finished round, a random part of a few rounds later.
    std::uniform_int_distribution<int> pick(0, 3);
    if (pick(random) != 0) {
        pollfd p{pipeFds[0], POLLIN, 0};
        ::poll(&p, 1, 10000);
    }
    std::uniform_int_distribution<int> micros(0, 20000);
    std::this_thread::sleep_for(std::chrono::microseconds(micros(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        ++totals.writerFailures;
        std::fprintf(stderr, "the writer ended by itself (status %d)\n", status);
    }
    const Seq before = reported;
    reported = drainReports(pipeFds[0], reported);
    ::close(pipeFds[0]);
    totals.saves += reported - before;
    ++totals.kills;

    Inspection found;
    inspectStores(found, dir, encrypted, reported);
    inspectSettings(found, dir, reported);
    inspectRepairs(found, dir, encrypted);
    for (const auto& line : found.damaged)
        std::fprintf(stderr, "kill %d: damaged %s\n", totals.kills, line.c_str());
    for (const auto& line : found.lost)
        std::fprintf(stderr, "kill %d: lost %s\n", totals.kills, line.c_str());
    totals.damaged += static_cast<int>(found.damaged.size());
    totals.lost += static_cast<int>(found.lost.size());
    // The next writer counts on from the newest number on disk, finished or not, so a file
    // never goes back to a number it held.
    next = std::max(reported, found.newest) + 1;
}

Totals runMode(const fs::path& dir, bool encrypted, int kills, std::uint64_t seed) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937_64 random(seed);
    Totals totals;
    Seq reported = 0;
    Seq next = 1;
    for (int i = 0; i < kills; ++i)
        oneKill(dir, encrypted, random, reported, next, totals);
    return totals;
}

struct Options {
    int kills = 1000;
    std::uint64_t seed = 1;
    fs::path dir;
    bool plain = true;
    bool enciphered = true;
};

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--kills" && hasValue) {
            options.kills = std::atoi(argv[++i]);
        } else if (a == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--dir" && hasValue) {
            options.dir = argv[++i];
        } else if (a == "--mode" && hasValue) {
            const std::string mode = argv[++i];
            options.plain = mode != "enciphered";
            options.enciphered = mode != "plain";
        } else {
            return std::nullopt;
        }
    }
    if (options.kills < 1)
        return std::nullopt;
    if (options.dir.empty())
        options.dir = fs::temp_directory_path() / ("nightguard-torture-" + std::to_string(::getpid()));
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const auto options = parseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: nightguard_torture [--kills N] [--seed N] [--dir DIR] "
                             "[--mode plain|enciphered|both]\n");
        return 2;
    }
    platform::Log::init();
    game::loadDefaultConfigIfNeeded();
    if (options->enciphered && !game::EncryptHelper::ready()) {
        std::fprintf(stderr, "the configuration's cipher settings are unusable\n");
        return 2;
    }
    bool clean = true;
    for (const bool encrypted : {false, true}) {
        if (encrypted ? !options->enciphered : !options->plain)
            continue;
        const auto start = std::chrono::steady_clock::now();
        const Totals t = runMode(options->dir / (encrypted ? "enciphered" : "plain"), encrypted,
                                 options->kills, options->seed);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-10s kills %d, saves reported %" PRId64 ", damaged files %d, lost saves %d, writer "
                    "failures %d (%.1f s)\n",
                    encrypted ? "enciphered" : "plain", t.kills, t.saves, t.damaged, t.lost, t.writerFailures,
                    seconds);
        clean = clean && t.damaged == 0 && t.lost == 0 && t.writerFailures == 0;
    }
    std::error_code ec;
    fs::remove_all(options->dir, ec);
    return clean ? 0 : 1;
}
