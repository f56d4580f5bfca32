/*
 * Turns rows of the figure table into scene objects and answers simple questions about a kind.
 * Apart from attachToHand, each function starts by looking the kind up by name and has a fallback
 * for an unknown one. attachToHand works on a figure that buildFigure has already made, since it
 * searches for the "armFront" child and copies its renderer's order and layer. Table distances are
 * design pixels and become world units here.
 */
#include "game/content/art/Figures.h"

#include "game/content/art/FigureKinds.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace game::art {

using game::Animator;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

SceneObject& buildFigure(SceneObject& root, std::string_view kind, int baseOrder, int sortingLayer,
                         bool boss) {
    SceneObject& figure = root.createChild("figure");
    // The child exists before the lookup, so an unknown kind still yields a valid object to
    // return.
    const FigureKind* layout = findFigureKind(kind);
    if (!layout) {
        platform::log::warn("no figure of kind \"{}\"", kind);
        return figure;
    }
    std::string name;
    for (const FigurePart& place : layout->parts) {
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
        // Only a boss's head goes on to the eyes. Each glow is a child of the head, so it follows
        // the head's movement.
        if (!boss || std::string_view(place.part) != "head")
            continue;
        for (const Vec2 at : layout->eyes) {
            SceneObject& glow = part.createChild("eyeGlow");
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
    return findFigureKind(kind) != nullptr;
}

Animator::Style figureStyle(std::string_view kind) {
    const FigureKind* l = findFigureKind(kind);
    return l ? l->style : Animator::Style::walker;
}

SceneObject& attachToHand(SceneObject& figure, std::string_view gunSprite) {
    SceneObject* arm = figure.find("armFront");
    // Without a front arm the gun hangs from the figure itself, at the same offset, and keeps its
    // renderer's default order and layer.
    SceneObject& gun = (arm ? *arm : figure).createChild("gun");
    // The hand of "player/armFront" sits 25 px left and 16 px below the shoulder joint.
    gun.transform().setLocalPosition(Vec3{-25.0f * kUnitsPerPixel, -16.0f * kUnitsPerPixel, 0.0f});
    // Turns the left-facing gun down along the arm: atan(16 / 25) is about 33 degrees.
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
    const FigureKind* l = findFigureKind(kind);
    return (l ? l->height : 120.0f) * kUnitsPerPixel;
}

} // namespace game::art
