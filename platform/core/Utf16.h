// UTF-8 <-> UTF-16LE (no byte-order mark), for the profile cipher's byte layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Invalid UTF-8 sequences become U+FFFD.
std::string utf8ToUtf16le(std::string_view utf8);
/// Nothing when the bytes are not well-formed UTF-16LE (odd length, lone surrogate).
std::optional<std::string> utf16leToUtf8(std::string_view bytes);

} // namespace platform
