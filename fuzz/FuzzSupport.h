// What every fuzz target shares: a headless engine with its own data directory, silent logs, and
// the round-trip rule (what a loader read, written and read again, reads the same).
#pragma once

#include "platform/core/Json.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

/// Whether the target reads enciphered files (its build says).
#if defined(NIGHTGUARD_FUZZ_ENCIPHERED) && NIGHTGUARD_FUZZ_ENCIPHERED
inline constexpr bool kEnciphered = true;
#else
inline constexpr bool kEnciphered = false;
#endif

/// Sets up the engine once (quiet logs, a data directory, a configuration with every store's
/// `encrypted` flag as given); later calls do nothing.
void setUp(bool encrypted);

/// Ends the program with a message when `holds` is false: the fuzzer records the input.
void require(bool holds, const char* what);

bool loadSceneForStore(const std::string& name);

/// Loads a scene holding one object with behaviour `Store`, which becomes its class's instance.
template <class Store> void startStore() {
    platform::SceneManager::registerScene(
        "Fuzz Store", [](platform::Scene& scene) { scene.createRoot("Store").addBehaviour<Store>(); });
    require(loadSceneForStore("Fuzz Store"), "the store's scene loads");
}

/// The data directory's file `name`.
std::filesystem::path dataFile(std::string_view name);
void writeFile(const std::filesystem::path& file, std::string_view bytes);
std::string readFile(const std::filesystem::path& file);

/// Removes the copies of damaged files that loaders kept aside, so runs do not pile them up.
void removeKeptCopies();

/// Steps one frame (routines and delayed calls run).
void stepFrame();

/// The bytes of one input as a file: the first byte chooses the form, the rest is the content.
/// With a cipher, an even first byte enciphers the content (a readable file whose clear text is
/// fuzzed), an odd one writes it as it is (fuzzing the cipher text).
std::string fileBytes(const std::uint8_t* data, std::size_t size, bool encrypted);

} // namespace fuzz

namespace fuzz {

/// One input through a store's loader: the file holds the input's bytes, `load` reads it,
/// `save` writes it, and then the file must read back the same (`snapshot` compares) and be
/// written the same a second time. `firstIsSaved` is false for a store whose save is not simply
/// the tree it read (the abilities store refreshes from the file first).
template <class Load, class Save, class Snapshot>
void roundTrip(const char* fileName, const std::uint8_t* data, std::size_t size, Load load, Save save,
               Snapshot snapshot) {
    const auto file = dataFile(fileName);
    writeFile(file, fileBytes(data, size, kEnciphered));
    load();
    const auto first = snapshot();
    save();
    const std::string written = readFile(file);
    load();
    require(snapshot() == first, "the file reads back as it was saved");
    save();
    require(readFile(file) == written, "the file is written the same twice");
    removeKeptCopies();
}

} // namespace fuzz
