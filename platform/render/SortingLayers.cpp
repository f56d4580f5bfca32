/*
 * Keeps one shared list of layer names in which a name's index is its id and its place in the
 * drawing order. Lookups scan the list and ignore case; add only appends, so ids already handed
 * out stay valid.
 */
#include "platform/render/SortingLayers.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

std::vector<std::string>& SortingLayers::layers() {
    // defaultId() returns a fixed 1, so "Default" must stay second here.
    static std::vector<std::string> names{"Background", "Default", "Foreground", "Effects"};
    return names;
}

bool SortingLayers::exists(std::string_view name) {
    const auto& l = layers();
    return std::any_of(l.begin(), l.end(), [&](const std::string& n) { return sameName(n, name); });
}

int SortingLayers::id(std::string_view name) {
    const auto& l = layers();
    for (std::size_t i = 0; i < l.size(); ++i)
        if (sameName(l[i], name))
            return static_cast<int>(i);
    log::warn("no drawing layer named \"{}\"; using \"Default\"", name);
    return defaultId();
}

int SortingLayers::add(std::string_view name) {
    auto& l = layers();
    for (std::size_t i = 0; i < l.size(); ++i)
        if (sameName(l[i], name))
            return static_cast<int>(i);
    // The first spelling is kept: adding "effects" returns 3 and leaves "Effects" as it is.
    l.emplace_back(name);
    return static_cast<int>(l.size()) - 1;
}

const std::string& SortingLayers::name(int id) {
    const auto& l = layers();
    // Out-of-range ids take the nearest layer: with the four initial names, -1 gives "Background"
    // and 9 gives "Effects".
    return l[static_cast<std::size_t>(std::clamp(id, 0, static_cast<int>(l.size()) - 1))];
}

} // namespace platform
