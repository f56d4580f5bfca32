#include "game/content/art/Figures.h"

#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

#include <array>

namespace game::art {

using platform::Animator;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

namespace {

struct PartPlace {
    const char* part;
    float x, y; // joint in design pixels from the feet
    int order;
    float restDegrees = 0.0f;
};

struct Layout {
    std::string_view kind;
    Animator::Style style;
    float height; // design pixels
    std::array<PartPlace, 9> parts;
    int count;
    /// Where a boss's eyes glow, in design pixels from the head's pivot (none: its eyes glow already).
    std::array<Vec2, 2> eyes{};
    int eyeCount = 0;
};

// Back parts first: they draw behind.
const Layout kLayouts[] = {
    {"player",
     Animator::Style::walker,
     126,
     {{{"legBack", 4, 42, 0},
       {"armBack", 7, 80, 1},
       {"torso", 0, 40, 2},
       {"legFront", -4, 42, 3},
       {"head", 0, 84, 4},
       {"armFront", -5, 79, 6}}},
     6},
    {"zombie",
     Animator::Style::walker,
     132,
     {{{"legBack", 5, 42, 0},
       {"armBack", 8, 80, 1, -70},
       {"torso", 0, 40, 2},
       {"legFront", -4, 42, 3},
       {"head", 2, 84, 4},
       {"armFront", -5, 79, 5, -80}}},
     6,
     {Vec2{-13.5f, 24.8f}, Vec2{-1.5f, 25.8f}},
     2},
    {"beater",
     Animator::Style::walker,
     132,
     {{{"legBack", 5, 42, 0},
       {"armBack", 8, 80, 1, -70},
       {"torso", 0, 40, 2},
       {"legFront", -4, 42, 3},
       {"head", 2, 84, 4},
       {"armFront", -5, 79, 5, -30}}},
     6,
     {Vec2{-13.5f, 24.8f}, Vec2{-1.5f, 25.8f}},
     2},
    {"soiling",
     Animator::Style::hopper,
     64,
     {{{"armBack", 18, 16, 0}, {"torso", 0, 0, 1}, {"head", -2, 26, 2}, {"armFront", -18, 16, 3}}},
     4,
     {Vec2{-8.0f, 7.0f}, Vec2{8.0f, 7.0f}},
     2},
    {"hellfox",
     Animator::Style::walker,
     118,
     {{{"tail", 12, 44, 0},
       {"legBack", 5, 35, 1},
       {"armBack", 6, 68, 2},
       {"torso", 0, 33, 3},
       {"legFront", -4, 35, 4},
       {"head", -2, 70, 5},
       {"armFront", -5, 67, 6}}},
     7},
    {"hellfairy",
     Animator::Style::flyer,
     76,
     {{{"wingBack", 6, 22, 0},
       {"armBack", 5, 20, 1},
       {"torso", 0, 0, 2},
       {"wingFront", 2, 20, 3},
       {"head", 0, 28, 4},
       {"armFront", -5, 20, 5}}},
     6},
    {"witch",
     Animator::Style::walker,
     140,
     {{{"legBack", 5, 20, 0},
       {"armBack", 7, 62, 1},
       {"legFront", -4, 20, 2},
       {"torso", 0, 14, 3},
       {"head", 0, 64, 4},
       {"armFront", -6, 62, 5}}},
     6,
     {Vec2{-10.0f, 22.6f}, Vec2{}},
     1},
    {"spectre",
     Animator::Style::floater,
     128,
     {{{"tail", 0, 36, 0},
       {"armBack", 10, 76, 1},
       {"torso", 0, 30, 2},
       {"head", 0, 80, 3},
       {"armFront", -10, 76, 4}}},
     5,
     {Vec2{-10.0f, 22.2f}, Vec2{4.0f, 22.2f}},
     2},
    {"furbeast",
     Animator::Style::walker,
     146,
     {{{"legBack", 6, 40, 0},
       {"armBack", 10, 84, 1},
       {"torso", 0, 38, 2},
       {"legFront", -5, 40, 3},
       {"head", -4, 86, 4},
       {"armFront", -8, 84, 5}}},
     6,
     {Vec2{-9.2f, 21.0f}, Vec2{}},
     1},
    {"badduck",
     Animator::Style::walker,
     104,
     {{{"legBack", 5, 27, 0},
       {"armBack", 8, 46, 1},
       {"torso", 0, 22, 2},
       {"legFront", -4, 27, 3},
       {"head", -10, 54, 4},
       {"armFront", -2, 46, 5}}},
     6,
     {Vec2{-7.6f, 26.0f}, Vec2{}},
     1},
    {"pumpkin",
     Animator::Style::hopper,
     96,
     {{{"armBack", 24, 30, 0}, {"torso", 0, 3, 1}, {"head", -4, 24, 2}, {"armFront", -24, 30, 3}}},
     4},
};

const Layout* find(std::string_view kind) {
    for (const Layout& l : kLayouts)
        if (l.kind == kind)
            return &l;
    return nullptr;
}

} // namespace

SceneObject& buildFigure(SceneObject& root, std::string_view kind, int baseOrder, int sortingLayer,
                         bool boss) {
    SceneObject& figure = root.createChild("figure");
    const Layout* layout = find(kind);
    if (!layout) {
        platform::log::warn("no figure of kind \"{}\"", kind);
        return figure;
    }
    std::string name;
    for (int i = 0; i < layout->count; ++i) {
        const PartPlace& place = layout->parts[static_cast<std::size_t>(i)];
        SceneObject& part = figure.createChild(place.part);
        part.transform().setLocalPosition(Vec3{place.x * kUnitsPerPixel, place.y * kUnitsPerPixel, 0.0f});
        if (place.restDegrees != 0.0f)
            part.transform().setLocalEulerAngles({0, 0, place.restDegrees});
        name.assign(kind).append("/").append(place.part);
        auto& r = part.addBehaviour<platform::SpriteRenderer>(name);
        r.orderInLayer = baseOrder + place.order;
        r.sortingLayer = sortingLayer;
        if (boss)
            r.color = kBossShade;
        if (!boss || std::string_view(place.part) != "head")
            continue;
        for (int e = 0; e < layout->eyeCount; ++e) {
            SceneObject& glow = part.createChild("eyeGlow");
            const Vec2 at = layout->eyes[static_cast<std::size_t>(e)];
            // Slightly nearer than the head, so it draws over it at the same order.
            glow.transform().setLocalPosition(Vec3{at.x * kUnitsPerPixel, at.y * kUnitsPerPixel, -0.001f});
            auto& g = glow.addBehaviour<platform::SpriteRenderer>("fx/eyeGlow");
            g.orderInLayer = r.orderInLayer;
            g.sortingLayer = sortingLayer;
        }
    }
    return figure;
}

bool hasFigure(std::string_view kind) {
    return find(kind) != nullptr;
}

Animator::Style figureStyle(std::string_view kind) {
    const Layout* l = find(kind);
    return l ? l->style : Animator::Style::walker;
}

SceneObject& attachToHand(SceneObject& figure, std::string_view gunSprite) {
    SceneObject* arm = figure.find("armFront");
    SceneObject& gun = (arm ? *arm : figure).createChild("gun");
    // The hand of "player/armFront" sits 25 px left and 16 px below the shoulder joint.
    gun.transform().setLocalPosition(Vec3{-25.0f * kUnitsPerPixel, -16.0f * kUnitsPerPixel, 0.0f});
    gun.transform().setLocalEulerAngles({0, 0, 33.0f});
    auto& r = gun.addBehaviour<platform::SpriteRenderer>(gunSprite);
    if (arm)
        if (auto* armRenderer = arm->getBehaviour<platform::SpriteRenderer>()) {
            r.orderInLayer = armRenderer->orderInLayer - 1; // the hand closes over the grip
            r.sortingLayer = armRenderer->sortingLayer;
        }
    return gun;
}

float figureHeight(std::string_view kind) {
    const Layout* l = find(kind);
    return (l ? l->height : 120.0f) * kUnitsPerPixel;
}

} // namespace game::art
