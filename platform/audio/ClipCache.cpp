/*
 * Stores each clip as one binary file and hands it back only when checksum, build key, name and
 * sizes all agree. save() encodes the clip in memory, writes it to a temporary file and renames
 * that into place; load() checks the magic, then the digest, then the key, and only then the
 * remaining fields. Every kind of miss comes back as an empty optional. Numbers are written in the
 * machine's own byte order, so the files are meant for the machine that made them.
 */
#include "platform/audio/ClipCache.h"

#include "platform/core/Log.h"
#include "platform/services/Crypto.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {
constexpr std::string_view kMagic = "NGCLIP1\n";
constexpr std::size_t kDigestSize = 32;
constexpr std::uint32_t kMaxKeyOrName = 4096;
// 67,108,864 samples, or 128 MiB. Testing this limit first also keeps the byte count computed from
// a file's sample count from overflowing.
constexpr std::uint64_t kMaxSamples = 64ull << 20;

template <typename T> void put(std::string& out, T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out.append(raw, sizeof(T));
}

void putText(std::string& out, std::string_view text) {
    put(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

/// Reads fixed fields front to back; any read past the end fails every later one.
class Reader {
  public:
    // Keeps a view, not a copy, so the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : m_rest(bytes) {}
    template <typename T> bool get(T& value) {
        if (m_rest.size() < sizeof(T))
            return false;
        std::memcpy(&value, m_rest.data(), sizeof(T));
        m_rest.remove_prefix(sizeof(T));
        return true;
    }
    bool getText(std::string& text) {
        std::uint32_t size = 0;
        // The stated length is held against both the limit and the bytes left before anything is
        // allocated for it.
        if (!get(size) || size > kMaxKeyOrName || m_rest.size() < size)
            return false;
        text.assign(m_rest.substr(0, size));
        m_rest.remove_prefix(size);
        return true;
    }
    std::string_view rest() const { return m_rest; }
    // The caller must know that n bytes are left; load() has checked the length of the magic by
    // then.
    void skip(std::size_t n) { m_rest.remove_prefix(n); }

  private:
    std::string_view m_rest;
};

// Layout: magic, key and name each behind a 32-bit length, rate and channels in 32 bits each, a
// 64-bit sample count, the samples, then the digest. A one-letter key and name with two samples
// take 8 + 5 + 5 + 4 + 4 + 8 + 4 + 32 = 70 bytes. load() reads the same order, so the two must
// change together.
std::string encode(std::string_view key, const AudioClip& clip) {
    std::string out(kMagic);
    putText(out, key);
    putText(out, clip.name());
    put(out, static_cast<std::int32_t>(clip.sampleRate()));
    put(out, static_cast<std::int32_t>(clip.channels()));
    const auto samples = clip.samples();
    put(out, static_cast<std::uint64_t>(samples.size()));
    out.append(reinterpret_cast<const char*>(samples.data()), samples.size_bytes());
    // The digest covers everything written so far, magic included, and is computed before it is
    // appended.
    out += crypto::sha256(out);
    return out;
}
} // namespace

ClipCache::ClipCache(fs::path folder, std::string key, std::string_view owner)
    : m_folder(std::move(folder)), m_key(std::move(key)) {
    if (owner.empty())
        return;
    const std::string digest = crypto::sha256(owner);
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < 4; ++i) {
        // Without the unsigned cast a byte above 127 could be negative and index outside the digit
        // table. A byte of 0xAF becomes "af", so four bytes give eight digits.
        const auto byte = static_cast<unsigned char>(digest[i]);
        m_prefix += kHex[byte >> 4];
        m_prefix += kHex[byte & 15];
    }
    m_prefix += '-';
}

std::string ClipCache::pathOfThisProgram() {
    std::error_code ec;
    // On Linux this link names the running executable; a failure gives an empty path instead of an
    // exception.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

std::optional<fs::path> ClipCache::defaultFolder() {
    // A variable that is set but empty counts as unset and the next one is tried.
    if (const char* dir = std::getenv("NIGHTGUARD_CACHE_DIR"); dir && *dir)
        return fs::path(dir);
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return fs::path(xdg) / "nightguard" / "sound";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / "nightguard" / "sound";
    return std::nullopt;
}

std::string ClipCache::keyOfThisProgram() {
    const fs::path self = pathOfThisProgram();
    if (self.empty())
        return {};
    std::error_code ec;
    const auto size = fs::file_size(self, ec);
    if (ec)
        return {};
    const auto modified = fs::last_write_time(self, ec);
    if (ec)
        return {};
    std::ostringstream key;
    key << self.string() << '|' << size << '|' << modified.time_since_epoch().count();
    return key.str();
}

bool ClipCache::keyOfAGoneProgram(std::string_view key) {
    // "path|size|time", read from the right: a path may hold a '|' of its own.
    auto isNumber = [](std::string_view v) {
        // A file time may lie before its clock's epoch, which makes the count negative, so one
        // leading minus is allowed.
        if (v.starts_with('-'))
            v.remove_prefix(1);
        return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::size_t timeAt = key.rfind('|');
    // A bar at position 0 has to be ruled out here, since timeAt - 1 would wrap around in the next
    // search.
    if (timeAt == std::string_view::npos || timeAt == 0)
        return false;
    // In "/opt/a|b|5120|99" the last bar is at 13 and the one before it at 8, which leaves
    // "/opt/a|b" as the path.
    const std::size_t sizeAt = key.rfind('|', timeAt - 1);
    if (sizeAt == std::string_view::npos || !isNumber(key.substr(sizeAt + 1, timeAt - sizeAt - 1)) ||
        !isNumber(key.substr(timeAt + 1)))
        return false;
    const fs::path program(key.substr(0, sizeAt));
    if (!program.is_absolute())
        return false;
    std::error_code ec;
    const bool there = fs::exists(program, ec);
    return !there && !ec; // a program that cannot be looked at may still be there
}

fs::path ClipCache::fileOf(std::string_view slot) const {
    // Slots are the game's own clip names ("music/menu"): flattened, never a path of their own.
    std::string name(slot);
    for (char& c : name)
        if (c == '/' || c == '\\' || c == '.')
            c = '-';
    return m_folder / (m_prefix + name + ".clip");
}

std::optional<AudioClip> ClipCache::load(std::string_view slot, std::string_view expectedName) const {
    const fs::path file = fileOf(slot);
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt; // not made yet: the usual first run
    // The file was opened at its end, so tellg() gives its size; a failed tellg() returns -1,
    // which becomes 0.
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short read is treated like an empty file and fails the next check.
    if (!in)
        bytes.clear();

    auto damaged = [&](std::string_view why) -> std::optional<AudioClip> {
        log::warn("sound cache {} is damaged ({}); the clip is made afresh", file.string(), why);
        return std::nullopt;
    };
    // The length test comes first because the subtraction below would wrap around for a file
    // shorter than a digest.
    if (bytes.size() < kMagic.size() + kDigestSize ||
        std::string_view(bytes).substr(0, kMagic.size()) != kMagic)
        return damaged("not a clip file");
    const std::string_view body = std::string_view(bytes).substr(0, bytes.size() - kDigestSize);
    if (crypto::sha256(body) != std::string_view(bytes).substr(body.size()))
        return damaged("checksum does not match");

    Reader reader(body);
    reader.skip(kMagic.size());
    std::string key;
    std::string name;
    std::int32_t rate = 0;
    std::int32_t channels = 0;
    std::uint64_t count = 0;
    if (!reader.getText(key))
        return damaged("no build key");
    // Compared before the other fields are read, so a file from another build causes no damage
    // warning, whatever follows its key.
    if (key != m_key)
        return std::nullopt; // made by another build: silently replaced
    if (!reader.getText(name) || !reader.get(rate) || !reader.get(channels) || !reader.get(count))
        return damaged("header cut short");
    if (!expectedName.empty() && name != expectedName)
        return damaged("holds \"" + name + "\"");
    // The bytes left must match exactly: 3 stereo frames mean a count of 6 and 12 bytes, no more
    // and no fewer.
    if (rate < 8000 || rate > 192000 || channels < 1 || channels > 2 || count > kMaxSamples ||
        reader.rest().size() != count * sizeof(std::int16_t))
        return damaged("sizes do not add up");
    std::vector<std::int16_t> samples(count);
    // Copied rather than viewed in place, because the samples follow texts of varying length and
    // may not be aligned for 16-bit access.
    std::memcpy(samples.data(), reader.rest().data(), reader.rest().size());
    return AudioClip(std::move(name), rate, channels, std::move(samples));
}

bool ClipCache::save(std::string_view slot, const AudioClip& clip) const {
    const fs::path file = fileOf(slot);
    std::error_code ec;
    // The result is not looked at: without the folder, opening the temporary file fails and is
    // handled below.
    fs::create_directories(m_folder, ec);
    // A temporary name of this process and thread: programs filling one cache never share it.
    std::ostringstream temp;
    temp << file.string() << '.' << ::getpid() << '-' << std::this_thread::get_id() << ".tmp";
    const fs::path tempFile = temp.str();
    {
        std::ofstream out(tempFile, std::ios::binary | std::ios::trunc);
        const std::string bytes = encode(m_key, clip);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the last bytes, so a full disk may only show here; the stream has to be
        // tested after it and before the rename.
        out.close();
        if (out)
            fs::rename(tempFile, file, ec);
        if (!out || ec) {
            fs::remove(tempFile, ec);
            // exchange() returns the earlier value, so of several threads failing at once only one
            // logs.
            if (!m_saidUnwritable->exchange(true))
                log::warn("sound cache {} cannot be written; sounds are made afresh at every start",
                          m_folder.string());
            return false;
        }
    }
    return true;
}

} // namespace platform
