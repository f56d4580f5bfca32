// How a sprite is drawn: its normal look, or the flash look of a hit (the shape in plain colour).
// Materials are shared by pointer: content owns them, renderers point at them (nullptr is the
// default material).
#pragma once

#include "platform/core/Math.h"

#include <string>

namespace platform {

struct Material {
    enum class Look { normal, flash };

    std::string name = "Default";
    /// Multiplies the renderer's own colour.
    Color color = Color::white();
    Look look = Look::normal;

    /// The shared default look.
    static Material& defaultMaterial() {
        static Material m{"Default", Color::white(), Look::normal};
        return m;
    }
    /// The shared white flash.
    static Material& flash() {
        static Material m{"Flash", Color::white(), Look::flash};
        return m;
    }
};

} // namespace platform
