// One file that is always replaced whole, through Storage::writeTextAtomic, with what every write
// needs worked out once: the file's path, its temporary's and its folder's, the text buffer and
// the JSON writer. A store that saves during play keeps one, so that a save allocates nothing
// once the buffer has grown to the file's size.
#pragma once

#include "platform/core/Json.h"
#include "platform/core/Storage.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
  public:
    /// Buffer space held from the start: more than the small settings and record files need.
    static constexpr std::size_t kInitialCapacity = 8192;

    AtomicFile();
    explicit AtomicFile(std::filesystem::path file);
    ~AtomicFile();
    // The JSON writer holds a reference to the buffer.
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Points at another file; the paths are worked out again (this allocates).
    void setPath(std::filesystem::path file);
    const std::filesystem::path& path() const { return m_file; }

    /// Makes room in the buffer for a text of `bytes`, so the write that follows does not grow it.
    void reserve(std::size_t bytes);
    std::size_t capacity() const { return m_text.capacity(); }

    /// Writes `text` as the whole file, atomically (see Storage::writeTextAtomic).
    bool write(std::string_view text, Storage::Durability durability = Storage::Durability::synced) const;

    /// Builds in the kept buffer the text `tree.dump(indent, ' ', false, replace)` gives:
    /// indented by `indent` spaces, or compact when `indent` is negative; bad UTF-8 replaced.
    void buildJson(const Json& tree, int indent);
    /// Adds the compact text of `value` to the buffer (a key of a text built piece by piece).
    void appendJson(const Json& value);
    /// The buffer itself, for a text built piece by piece.
    std::string& buffer() { return m_text; }
    std::string_view text() const { return m_text; }
    /// buildJson, then write what it built.
    bool writeJson(const Json& tree, int indent);

  private:
    using Serializer = nlohmann::detail::serializer<Json>;

    std::filesystem::path m_file, m_temp, m_folder;
    std::string m_text;
    std::unique_ptr<Serializer> m_serializer; // writes into m_text
};

} // namespace platform
