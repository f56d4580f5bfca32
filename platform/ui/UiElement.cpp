/*
 * Places UI elements on the reference screen, tests points against them and hands their quads to
 * the batch. An element's rectangle goes through its object's world matrix, then through the view
 * matrix of the canvas above it. Enabled canvases are kept in a shared list sorted by sortOrder,
 * and each caches its object tree as a flat list of nodes.
 */
#include "platform/ui/UiElement.h"

#include "platform/core/ReferenceScreen.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Batch.h"
#include "platform/render/Camera.h"
#include "platform/ui/Outline.h"
#include "platform/ui/UiButton.h"

#include <algorithm>

namespace platform {

// Leaves the default matrix unless the canvas is in world mode and there is a main camera.
WorldMatrix Canvas::viewMatrix() const {
    WorldMatrix v;
    const Camera* cam = renderMode == RenderMode::world ? Camera::main() : nullptr;
    if (!cam)
        return v;
    const float ppu = cam->pixelsPerUnit();
    const Vec3 eye = cam->transform().position();
    v.m[0][0] = ppu;
    v.m[1][1] = ppu;
    // Puts the camera's eye at the middle of the screen: at 100 pixels per unit and eye.x = 3, a
    // point at x = 4 lands 100 pixels right of centre.
    v.m[0][3] = ReferenceScreen::kWidth * 0.5f - eye.x * ppu;
    v.m[1][3] = ReferenceScreen::kHeight * 0.5f - eye.y * ppu;
    return v;
}

WorldMatrix UiElement::screenMatrix() const {
    const WorldMatrix m = WorldMatrix::of(object());
    const Canvas* canvas = object().getBehaviourInParent<Canvas>();
    return canvas ? canvas->viewMatrix() * m : m;
}

// Corners go round the rectangle from lo, so neighbours in the array share an edge;
// containsScreenPoint relies on that.
void UiElement::screenCorners(Vec2 (&out)[4]) const {
    const WorldMatrix m = screenMatrix();
    const Vec2 lo = rectMin();
    const Vec2 hi = rectMax();
    out[0] = m.apply(lo);
    out[1] = m.apply({hi.x, lo.y});
    out[2] = m.apply(hi);
    out[3] = m.apply({lo.x, hi.y});
}

Vec2 UiElement::screenCentre() const {
    const WorldMatrix m = screenMatrix();
    return m.apply((rectMin() + rectMax()) * 0.5f);
}

bool UiElement::containsScreenPoint(Vec2 p) const {
    Vec2 c[4];
    screenCorners(c);
    // Inside a convex quad when on the same side of all four edges (either winding, so a
    // mirrored element still counts).
    int positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = c[i];
        const Vec2 b = c[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0.0f)
            ++positive;
        if (cross < 0.0f)
            ++negative;
    }
    // A point on an edge adds to neither count and can still be inside. An element scaled to
    // nothing gives no non-zero cross product, so the sum check rejects it.
    return (positive == 0 || negative == 0) && (positive + negative) > 0;
}

void UiElement::quad(UiDrawContext& ctx, const WorldMatrix& m, Vec2 lo, Vec2 hi, float u0, float v0, float u1,
                     float v1, Color c) {
    // The offset is added after the matrix, so the element's own scale and rotation don't alter
    // it.
    const Vec2 p[4] = {ctx.look(m.apply(lo)) + ctx.offset, ctx.look(m.apply({hi.x, lo.y})) + ctx.offset,
                       ctx.look(m.apply(hi)) + ctx.offset, ctx.look(m.apply({lo.x, hi.y})) + ctx.offset};
    // y grows upwards but v downwards, so the lower corners take v1.
    const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    if (ctx.replaceColor)
        c = ctx.replaceColor->withAlpha(ctx.replaceColor->a * c.a);
    const Color tinted{c.r * ctx.lookTint.r, c.g * ctx.lookTint.g, c.b * ctx.lookTint.b,
                       c.a * ctx.lookTint.a};
    ctx.batch.quad(p, uv, tinted);
}

std::vector<Canvas*>& Canvas::registry() {
    static std::vector<Canvas*> r = [] {
        std::vector<Canvas*> v;
        v.reserve(128); // short-lived canvases come and go: a busy moment has dozens
        return v;
    }();
    return r;
}

const std::vector<Canvas*>& Canvas::all() {
    return registry();
}

void Canvas::onEnable() {
    auto& r = registry();
    // Enabling twice must not list a canvas twice. The strict comparison below leaves a newly
    // added canvas after those with an equal sortOrder.
    if (std::find(r.begin(), r.end(), this) == r.end())
        r.push_back(this);
    // A stable insertion sort: std::stable_sort takes a buffer from the heap on every call, and a
    // canvas may switch on every frame. The list is short and nearly sorted.
    for (std::size_t i = 1; i < r.size(); ++i)
        for (std::size_t j = i; j > 0 && r[j]->sortOrder < r[j - 1]->sortOrder; --j)
            std::swap(r[j], r[j - 1]);
}

void Canvas::onDisable() {
    std::erase(registry(), this);
}

const std::vector<Canvas::DrawNode>& Canvas::drawNodes() {
    const std::uint64_t stamp = object().structureStamp();
    // The nodes hold plain pointers into the tree, so the cache is good just as long as the stamp
    // changes with the tree.
    if (stamp != m_nodesStamp) {
        m_nodes.clear();
        m_elements.clear();
        addDrawNodes(object());
        m_nodesStamp = stamp;
    }
    return m_nodes;
}

// Parents come before their children, and end is one past the node's last descendant. For A with
// children B and D, and C under B, the order is A, B, C, D with ends 4, 3, 3, 4.
void Canvas::addDrawNodes(SceneObject& o) {
    const std::size_t at = m_nodes.size();
    DrawNode node;
    node.object = &o;
    node.button = o.getBehaviour<UiButton>();
    node.outline = o.getBehaviour<Outline>();
    node.firstElement = static_cast<int>(m_elements.size());
    for (const auto& b : o.behaviours())
        if (auto* e = dynamic_cast<UiElement*>(b.get()))
            m_elements.push_back(e);
    node.endElement = static_cast<int>(m_elements.size());
    m_nodes.push_back(node);
    for (const auto& c : o.children())
        addDrawNodes(*c);
    // Set through the index, since the recursion may have reallocated m_nodes.
    m_nodes[at].end = static_cast<int>(m_nodes.size());
}

} // namespace platform
