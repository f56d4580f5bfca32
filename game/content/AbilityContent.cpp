/*
 * Builds the grenade, the mine and their explosion as object templates, and the HUD buttons that
 * use the abilities. registerAbilityTemplates hands the three builder functions to the resource
 * store under names from the pools' own tables; each builder returns a new tree that its caller
 * owns. buildAbilityButtons works directly instead, adding a row of buttons to the given HUD
 * object. The buttons take their ability names from UseAbilitiesOnClick::kAbilities, while the
 * thrown objects carry theirs as literals, so a renamed ability has to be changed in both places.
 */
#include "game/content/AbilityContent.h"

#include "game/GameLayers.h"
#include "game/content/UiKit.h"
#include "game/content/art/Figures.h"
#include "game/content/art/Palette.h"
#include "game/player/AbilityButtonLooks.h"
#include "game/player/Grenade.h"
#include "game/player/MaskingController.h"
#include "game/player/Mine.h"
#include "game/player/UseAbilitiesOnClick.h"
#include "game/pools/PoolTemplates.h"
#include "game/pools/PooledObjects.h"
#include "game/pools/PooledParticles.h"
#include "game/presentation/DisableBehaviours.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/Shape.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <array>
#include <memory>
#include <string>

namespace game {

using namespace platform;

namespace {

/// Over the figures, like the other effects.
constexpr int kEffectOrder = 70;
// Below the explosion's layers, which start at 70, so a blast covers the object that caused it.
constexpr int kThrownOrder = 46;
/// The grenade falls hard and loses speed in the air, so a throw lands a few strides ahead of
/// the player on screen instead of sailing out of view.
constexpr float kGrenadeGravityScale = 9.0f;
constexpr float kGrenadeDrag = 2.4f;
constexpr float kMineGravityScale = 4.0f;

// ---- The thrown objects ------------------------------------------------------------------------

std::unique_ptr<SceneObject> grenade() {
    auto o = std::make_unique<SceneObject>("Grenade");
    o->layer = GameLayers::kThrown;
    o->addBehaviour<SpriteRenderer>("grenade").orderInLayer = kThrownOrder;
    auto& body = o->addBehaviour<Body>();
    body.setGravityScale(kGrenadeGravityScale);
    body.setLinearDamping(kGrenadeDrag);
    body.setAngularDamping(1.0f);
    auto& shape = o->addBehaviour<CircleShape>(0.3f);
    shape.setBounciness(0.45f);
    shape.setFriction(0.6f);
    auto& g = o->addBehaviour<Grenade>();
    g.abilitiesName = "grenade";
    g.radius = 4.5f;
    return o;
}

std::unique_ptr<SceneObject> mine() {
    auto o = std::make_unique<SceneObject>("Mine");
    o->layer = GameLayers::kThrown;
    o->addBehaviour<SpriteRenderer>("mine").orderInLayer = kThrownOrder;
    // The red light on top, lit once the mine lies armed on the ground.
    SceneObject& light = o->createChild("Light");
    // The offset is local to the mine, so the light stays on top only because the body's rotation
    // is fixed below.
    light.transform().setLocalPosition({0, 0.38f, 0});
    auto& glow = light.addBehaviour<SpriteRenderer>("fx/dot");
    glow.color = art::kDanger;
    // One above the mine's own sprite, or the light could be hidden behind it.
    glow.orderInLayer = kThrownOrder + 1;
    light.transform().setLocalScale({0.9f, 0.9f, 1});
    auto& body = o->addBehaviour<Body>();
    body.setGravityScale(kMineGravityScale);
    body.setFixedRotation(true);
    // The box is 0.3 high and centred 0.15 up, so its underside lies at the object's origin and
    // the mine rests on the ground there.
    o->addBehaviour<BoxShape>(Vec2{0.85f, 0.3f}, Vec2{0, 0.15f}).setFriction(1.0f);
    auto& m = o->addBehaviour<Mine>();
    m.abilitiesName = "mine";
    m.radius = 3.5f;
    // A plain pointer is enough here, as the light is a child of the mine and lives as long as it
    // does.
    m.light = &light;
    return o;
}

// ---- The explosion -----------------------------------------------------------------------------

struct Puff {
    const char* name;
    const char* sprite;
    // Both the size of the burst and the emitter's particle limit, so one burst fills the emitter
    // exactly.
    int count;
    float speedMin, speedMax;
    float spread;
    // Positive gravity lifts and negative pulls down: the smoke has 1.6 and rises, the sparks have
    // -14 and fall.
    float gravity, drag;
    float sizeStart, sizeEnd;
    float lifeMin, lifeMax;
    Color start, end;
    // Added to kEffectOrder: the core's 3 draws it at 73, over the fire at 71 and the smoke at 70.
    int order;
};

// Adds one emitter as a child of the effect. Size jitter, spin and emission radius are the same
// for each layer; the rest comes from the recipe.
void puff(SceneObject& parent, const Puff& p) {
    SceneObject& o = parent.createChild(p.name);
    auto& e = o.addBehaviour<ParticleEmitter>();
    e.maxParticles = p.count;
    e.burstCount = p.count;
    e.speedMin = p.speedMin;
    e.speedMax = p.speedMax;
    e.spread = p.spread;
    e.gravity = p.gravity;
    e.drag = p.drag;
    e.sizeStart = p.sizeStart;
    e.sizeEnd = p.sizeEnd;
    e.sizeJitter = 0.7f;
    e.lifetimeMin = p.lifeMin;
    e.lifetimeMax = p.lifeMax;
    e.colorStart = p.start;
    e.colorEnd = p.end;
    e.spinMax = 90.0f;
    e.emitRadius = 0.3f;
    e.sprite = SpriteAtlas::find(p.sprite);
    e.orderInLayer = kEffectOrder + p.order;
}

/// White core, then orange fire and sparks, then grey smoke rising; a ring marks the reach.
std::unique_ptr<SceneObject> explosion() {
    auto o = std::make_unique<SceneObject>("Explosion");
    const Color smoke = art::kSmoke;
    // The values follow Puff's field order: 12 particles at speed 0.8 to 3, growing from 1.8 to
    // 3.6 over a life of 0.9 to 1.6 seconds. Each layer ends at alpha 0, so it fades out instead
    // of vanishing abruptly.
    puff(*o, {"Smoke", "fx/smoke", 12, 0.8f, 3.0f, 360, 1.6f, 0.6f, 1.8f, 3.6f, 0.9f, 1.6f,
              smoke.withAlpha(0.85f), Color::hex(0x4a4752, 0), 0});
    puff(*o, {"Fire", "fx/circle", 28, 3.0f, 11.0f, 360, 2.0f, 0.9f, 1.5f, 0.2f, 0.25f, 0.55f,
              art::kFlashCore, art::kFlashEdge.withAlpha(0), 1});
    puff(*o, {"Sparks", "fx/spark", 14, 8.0f, 17.0f, 360, -14.0f, 0.3f, 0.6f, 0.1f, 0.3f, 0.65f,
              art::kFlashCore, art::kHellBright.withAlpha(0), 2});
    puff(*o, {"Core", "fx/dot", 3, 0.0f, 0.2f, 360, 0.0f, 0.0f, 5.0f, 7.5f, 0.14f, 0.2f, Color::white(),
              art::kFlashEdge.withAlpha(0), 3});
    // A single particle with no speed and equal life bounds, so the ring widens in place for
    // exactly 0.28 seconds.
    puff(*o, {"Ring", "fx/ring", 1, 0.0f, 0.0f, 360, 0.0f, 0.0f, 1.0f, 9.0f, 0.28f, 0.28f,
              Color::white().withAlpha(0.8f), art::kFlashEdge.withAlpha(0), 2});
    // Longer than the longest smoke life of 1.6 seconds, so the last puff has faded before the
    // timer runs out.
    o->addBehaviour<DisableByTimer>().time = 1.8f;
    return o;
}

// ---- The buttons -------------------------------------------------------------------------------

constexpr float kButtonSize = 104.0f;
constexpr float kButtonGap = 14.0f;

struct AbilityButton {
    std::string_view name; // the ability
    const char* object;
    const char* icon;
    Key key;           // the number key that also uses it
    GameAction action; // the bound key and pad button its prompt names
};

// The index into kAbilities ties each name to its icon and keys, so reordering that table without
// these rows would mismatch them.
constexpr std::array<AbilityButton, 3> kButtons{{
    {UseAbilitiesOnClick::kAbilities[0], "Button Grenade", "icon/grenade", Key::Num1, GameAction::grenade},
    {UseAbilitiesOnClick::kAbilities[1], "Button Mine", "icon/mine", Key::Num2, GameAction::mine},
    {UseAbilitiesOnClick::kAbilities[2], "Button Shield", "icon/shield", Key::Num3, GameAction::shield},
}};

/// Children in the order the button reads them: 0 ready rim, 1 meter (mask, cover), 2 icon,
/// 3 lock sign; then the key's label.
void abilityButton(SceneObject& parent, const AbilityButton& a, Vec2 at) {
    // The rim, meter, icon and lock are found by child index, so a new child belongs after them;
    // one added earlier would shift the rest.
    UiImage& face = ui::image(parent, a.object, at, "ui/abilityButton", {kButtonSize, kButtonSize});
    face.type = UiImage::Type::sliced;
    face.object().addBehaviour<UiButton>().disabledTint = Color::white();

    UiImage& rim =
        ui::image(face.object(), "Ready", {0, 0}, "ui/abilityGlow", {kButtonSize + 18, kButtonSize + 18});
    rim.type = UiImage::Type::sliced;
    // The rim lies over the face and is 18 pixels larger, so it must let touches through to the
    // button. The cover, icon and lock images are switched off as targets for the same reason.
    rim.raycastTarget = false;
    rim.object().addBehaviour<ReadyGlow>();
    rim.object().setActive(false);

    // The meter runs over the face's height; the mask is its level, the cover hangs above it.
    const float half = kButtonSize * 0.5f;
    SceneObject& meter = ui::uiObject(face.object(), "Meter", {0, 0});
    // The mask travels between the face's bottom and top edges: with a size of 104, from -52 to
    // 52.
    SceneObject& mask = ui::uiObject(meter, "Mask", {0, -half});
    auto& m = mask.addBehaviour<MaskingController>();
    m.startPosY = -half;
    m.endPosY = half;
    UiImage& cover = ui::image(meter, "Cover", {0, half}, "ui/abilityShade", {kButtonSize, kButtonSize});
    cover.type = UiImage::Type::sliced;
    // The pivot on the top edge pins the cover to the top of the face, so reducing its height
    // uncovers the icon from the bottom up.
    cover.pivot = {0.5f, 1.0f};
    cover.raycastTarget = false;
    cover.object().addBehaviour<CoolDownShade>().fullHeight = kButtonSize;

    ui::image(face.object(), "Icon", {0, 4}, a.icon, {kButtonSize * 0.6f, kButtonSize * 0.6f}).raycastTarget =
        false;

    SceneObject& lockSign = ui::uiObject(face.object(), "Lock", {0, 0});
    UiImage& dim = ui::image(lockSign, "Dim", {0, 0}, "ui/abilityShade", {kButtonSize, kButtonSize});
    dim.type = UiImage::Type::sliced;
    dim.raycastTarget = false;
    ui::image(lockSign, "Padlock", {0, 0}, "icon/lock", {kButtonSize * 0.5f, kButtonSize * 0.5f})
        .raycastTarget = false;
    // Dim and padlock share this parent, so one switch shows or hides both; the button starts with
    // the sign hidden.
    lockSign.setActive(false);

    ui::promptBadge(face.object(), a.action, {-half + 18, half - 12});

    auto& use = face.object().addBehaviour<UseAbilitiesOnClick>();
    use.abilitiesName = std::string(a.name);
    use.hotkey = a.key;
}

} // namespace

void registerAbilityTemplates() {
    Resources::registerTemplate(std::string(pool_templates::kObjects[PooledObjects::GRENADE]), grenade);
    Resources::registerTemplate(std::string(pool_templates::kObjects[PooledObjects::MINE]), mine);
    Resources::registerTemplate(std::string(pool_templates::kParticles[PooledParticles::EXPLOSION]),
                                explosion);
}

SceneObject& buildAbilityButtons(SceneObject& hud, Vec2 at) {
    SceneObject& row = ui::uiObject(hud, "Abilities", at);
    const float step = kButtonSize + kButtonGap;
    // Centres the row on its origin: a step of 104 + 14 = 118 puts three buttons at -118, 0 and
    // 118. Another row in kButtons keeps the centring, as the count comes from the array.
    float x = -step * static_cast<float>(kButtons.size() - 1) * 0.5f;
    for (const AbilityButton& a : kButtons) {
        abilityButton(row, a, {x, 0});
        x += step;
    }
    return row;
}

} // namespace game
