// Named drawing layers, drawn in their order: "Background", "Default", "Foreground", "Effects".
// Names compare without regard to case ("foreground" is "Foreground"). Within a layer, the
// renderer's order draws lower first; equal orders draw the farther z first, then in the order
// the renderers became active.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SortingLayers {
  public:
    /// The layer's id (its place in the drawing order), or the id of "Default" (logged) when the
    /// name is unknown.
    static int id(std::string_view name);
    static bool exists(std::string_view name);
    static int defaultId() { return 1; }
    /// Adds a layer drawn after every existing one; returns its id (an existing name keeps its id).
    static int add(std::string_view name);
    static const std::string& name(int id);

  private:
    static std::vector<std::string>& layers();
};

} // namespace platform
