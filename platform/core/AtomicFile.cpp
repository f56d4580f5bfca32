/*
 * Keeps one text buffer that the JSON writer appends to, and one set of paths for the writes.
 * buildJson starts the text over, appendJson adds to what is there, and write passes the text it
 * is given to Storage with the paths that setPath worked out.
 */
#include "platform/core/AtomicFile.h"

#include "platform/core/Storage.h"

namespace platform {

// m_text is declared before m_serializer, so it exists when the writer takes its reference and
// outlives the writer.
AtomicFile::AtomicFile()
    : m_serializer(std::make_unique<Serializer>(
          std::make_shared<nlohmann::detail::output_string_adapter<char, std::string>>(m_text), ' ',
          Json::error_handler_t::replace)) {
    m_text.reserve(kInitialCapacity);
}

AtomicFile::AtomicFile(std::filesystem::path file) : AtomicFile() {
    setPath(std::move(file));
}

AtomicFile::~AtomicFile() = default;

void AtomicFile::setPath(std::filesystem::path file) {
    m_file = std::move(file);
    m_temp = m_file;
    // Appends to the file name itself: save.json gets save.json.tmp beside it.
    m_temp += ".tmp";
    m_folder = m_file.parent_path();
}

void AtomicFile::reserve(std::size_t bytes) {
    m_text.reserve(bytes);
}

bool AtomicFile::write(std::string_view text, Storage::Durability durability) const {
    return Storage::writeTextAtomic(m_file, m_temp, m_folder, text, durability);
}

void AtomicFile::buildJson(const Json& tree, int indent) {
    m_text.clear();
    // What Json::dump does, into a buffer that keeps its capacity from one write to the next.
    if (indent >= 0)
        m_serializer->dump(tree, true, false, static_cast<unsigned int>(indent));
    else
        m_serializer->dump(tree, false, false, 0);
}

void AtomicFile::appendJson(const Json& value) {
    m_serializer->dump(value, false, false, 0);
}

bool AtomicFile::writeJson(const Json& tree, int indent) {
    buildJson(tree, indent);
    return write(m_text);
}

} // namespace platform
