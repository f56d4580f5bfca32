// The base of everything drawn on a canvas. An element is a rectangle of `size` reference pixels
// around its object's position, placed by `pivot` (0..1 of the size; 0.5, 0.5 is the centre),
// turned and scaled with its object (local scale (0.5, 1, 1) on a bar's fill shows half of it).
//
// UI positions are screen points: the 1280x720 reference screen, x right, y up, origin at the
// bottom-left, scaled to the window. Elements draw in hierarchy order below their canvas, so
// later siblings and children draw on top, and the hit test finds the topmost.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WorldMatrix.h"

#include <SDL_render.h>
#include <cstdint>
#include <vector>

struct SDL_Texture;

namespace platform {

class Batch;
class Canvas;
class Outline;
class SceneObject;
class UiButton;
struct Sprite;

/// Everything an element needs to draw itself.
struct UiDrawContext {
    Batch& batch;
    SDL_Texture* const* pages;
    int pageCount;
    SDL_Renderer* renderer;
    /// Window pixels per reference pixel (texts pick their glyph size from it).
    float pixelScale;
    /// The pressed look of a button above: points scale by `lookScale` about `lookCentre`.
    float lookScale = 1.0f;
    Vec2 lookCentre;
    Color lookTint = Color::white();
    /// The outline pass: every quad moved by `offset` in `replaceColor` (times its own alpha).
    Vec2 offset{};
    const Color* replaceColor = nullptr;
    /// The canvas's view: identity on the screen, the camera's projection for a world canvas.
    WorldMatrix view{};

    Vec2 look(Vec2 p) const { return lookCentre + (p - lookCentre) * lookScale; }
};

class UiElement : public Behaviour {
  public:
    Vec2 size{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};
    Color color = Color::white();
    /// Whether the hit test can find it.
    bool raycastTarget = true;

    /// The element's placement in screen points, through its canvas's view.
    WorldMatrix screenMatrix() const;
    /// The corners of the rectangle in screen points (bottom-left, bottom-right, top-right, top-left).
    void screenCorners(Vec2 (&out)[4]) const;
    Vec2 screenCentre() const;
    bool containsScreenPoint(Vec2 p) const;
    /// Local rectangle corners relative to the object's position.
    Vec2 rectMin() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
    Vec2 rectMax() const { return {(1.0f - pivot.x) * size.x, (1.0f - pivot.y) * size.y}; }

    /// Draws the element; an Outline on the same object draws first, behind it.
    virtual void drawUi(UiDrawContext& context, const WorldMatrix& m) = 0;

  protected:
    /// One textured quad from local `lo`..`hi` with the given uvs (v0 top).
    static void quad(UiDrawContext& ctx, const WorldMatrix& m, Vec2 lo, Vec2 hi, float u0, float v0, float u1,
                     float v1, Color c);
};

/// The root of a UI tree: elements below it draw over the world in the reference screen.
/// Canvases draw in sortOrder, lower first; equal orders in the order they became active.
/// A world canvas places its elements in world units through the main camera (floating texts
/// and signs over figures: a fontSize of 0.8 is 0.8 units tall); it draws over the world too.
class Canvas : public Behaviour {
  public:
    enum class RenderMode { screen, world };

    int sortOrder = 0;
    RenderMode renderMode = RenderMode::screen;

    /// World units (or screen points) to screen points; identity for a screen canvas, and for a
    /// world canvas while there is no camera.
    WorldMatrix viewMatrix() const;

    void onEnable() override;
    void onDisable() override;
    static const std::vector<Canvas*>& all();

    /// One object of the canvas's tree as drawing walks it, with what drawing asks of it found
    /// once: its button and outline (the first of each, as getBehaviour finds them) and its
    /// elements in order, switched on or off.
    struct DrawNode {
        SceneObject* object = nullptr;
        UiButton* button = nullptr;
        Outline* outline = nullptr;
        int firstElement = 0; // its elements: drawElements()[firstElement, endElement)
        int endElement = 0;
        int end = 0; // the node after its subtree
    };
    /// The canvas's object and everything below it, parents before children: made again only
    /// when a child or behaviour joined, left or moved anywhere in it (its object's
    /// structureStamp changed), so nothing is looked up while the tree stays. Objects and
    /// behaviours switched off stay in it.
    const std::vector<DrawNode>& drawNodes();
    /// The list as drawNodes last made it (drawing reads it between).
    const std::vector<DrawNode>& drawNodesAsMade() const { return m_nodes; }
    const std::vector<UiElement*>& drawElements() const { return m_elements; }

  private:
    static std::vector<Canvas*>& registry();
    void addDrawNodes(SceneObject& o);

    std::vector<DrawNode> m_nodes;
    std::vector<UiElement*> m_elements;
    std::uint64_t m_nodesStamp = 0; // the structureStamp they were made at; 0: never made
};

} // namespace platform
