#include "game/content/EffectTemplates.h"

#include "game/content/UiKit.h"
#include "game/content/art/Palette.h"
#include "game/enemies/IconSign.h"
#include "game/pools/PoolTemplates.h"
#include "game/pools/PooledObjects.h"
#include "game/pools/PooledParticles.h"
#include "game/pools/PooledSignIcons.h"
#include "game/pools/PooledUI.h"
#include "game/presentation/DisableBehaviours.h"
#include "game/presentation/FadeBehaviours.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Outline.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiText.h"

#include <memory>
#include <string>

namespace game {

using namespace platform;

namespace {

/// Effects draw over the figures.
constexpr int kEffectOrder = 70;

struct Burst {
    const char* sprite;
    int count;
    float speedMin, speedMax;
    float direction, spread;
    float gravity;
    float sizeStart, sizeEnd;
    float lifeMin, lifeMax;
    Color start, end;
    float seconds; // until the effect hands itself back
};

std::unique_ptr<SceneObject> burst(const char* name, const Burst& b) {
    auto o = std::make_unique<SceneObject>(name);
    auto& e = o->addBehaviour<ParticleEmitter>();
    e.maxParticles = b.count;
    e.burstCount = b.count;
    e.speedMin = b.speedMin;
    e.speedMax = b.speedMax;
    e.direction = b.direction;
    e.spread = b.spread;
    e.gravity = b.gravity;
    e.sizeStart = b.sizeStart;
    e.sizeEnd = b.sizeEnd;
    e.lifetimeMin = b.lifeMin;
    e.lifetimeMax = b.lifeMax;
    e.colorStart = b.start;
    e.colorEnd = b.end;
    e.sprite = SpriteAtlas::find(b.sprite);
    e.orderInLayer = kEffectOrder;
    o->addBehaviour<DisableByTimer>().time = b.seconds;
    return o;
}

void particle(int slot, const char* name, Burst b) {
    Resources::registerTemplate(std::string(pool_templates::kParticles[static_cast<std::size_t>(slot)]),
                                [name, b] { return burst(name, b); });
}

std::unique_ptr<SceneObject> enemySign() {
    auto o = std::make_unique<SceneObject>("Enemy Icon");
    o->addBehaviour<IconSign>();
    // The sign stands on the screen's edge; its picture sits just inside (mirrored on the right).
    SceneObject& picture = o->createChild("picture");
    picture.transform().setLocalPosition({0.7f, 0, -0.5f});
    auto& back = picture.addBehaviour<SpriteRenderer>("fx/circle");
    back.color = art::kDanger.withAlpha(0.85f);
    back.sortingLayer = SortingLayers::id("Effects");
    picture.transform().setLocalScale({1.3f, 1.3f, 1});
    SceneObject& skull = picture.createChild("skull");
    skull.transform().setLocalPosition({0, 0, -0.01f});
    skull.transform().setLocalScale({0.6f, 0.6f, 1});
    auto& s = skull.addBehaviour<SpriteRenderer>("icon/skull");
    s.sortingLayer = back.sortingLayer;
    s.orderInLayer = 1;
    return o;
}

std::unique_ptr<SceneObject> headshotMessage() {
    auto o = std::make_unique<SceneObject>("Headshot");
    o->addBehaviour<Canvas>().renderMode = Canvas::RenderMode::world;
    SceneObject& label = o->createChild("Text");
    auto& text = label.addBehaviour<UiText>("HEADSHOT", 0.9f, true);
    text.size = {6.0f, 1.2f};
    text.color = art::kCoin;
    text.raycastTarget = false;
    label.addBehaviour<Outline>().effectDistance = {0.06f, -0.06f};
    // The text fades where it stands and the message floats up: the pool places the message at
    // each spawn, so a reused one starts where it is asked for, not where the last one ended.
    auto fadeOut = [](IEnumFadeFloat& fade, float floatSpeed) {
        fade.fadeOut = true;
        fade.fadeOutDelay = 0.4f;
        fade.fadeOutSpeed = 1.6f;
        fade.floatSpeed = floatSpeed;
        fade.stayOnOriginalPos = false;
    };
    auto& textFade = label.addBehaviour<IEnumFadeFloat>();
    textFade.typeOfObject = IEnumFadeFloat::TypeOfObjects::text;
    textFade.UIOutline = true;
    fadeOut(textFade, 0.0f);
    fadeOut(o->addBehaviour<IEnumFadeFloat>(), 1.5f); // drives no picture of its own: only floats
    // The text's fade switches it off; a reused message must show it again.
    o->addBehaviour<EnableOtherObjOnEnable>().enabledObject = &label;
    // The message's object is the pool's: hand it back when its text has faded.
    o->addBehaviour<DisableByTimer>().time = 1.2f;
    return o;
}

/// Over the player's head while the gun reloads. A resting finger asks for one every frame: each
/// one replaces the one before, so the label keeps over the head and goes soon after the last.
std::unique_ptr<SceneObject> reloadMessage() {
    static Ref<SceneObject> newest;
    auto o = std::make_unique<SceneObject>("Reload Msg");
    o->addBehaviour<Canvas>().renderMode = Canvas::RenderMode::world;
    SceneObject& label = o->createChild("Text");
    auto& text = label.addBehaviour<UiText>("RELOADING", 0.55f, true);
    text.size = {4.0f, 0.8f};
    text.color = Color::white();
    text.raycastTarget = false;
    label.addBehaviour<Outline>().effectDistance = {0.04f, -0.04f};
    auto& fade = label.addBehaviour<IEnumFadeFloat>();
    fade.typeOfObject = IEnumFadeFloat::TypeOfObjects::text;
    fade.fadeOut = true;
    fade.fadeOutDelay = 0.05f;
    fade.fadeOutSpeed = 5.0f;
    fade.floatSpeed = 0.0f;
    fade.UIOutline = true;
    // The fade switches the label off; a reused message must show it again.
    o->addBehaviour<EnableOtherObjOnEnable>().enabledObject = &label;
    o->addBehaviour<NewestOnly>().newest = &newest;
    o->addBehaviour<DisableByTimer>().time = 0.3f;
    return o;
}

} // namespace

// The damage and the XP of a killing hit are spawned at one point: `pivotY` stands one over the
// other.
std::unique_ptr<SceneObject> floatingText(Color color, float pivotY) {
    auto o = std::make_unique<SceneObject>("Floating Text");
    o->layer = ui::kUiLayer;
    auto& text = o->addBehaviour<UiText>();
    text.fontSize = 28;
    text.bold = true;
    text.color = color;
    text.size = {160, 36};
    text.pivot = {0.5f, pivotY};
    text.raycastTarget = false;
    // No outline: fifty of them in a busy wave would draw every glyph five times.
    auto& fade = o->addBehaviour<IEnumFadeFloat>();
    fade.typeOfObject = IEnumFadeFloat::TypeOfObjects::text;
    fade.fadeOut = true;
    fade.fadeOutDelay = 0.3f;
    fade.fadeOutSpeed = 2.0f; // gone 0.8 s after it shows
    fade.floatSpeed = 60.0f;  // reference pixels a second
    return o;
}

void registerEffectTemplates() {
    const Color blood = art::kBlood;
    particle(
        PooledParticles::BLOOD_SPLATTER, "Blood Splatter",
        {"fx/circle", 12, 2, 6, 90, 160, -14, 0.35f, 0.15f, 0.3f, 0.6f, blood, blood.withAlpha(0), 0.7f});
    particle(PooledParticles::BLOOD_SPLATTER2, "Blood Splatter 2",
             {"fx/circle", 26, 3, 9, 90, 220, -16, 0.5f, 0.2f, 0.4f, 0.9f, blood, blood.withAlpha(0), 1.0f});
    particle(PooledParticles::SMOKE, "Smoke",
             {"fx/smoke", 14, 0.5f, 2, 90, 360, 1.5f, 1.0f, 2.4f, 0.6f, 1.1f, art::kSmoke.withAlpha(0.8f),
              art::kSmoke.withAlpha(0), 1.2f});
    particle(PooledParticles::DEATH_SLASH, "Death Slash",
             {"fx/spark", 16, 5, 9, 180, 70, 0, 0.6f, 0.1f, 0.15f, 0.3f, Color::hex(0x8e1020),
              Color::hex(0x2a0a10, 0), 0.4f});
    particle(PooledParticles::SUN_SLASH, "Sun Slash",
             {"fx/spark", 16, 5, 9, 180, 70, 0, 0.6f, 0.1f, 0.15f, 0.3f, art::kFlashCore,
              art::kHellBright.withAlpha(0), 0.4f});
    particle(PooledParticles::FROST_SLASH, "Frost Slash",
             {"fx/spark", 16, 5, 9, 180, 70, 0, 0.6f, 0.1f, 0.15f, 0.3f, Color::white(),
              art::kLaser.withAlpha(0), 0.4f});
    // A shield's answer to a single bullet: hot sparks bouncing off it.
    particle(PooledParticles::PIERCING, "Piercing",
             {"fx/spark", 14, 3, 8, 90, 360, -12, 0.7f, 0.1f, 0.12f, 0.3f, art::kFlashCore,
              art::kFlashEdge.withAlpha(0), 0.4f});
    // Bubbles rising from the laser's muzzle, one set per beam.
    particle(PooledParticles::LASER_BUBBLE, "Laser Bubble",
             {"fx/bubble", 8, 0.4f, 1.6f, 90, 140, 2.5f, 0.3f, 0.6f, 0.35f, 0.7f, Color::white(),
              Color::white().withAlpha(0), 0.8f});
    Resources::registerTemplate(std::string(pool_templates::kObjects[PooledObjects::RELOAD_MSG]),
                                reloadMessage);
    Resources::registerTemplate(std::string(pool_templates::kSignIcons[PooledSignIcons::ENEMY_ICON]),
                                enemySign);
    Resources::registerTemplate(std::string(pool_templates::kObjects[PooledObjects::HEADSHOT_MSG]),
                                headshotMessage);
    Resources::registerTemplate(std::string(pool_templates::kUI[PooledUI::HIT_TEXT]),
                                [] { return floatingText(Color::white(), 0.0f); });
    Resources::registerTemplate(std::string(pool_templates::kUI[PooledUI::COIN_TEXT]),
                                [] { return floatingText(art::kCoin, 0.5f); });
    Resources::registerTemplate(std::string(pool_templates::kUI[PooledUI::XP_TEXT]),
                                [] { return floatingText(art::kSuccess, 1.0f); });
}

} // namespace game
