/*
 * Assembles a level's backdrop as one object tree and keeps it moving. buildBackdrop reads the
 * camera's place and size once to lay out sky, stars, layers and fog, then hands the finished tree
 * to the scene. From then on Parallax moves the sky, the heavens and the tiled rows along x from
 * the camera's position, while Twinkle and Drift animate stars and fog on their own. The art
 * recipes must be registered first, because sprite sizes are read during the build.
 */
#include "game/content/art/Backdrop.h"

#include "game/content/art/Figures.h"
#include "game/content/art/Themes.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

#include <cmath>
#include <memory>
#include <string>

namespace game::art {

using platform::Camera;
using platform::SceneObject;
using platform::SpriteRenderer;
using platform::Vec3;

// Places the row's left edge at the last whole tile at or before the view's left edge. With the
// camera at 100, factor 0.6, tiles 12 wide and the view starting at 90, base is 60, floor(30 / 12)
// is 2, and the row starts at 84.
void Parallax::lateUpdate() {
    Camera* cam = camera.get();
    if (!cam)
        return;
    const float base = cam->transform().position().x * factor;
    // Without tiles (the sky) the object simply keeps its place in the view.
    const float shift =
        tileWidth > 0.0f ? std::floor((cam->viewLeft() - base) / tileWidth) * tileWidth : 0.0f;
    // Only x changes, so the height set at build time stays. A world x goes into a local position,
    // which holds while the parent stands unmoved at the origin.
    Vec3 p = transform().localPosition();
    p.x = base + shift;
    transform().setLocalPosition(p);
}

void Twinkle::start() {
    m_sprite = getBehaviour<SpriteRenderer>();
}

void Twinkle::lateUpdate() {
    if (!m_sprite)
        return;
    // Maps the sine from -1..1 to 0..1, so the alpha below runs from minAlpha to 1 (0.675 halfway
    // with the default 0.35).
    const float s = 0.5f + 0.5f * std::sin(platform::Time::unscaledTime * speed + phase);
    m_sprite->color.a = minAlpha + (1.0f - minAlpha) * s;
}

void Drift::start() {
    // The wrap is centred here, so the object must be placed before it starts.
    m_originX = transform().localPosition().x;
}

void Drift::update() {
    Vec3 p = transform().localPosition();
    p.x += speed * platform::Time::deltaTime;
    // One step back is enough while a frame's move is shorter than span. With span 36 and a start
    // at 4.5, passing 22.5 puts the fog back near -13.5.
    if (p.x > m_originX + span * 0.5f)
        p.x -= span;
    if (p.x < m_originX - span * 0.5f)
        p.x += span;
    transform().setLocalPosition(p);
}

namespace {

SceneObject& layer(SceneObject& parent, const std::string& name, const std::string& sprite, Camera& camera,
                   float factor, float y, int sortingLayer, int order) {
    SceneObject& o = parent.createChild(name);
    auto& r = o.addBehaviour<SpriteRenderer>(sprite);
    r.sortingLayer = sortingLayer;
    r.orderInLayer = order;
    const float tile = r.sprite->worldSize().x;
    // Enough tiles to fill the view, plus one for the part of the first tile that hangs off the
    // left: a view 21 wide with tiles of 12 needs 2 + 1 = 3.
    r.repeatX = static_cast<int>(std::ceil(camera.horizontalView() / tile)) + 1;
    o.transform().setLocalPosition({0, y, 0});
    auto& parallax = o.addBehaviour<Parallax>();
    parallax.factor = factor;
    parallax.tileWidth = tile;
    parallax.camera = &camera;
    return o;
}

} // namespace

SceneObject& buildBackdrop(std::string_view theme, Camera& camera, float groundY) {
    auto owned = std::make_unique<SceneObject>("Backdrop");
    SceneObject& root = *owned;
    const int back = platform::SortingLayers::id("Background");
    const std::string prefix = std::string("bg/") + std::string(theme) + "/";
    // Sky, moon and stars are hung from this height, so the camera must have its position and size
    // before the build.
    const float viewTop = camera.transform().position().y + camera.orthographicSize;

    // The sky covers the whole view and moves with the camera.
    SceneObject& sky = root.createChild("Sky");
    auto& skyR = sky.addBehaviour<SpriteRenderer>("bg/sky");
    skyR.sortingLayer = back;
    skyR.orderInLayer = -10;
    if (const Theme* t = findTheme(theme))
        skyR.color = t->sky;
    else
        platform::log::warn("no backdrop theme \"{}\": the sky is left plain", theme);
    const auto skySize = skyR.sprite->worldSize();
    sky.transform().setLocalScale(
        {camera.horizontalView() * 1.1f / skySize.x, 2.0f * camera.orthographicSize / skySize.y, 1});
    // The sky's pivot is its bottom centre, so it is placed at the view's lower edge and its
    // scaled height reaches the top.
    sky.transform().setLocalPosition({0, viewTop - 2.0f * camera.orthographicSize, 0});
    auto& skyFollow = sky.addBehaviour<Parallax>();
    skyFollow.factor = 1.0f;
    skyFollow.tileWidth = 0.0f;
    skyFollow.camera = &camera;

    // Moon and stars hang almost still in the sky as the camera moves.
    SceneObject& heavens = root.createChild("Heavens");
    auto& heavensFollow = heavens.addBehaviour<Parallax>();
    // When the camera moves 10 units the heavens move 9.5, slipping back by only half a unit in
    // the view.
    heavensFollow.factor = 0.95f;
    heavensFollow.tileWidth = 0.0f;
    heavensFollow.camera = &camera;
    SceneObject& moon = heavens.createChild("Moon");
    auto& moonR = moon.addBehaviour<SpriteRenderer>("bg/moon");
    moonR.sortingLayer = back;
    moonR.orderInLayer = -9;
    moon.transform().setLocalPosition({camera.horizontalView() * 0.12f, viewTop - 4.5f, 0});

    SceneObject& stars = heavens.createChild("Stars");
    for (int i = 0; i < 28; ++i) {
        SceneObject& star = stars.createChild("star");
        auto& r = star.addBehaviour<SpriteRenderer>("bg/star");
        r.sortingLayer = back;
        r.orderInLayer = -9;
        // Spread by a fixed pattern so every run shows the same sky.
        const float fx = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
        // Unlike multipliers scatter the stars: star 1 gets (0.618, 0.614), star 2 gets (0.236,
        // 0.028).
        const float fy = std::fmod(static_cast<float>(i) * 0.414214f + 0.2f, 1.0f);
        star.transform().setLocalPosition(
            {(fx - 0.5f) * camera.horizontalView(), viewTop - 0.6f - fy * 8.0f, 0});
        const float s = 0.5f + std::fmod(static_cast<float>(i) * 0.37f, 0.6f);
        star.transform().setLocalScale({s, s, 1});
        auto& t = star.addBehaviour<Twinkle>();
        t.speed = 1.5f + std::fmod(static_cast<float>(i) * 0.73f, 2.0f);
        // Steps of 1.7 radians keep neighbouring stars from brightening together.
        t.phase = static_cast<float>(i) * 1.7f;
    }

    // Nearer layers follow the camera less and are drawn later, which gives the depth.
    layer(root, "Far", prefix + "far", camera, 0.85f, groundY - 3.0f, back, -6);
    layer(root, "Mid", prefix + "mid", camera, 0.6f, groundY - 1.5f, back, -5);
    layer(root, "Near", prefix + "near", camera, 0.3f, groundY - 0.4f, back, -4);
    // Factor 0 fixes the ground to the world. Its recipe puts the walking line at 190 of 200
    // pixels, ten below the top pivot, so the strip is raised by ten.
    layer(root, "Ground", prefix + "ground", camera, 0.0f, groundY + 10.0f * kUnitsPerPixel, back, -3);

    const Theme* place = findTheme(theme);
    const int front = platform::SortingLayers::id("Foreground");
    for (int i = 0; i < 4; ++i) {
        SceneObject& fog = root.createChild("Fog");
        auto& r = fog.addBehaviour<SpriteRenderer>("fx/fog");
        r.sortingLayer = front;
        r.orderInLayer = -20;
        r.color = place ? place->fog : platform::Color::white();
        r.color.a *= 0.8f;
        // The clouds start at -13.5, -4.5, 4.5 and 13.5; four gaps of 9 make up the span of 36.
        fog.transform().setLocalPosition({(static_cast<float>(i) - 1.5f) * 9.0f, groundY + 0.4f, 0});
        fog.transform().setLocalScale({1.6f, 1.2f, 1});
        auto& d = fog.addBehaviour<Drift>();
        d.speed = 0.25f + 0.1f * static_cast<float>(i);
        d.span = 36.0f;
    }
    return SceneObject::spawn(std::move(owned));
}

} // namespace game::art
