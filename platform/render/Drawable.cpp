/*
 * Keeps the active drawables in a flat vector and has each remember its slot, so joining, leaving
 * and reordering need no search.
 */
#include "platform/render/Drawable.h"

#include "platform/render/Graphics.h"

namespace platform {

SDL_Texture* DrawContext::flashPage(int index) const {
    return graphics ? graphics->flashPage(index) : nullptr;
}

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
    // Taken anew on each activation, so a drawable switched off and on again sorts after its
    // equals.
    d.m_sequence = g_nextSequence++;
    d.m_registryIndex = registry().size();
    registry().push_back(&d);
}

// The drawable displaced from the slot keeps its old index, so a pass must place every one before
// any is removed.
void Drawable::placeAt(Drawable& d, std::size_t index) {
    auto& r = registry();
    if (!d.m_registered || index >= r.size())
        return;
    r[index] = &d;
    d.m_registryIndex = index;
}

void Drawable::remove(Drawable& d) {
    if (!d.m_registered)
        return;
    d.m_registered = false;
    auto& r = registry();
    // Swap-remove by index: pooled objects switch on and off every frame, and drawing sorts the
    // one moved back into place.
    if (d.m_registryIndex >= r.size() || r[d.m_registryIndex] != &d)
        return;
    // When `d` is itself the last, it is written over itself and then popped.
    Drawable* last = r.back();
    r[d.m_registryIndex] = last;
    last->m_registryIndex = d.m_registryIndex;
    r.pop_back();
}

} // namespace platform
