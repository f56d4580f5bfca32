/*
 * Assembles the guns, the projectiles and the player in code and gives them to the game in two
 * ways. registerPlayerContent stores builders in Resources under template names, while placePlayer
 * calls the player's builder directly and puts the result into a scene. placePlayerHud gives the
 * level's thumb buttons their behaviours and adds the weapon switch. The sprites and lines built
 * here count their drawing order from kFigureOrder, and part of the player's wiring goes by child
 * index, so the order in which children are created matters.
 */
#include "game/content/PlayerContent.h"

#include "game/GameLayers.h"
#include "game/content/UiKit.h"
#include "game/content/art/Figures.h"
#include "game/content/art/Palette.h"
#include "game/player/AutoPlayer.h"
#include "game/player/AutoSpender.h"
#include "game/player/JumpOnPress.h"
#include "game/player/PadBotHands.h"
#include "game/player/PlayerAnimationController.h"
#include "game/player/PlayerHitController.h"
#include "game/player/PlayerInputController.h"
#include "game/player/PlayerStatsHandler.h"
#include "game/player/Shield.h"
#include "game/pools/PoolTemplates.h"
#include "game/presentation/Animator.h"
#include "game/profile/FieldRule.h"
#include "game/weapons/BazookaBullet.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/BulletLines.h"
#include "game/weapons/MuzzleFlash.h"
#include "game/weapons/RayBullet.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponHandler.h"
#include "game/weapons/WeaponHud.h"
#include "game/weapons/WeaponLooks.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/Shape.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <memory>
#include <string>

namespace game {

using namespace platform;

namespace {

constexpr float kPx = art::kUnitsPerPixel;
/// The figure's drawing order; the gun sits just under the front arm, the flash over it.
constexpr int kFigureOrder = 40;
/// Heavy fall so that the jump's 40 m/s straight up peaks about 5 units high, half a second in the air.
constexpr float kPlayerGravityScale = 16.0f;
/// The hand of "player/armFront": 25 px left and 16 px below the shoulder joint.
constexpr Vec2 kHandOffset{-25.0f, -16.0f};

// ---- Weapons ----------------------------------------------------------------------------------

std::unique_ptr<SceneObject> buildWeapon(const WeaponLook& look) {
    auto root = std::make_unique<SceneObject>(look.name);
    root->layer = GameLayers::kPlayer;
    // Lined up with the arm's art, which points 33 degrees below the horizontal.
    root->transform().setLocalEulerAngles({0, 0, PlayerInputController::kArmRestDegrees});
    SceneObject& picture = root->createChild("Picture");
    auto& gun = picture.addBehaviour<SpriteRenderer>(look.sprite);
    gun.orderInLayer = kFigureOrder + 5;
    SceneObject& muzzle = root->createChild("Muzzle");
    // The look gives the muzzle in pixels; kPx turns it into world units.
    muzzle.transform().setLocalPosition({look.muzzle.x * kPx, look.muzzle.y * kPx, 0});
    for (int i = 0; i < 2; ++i) {
        SceneObject& flash = root->createChild(i == 0 ? "Flash A" : "Flash B");
        // Both flashes sit on the muzzle, tilted 6 and -8 degrees and at full and 0.8 size, so
        // they don't coincide. They start inactive, and order 48 puts them over the gun's 45.
        flash.transform().setLocalPosition(muzzle.transform().localPosition());
        flash.transform().setLocalEulerAngles({0, 0, i == 0 ? 6.0f : -8.0f});
        auto& r = flash.addBehaviour<SpriteRenderer>("fx/muzzle");
        r.orderInLayer = kFigureOrder + 8;
        flash.addBehaviour<MuzzleFlash>().baseScale = look.flashScale * (i == 0 ? 1.0f : 0.8f);
        flash.setActive(false);
    }
    auto& h = root->addBehaviour<WeaponHandler>();
    h.name = look.name;
    h.bulletType = look.projectile;
    h.gunSound = look.sound;
    return root;
}

// A missing file, a parse error or a root that is not a list all end in one warning and no names.
// A single entry without a name is passed over silently.
std::vector<std::string> catalogueNames() {
    std::vector<std::string> names;
    const auto text = Resources::loadText("Files/weapon");
    const auto tree = text ? parseJson(*text) : std::nullopt;
    if (!tree || !tree->is_array()) {
        log::warn("Files/weapon is not a list of weapons: no weapon templates");
        return names;
    }
    for (const Json& entry : *tree)
        if (auto name = nameField(entry))
            names.emplace_back(*name);
    return names;
}

void registerWeapons() {
    for (const std::string& name : catalogueNames()) {
        const WeaponLook* look = WeaponLooks::find(name);
        if (!look) {
            log::warn("weapons.json has no look for \"{}\": it gets no template", name);
            continue;
        }
        // The builder runs later, so it keeps its own copy of the look rather than the pointer
        // from find.
        WeaponLook copy = *look;
        Resources::registerTemplate("prefabs/weapons/" + name, [copy] { return buildWeapon(copy); });
    }
}

// ---- Projectiles ------------------------------------------------------------------------------

std::unique_ptr<SceneObject> trace(const char* name, bool laser) {
    auto o = std::make_unique<SceneObject>(name);
    auto& line = o->addBehaviour<LineRenderer>();
    line.orderInLayer = kFigureOrder + 9;
    auto& scale = o->addBehaviour<ScaleLineRenderer>();
    // Only the laser sets colours; a bullet's line keeps those the renderer starts with.
    if (laser) {
        line.startColor = art::kLaser;
        line.endColor = art::kLaser.withAlpha(0.6f);
        o->addBehaviour<LaserLine>();
        scale.startWidth = 0.28f;
        scale.endWidth = 0.18f;
        scale.scaleSpeed = 4.0f;
    } else {
        o->addBehaviour<BulletLine>();
        scale.startWidth = 0.12f;
        scale.endWidth = 0.03f;
        scale.scaleSpeed = 1.5f;
    }
    return o;
}

// B is a ray behaviour with a distance field, such as OneBullet. It is added beside Bullet, which
// the shell carries too; the drawn traces do not.
template <class B> std::unique_ptr<SceneObject> rayBullet(const char* name, float distance) {
    auto o = std::make_unique<SceneObject>(name);
    o->addBehaviour<Bullet>();
    o->addBehaviour<B>().distance = distance;
    return o;
}

std::unique_ptr<SceneObject> shell() {
    auto o = std::make_unique<SceneObject>("Bazooka Shell");
    o->addBehaviour<SpriteRenderer>("shell").orderInLayer = kFigureOrder + 7;
    o->addBehaviour<Bullet>();
    // Unlike the ray projectiles, the shell travels as a physics body with a small contact circle.
    // The 0.22 is the size of that circle and is separate from the radius of 4 set on
    // BazookaBullet.
    auto& body = o->addBehaviour<Body>();
    body.setGravityScale(0.35f);
    body.setBullet(true);
    o->addBehaviour<CircleShape>(0.22f);
    auto& b = o->addBehaviour<BazookaBullet>();
    b.radius = 4.0f;
    return o;
}

void registerProjectiles() {
    // A ray reaches across the whole view from either edge.
    constexpr float kRayLength = 40.0f;
    // The slot in kBullets decides which builder a path gets: 0 and 5 are the drawn traces, 1, 2
    // and 4 the rays, 3 the shell. Reordering that table without these lines would swap
    // projectiles.
    Resources::registerTemplate(std::string(pool_templates::kBullets[0]),
                                [] { return trace("Bullet Line", false); });
    Resources::registerTemplate(std::string(pool_templates::kBullets[1]),
                                [] { return rayBullet<OneBullet>("Normal Bullet", kRayLength); });
    // Reaches half as far as the single shot: 20 units instead of 40.
    Resources::registerTemplate(std::string(pool_templates::kBullets[2]),
                                [] { return rayBullet<ThreeBullet>("Tripple Bullet", kRayLength * 0.5f); });
    Resources::registerTemplate(std::string(pool_templates::kBullets[3]), [] { return shell(); });
    Resources::registerTemplate(std::string(pool_templates::kBullets[4]),
                                [] { return rayBullet<LaserBullet>("Laser Bullet", kRayLength); });
    Resources::registerTemplate(std::string(pool_templates::kBullets[5]),
                                [] { return trace("Laser Line", true); });
}

// ---- The player -------------------------------------------------------------------------------

/// A trigger box on each drawn part, so attacks and rays find the limb by name.
void addLimbShapes(SceneObject& figure) {
    for (const auto& part : figure.children()) {
        // Parts without a sprite have no size to take a box from and are left as they are, layer
        // included.
        const auto* r = part->getBehaviour<SpriteRenderer>();
        if (!r || !r->sprite)
            continue;
        part->layer = GameLayers::kPlayer;
        const Vec2 size = r->sprite->worldSize();
        const Vec2 pivot = r->sprite->pivot;
        // The box covers 80 percent of the sprite each way and is centred on the drawing rather
        // than on the pivot. A sprite of 1 by 2 units with pivot (0.5, 1) gets a 0.8 by 1.6 box at
        // (0, -1).
        auto& box = part->addBehaviour<BoxShape>(Vec2{size.x * 0.8f, size.y * 0.8f},
                                                 Vec2{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y});
        // A trigger reports contacts without pushing, which leaves standing and bumping to the
        // solid box on the root.
        box.setTrigger(true);
    }
}

SceneObject& reloadBar(SceneObject& player) {
    SceneObject& bar = player.createChild("Reload Bar");
    bar.transform().setLocalPosition({0, 4.1f, 0});
    constexpr float kWidth = 1.8f;
    SceneObject& back = bar.createChild("Background");
    auto& b = back.addBehaviour<SpriteRenderer>("ui/barBack");
    b.orderInLayer = kFigureOrder + 20;
    SceneObject& fill = bar.createChild("Fill");
    // Scaling Fill along x shrinks the bar toward its left edge: Fill's origin is at -0.9 and the
    // sprite's centre 0.9 to the right of it. At half scale the centre is at -0.45 and the bar
    // runs from -0.9 to 0.
    fill.transform().setLocalPosition({-kWidth * 0.5f, 0, 0});
    SceneObject& fillSprite = fill.createChild("Sprite");
    auto& f = fillSprite.addBehaviour<SpriteRenderer>("ui/barFill");
    f.orderInLayer = kFigureOrder + 21;
    f.color = art::kCoin;
    // Stretch both sprites to the bar's size; the fill grows from its left edge.
    auto fit = [](SceneObject& o, const SpriteRenderer& r, Vec2 want) {
        if (!r.sprite)
            return;
        // The scale is the wanted size over the sprite's own, so a sprite 0.9 wide that should be
        // 1.8 gets 2.
        const Vec2 s = r.sprite->worldSize();
        o.transform().setLocalScale({want.x / s.x, want.y / s.y, 1});
    };
    fit(back, b, {kWidth + 0.1f, 0.32f});
    fit(fillSprite, f, {kWidth, 0.22f});
    fillSprite.transform().setLocalPosition({kWidth * 0.5f, 0, 0});
    // Only the two parts are hidden; the bar itself stays active with its controller.
    back.setActive(false);
    fill.setActive(false);
    bar.addBehaviour<ReloadBarController>();
    return bar;
}

std::unique_ptr<SceneObject> buildPlayer() {
    auto root = std::make_unique<SceneObject>("Player");
    root->tag = "Player";
    root->layer = GameLayers::kPlayerBody; // the solid box; the limbs are set to kPlayer below
    SceneObject& figure = art::buildFigure(*root, "player", kFigureOrder); // child 0
    addLimbShapes(figure);
    SceneObject* arm = figure.find("armFront");
    // If the figure has no armFront, the hand hangs from the figure itself, and gunArm and handPos
    // below are null.
    SceneObject& hand = (arm ? *arm : figure).createChild("hand");
    hand.transform().setLocalPosition({kHandOffset.x * kPx, kHandOffset.y * kPx, 0});

    // The child numbers noted here are relied on: child(3) is fetched below, so a child inserted
    // earlier would make the reload message use the wrong point.
    reloadBar(*root);                                                                 // child 1
    root->createChild("Head Point").transform().setLocalPosition({0, 4.6f, 0});       // child 2
    root->createChild("Reload Msg Point").transform().setLocalPosition({0, 4.6f, 0}); // child 3
    SceneObject& feet = root->createChild("Feet Point");                              // child 4
    SceneObject& shield = root->createChild("Shield");                                // child 5
    shield.transform().setLocalPosition({0, 1.75f, 0});
    shield.addBehaviour<SpriteRenderer>("fx/shield").orderInLayer = kFigureOrder + 10;
    shield.addBehaviour<Shield>();
    shield.setActive(false);

    auto& body = root->addBehaviour<Body>();
    // Keeps the body upright when it is pushed off centre.
    body.setFixedRotation(true);
    body.setNeverSleep(true);
    body.setGravityScale(kPlayerGravityScale);
    // The centre is half of 3.3 up, so the box's bottom is at the root's origin, where Feet Point
    // also stays. Without friction the player doesn't cling to a wall while pressing against it.
    root->addBehaviour<BoxShape>(Vec2{1.2f, 3.3f}, Vec2{0, 1.65f}).setFriction(0.0f);

    root->addBehaviour<PlayerStatsHandler>(); // first: the others read its copy
    auto& animator = root->addBehaviour<Animator>();
    animator.style = art::figureStyle("player");
    animator.gunArm = arm;
    root->addBehaviour<PlayerAnimationController>();
    root->addBehaviour<WeaponController>().gunPos = &hand;
    root->getBehaviour<WeaponController>()->reloadMsgPos = root->child(3);
    auto& input = root->addBehaviour<PlayerInputController>();
    input.handPos = arm;
    input.feetPos = &feet;
    root->addBehaviour<PlayerHitController>();
    return root;
}

// ---- HUD --------------------------------------------------------------------------------------

void weaponSwitcher(SceneObject& canvasRoot) {
    // Left of the pause button, right of the wave counter.
    UiImage& back = ui::image(canvasRoot, "Weapon Switch", {990, 660}, "ui/button", {250, 92});
    back.type = UiImage::Type::sliced;
    back.object().addBehaviour<UiButton>();
    // The two guns share one spot, as do the two names, and all four are made before the switcher
    // is added. The pictures ignore the pointer so that clicks reach the button.
    for (int i = 0; i < 2; ++i)
        ui::image(back.object(), i == 0 ? "Gun 0" : "Gun 1", {-48, 4}, "gun/pistol", {120, 60})
            .raycastTarget = false;
    for (int i = 0; i < 2; ++i)
        ui::label(back.object(), i == 0 ? "Name 0" : "Name 1", {0, -30}, "GUN", 20, true);
    back.object().addBehaviour<WeaponUISwitcher>();
    UiText& bullets = ui::label(back.object(), "Bullets", {70, 8}, "0/0", 26, true, art::kCoin);
    bullets.object().addBehaviour<GetTotalBullet>();
    ui::promptBadge(back.object(), GameAction::switchWeapon, {-100, -40});
}

} // namespace

void registerPlayerContent() {
    registerWeapons();
    registerProjectiles();
    Resources::registerTemplate(kPlayerTemplate, buildPlayer);
}

SceneObject& placePlayer(Scene& scene, Vec3 position) {
    // The bot shops before the player is built, so the level starts with what it bought.
    if (AutoPlayer::playsEveryLevel && AutoPlayer::spendsBeforeLevels)
        spendLikeAPlayer();
    // Built directly, so this doesn't need kPlayerTemplate to be registered.
    std::unique_ptr<SceneObject> player = buildPlayer();
    player->transform().setPosition(position);
    // The art faces left, so half a turn makes the player face right.
    player->transform().setEulerAngles({0, 180, 0});
    if (AutoPlayer::playsEveryLevel && PadBotHands::inEveryLevel)
        player->addBehaviour<PadBotHands>();
    if (AutoPlayer::playsEveryLevel)
        player->addBehaviour<AutoPlayer>().seed = AutoPlayer::runSeed;
    // The scene takes ownership; the returned reference lasts as long as the player stays in it.
    return scene.addRoot(std::move(player));
}

void placePlayerHud(SceneObject& canvasRoot) {
    // The level's play panel already holds the thumb buttons; they get the player's behaviours
    // here. A canvas without that panel (a test scene) gets buttons of its own.
    SceneObject* hud = canvasRoot.findChild("Panels");
    hud = hud ? hud->findChild("Play Panel") : nullptr;
    SceneObject& parent = hud ? *hud : canvasRoot;
    // Position, icon and size count only when the button has to be made; one found by name keeps
    // its own.
    auto button = [&parent](const char* name, Vec2 at, const char* icon, float size) -> SceneObject& {
        if (SceneObject* existing = parent.findChild(name))
            return *existing;
        return ui::roundButton(parent, name, at, icon, size).object();
    };
    button("Button Left", {90, 90}, "icon/left", 120);
    button("Button Right", {240, 90}, "icon/right", 120);
    button("Button Jump", {1180, 90}, "icon/jump", 130).addBehaviour<JumpOnPress>();
    button("Button Reload", {1040, 80}, "icon/reload", 100).addBehaviour<ReloadOnClick>();
    // Adds a new switch on every call, so this function is to run once per canvas.
    weaponSwitcher(parent);
}

} // namespace game
