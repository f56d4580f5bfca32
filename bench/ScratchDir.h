// A data directory of the benchmark's own: named for the process too, so two bench binaries run
// side by side (an old build against a new one) never remove each other's profile files.
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

namespace bench {

inline std::filesystem::path scratchDir(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

} // namespace bench
