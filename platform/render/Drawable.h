// Something drawn in the world (sprites, lines, particles). Renderers register while they are
// active; the drawing pass sorts them by drawing layer, order in layer and depth.
#pragma once

#include "platform/render/Batch.h"
#include "platform/render/SortingLayers.h"

#include <SDL_render.h>
#include <cstdint>
#include <vector>

namespace platform {

class Camera;
class Graphics;
struct Sprite;

/// What a drawable needs while it draws: the batch, the view, the atlas textures.
struct DrawContext {
    Batch& batch;
    /// World to reference screen: screen = (world - eye) * pixelsPerUnit + centre.
    Vec2 eye;
    float pixelsPerUnit = 36.0f;
    SDL_Texture* const* pages = nullptr;
    /// Makes the flash pages when first asked for.
    Graphics* graphics = nullptr;
    int pageCount = 0;

    Vec2 toScreen(Vec2 world) const {
        return {(world.x - eye.x) * pixelsPerUnit + 640.0f, (world.y - eye.y) * pixelsPerUnit + 360.0f};
    }
    SDL_Texture* page(int index, bool flash) const {
        if (index < 0 || index >= pageCount)
            return nullptr;
        return flash ? flashPage(index) : pages[index];
    }
    SDL_Texture* flashPage(int index) const;
};

class Drawable {
  public:
    virtual ~Drawable();

    /// Drawing layer id (SortingLayers) and order within it.
    int sortingLayer = SortingLayers::defaultId();
    int orderInLayer = 0;

    void setSortingLayer(std::string_view name) { sortingLayer = SortingLayers::id(name); }

    /// World z of what is drawn: farther (larger) z draws first among equals.
    virtual float sortDepth() const = 0;
    virtual void draw(DrawContext& context) = 0;

    // The registry of active drawables: drawing sorts by layer, order, depth and drawSequence
    // (the order they became active) every frame, and leaves them in that order, so the next
    // frame's sort finds them nearly sorted. A newcomer joins at the end; one that leaves gives
    // its place to the last.
    static void add(Drawable& d);
    static void remove(Drawable& d);
    static const std::vector<Drawable*>& all() { return registry(); }
    /// Puts `d`, registered, at `index` of the registry. Drawing places every drawable in turn,
    /// so the registry ends up a reordering of itself.
    static void placeAt(Drawable& d, std::size_t index);
    std::uint64_t drawSequence() const { return m_sequence; }

  private:
    static std::vector<Drawable*>& registry();
    std::uint64_t m_sequence = 0;
    std::size_t m_registryIndex = 0; // its slot in the registry while registered
    bool m_registered = false;
};

} // namespace platform
