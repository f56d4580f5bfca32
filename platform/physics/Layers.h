// The 32 object layers: numbers, their names, and layer masks for queries.
//
// A scene object's `layer` decides what its shapes collide with (the world's collision matrix)
// and which queries see them (the mask a query is given). Drawing and the UI hit test read the
// same number, so this header is self-contained and needs no library. Two layers are built in,
// "Default" and "UI"; the others are numbered, and a game names the ones it uses at start-up.
#pragma once

#include "platform/core/Log.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

/// One bit per layer: bit n set means layer n is included.
using LayerMask = std::uint32_t;

struct Layers {
    static constexpr int kCount = 32;

    static constexpr int kDefault = 0;
    static constexpr int kUI = 5;
    static constexpr std::string_view kDefaultName = "Default";
    /// The layer the UI's objects are on, and its name.
    static constexpr std::string_view kUIName = "UI";

    static constexpr LayerMask kNone = 0;
    static constexpr LayerMask kAll = 0xffffffffu;

    static constexpr bool isValid(int layer) { return layer >= 0 && layer < kCount; }

    /// The mask of one layer; 0 for a number outside 0..31.
    static constexpr LayerMask mask(int layer) { return isValid(layer) ? LayerMask{1} << layer : 0; }
    template <class... L> static constexpr LayerMask mask(int first, L... rest) {
        return mask(first) | mask(rest...);
    }

    /// The name of a layer, "" for an unnamed one or a number outside 0..31.
    static std::string_view name(int layer) { return isValid(layer) ? names()[layer] : std::string_view{}; }

    /// The number of the layer called `layerName`, or -1 (logged) when no layer has that name.
    static int fromName(std::string_view layerName) {
        for (int i = 0; i < kCount; ++i)
            if (!layerName.empty() && names()[i] == layerName)
                return i;
        log::warn("no layer is named \"{}\"", layerName);
        return -1;
    }

    /// Names one of the free layers for the game. The text must outlive the program (a literal).
    /// A built-in layer keeps its name, and a name another layer has is refused; each refusal is
    /// logged. Naming a layer again with its own name is fine.
    static bool setName(int layer, std::string_view layerName) {
        if (!isValid(layer)) {
            log::warn("layer {} does not exist: layers are numbered 0 to 31", layer);
            return false;
        }
        if (isBuiltIn(layer)) {
            log::warn("layer {} is \"{}\" and keeps that name", layer, names()[layer]);
            return false;
        }
        for (int i = 0; i < kCount; ++i)
            if (i != layer && !layerName.empty() && names()[i] == layerName) {
                log::warn("layer {} is already \"{}\"; layer {} stays unnamed", i, layerName, layer);
                return false;
            }
        names()[layer] = layerName;
        return true;
    }

  private:
    static constexpr bool isBuiltIn(int layer) { return layer == kDefault || layer == kUI; }

    static std::array<std::string_view, kCount>& names() {
        static std::array<std::string_view, kCount> table = [] {
            std::array<std::string_view, kCount> t{};
            t[kDefault] = kDefaultName;
            t[kUI] = kUIName;
            return t;
        }();
        return table;
    }
};

} // namespace platform
