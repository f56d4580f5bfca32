#include "platform/render/Drawable.h"

#include <algorithm>

namespace platform {

namespace {
std::uint64_t g_nextSequence = 1;
}

Drawable::~Drawable() {
    remove(*this);
}

std::vector<Drawable*>& Drawable::registry() {
    static std::vector<Drawable*> r = [] {
        std::vector<Drawable*> v;
        v.reserve(8192);
        return v;
    }();
    return r;
}

void Drawable::add(Drawable& d) {
    if (d.m_registered)
        return;
    d.m_registered = true;
    d.m_sequence = g_nextSequence++;
    registry().push_back(&d);
}

void Drawable::remove(Drawable& d) {
    if (!d.m_registered)
        return;
    d.m_registered = false;
    auto& r = registry();
    // Swap-remove: drawing sorts every frame, so the registry's own order does not matter.
    auto it = std::find(r.begin(), r.end(), &d);
    if (it == r.end())
        return;
    *it = r.back();
    r.pop_back();
}

} // namespace platform
