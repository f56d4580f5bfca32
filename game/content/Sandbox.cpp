/*
 * Fills one scene with walking figures, particles, lines and a canvas, kept moving by the small
 * behaviours declared here. registerSandbox() registers the art and hands buildSandbox() to the
 * scene manager; that builder runs buildWorld() and then buildUi(). Both add a behaviour first and
 * fill its public fields afterwards, so bounds, phases and pointers have to be set before start()
 * or the first update reads them. The pointers between behaviours are borrowed, not owned: they
 * lead to other objects of the same scene.
 */
#include "game/content/Sandbox.h"

#include "game/content/UiKit.h"
#include "game/content/art/Art.h"
#include "game/content/art/Backdrop.h"
#include "game/content/art/Figures.h"
#include "game/content/art/Palette.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/presentation/Animator.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/Shape.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace game {

using namespace platform;

namespace {

// World y of the ground line; the backdrop, the figures, the coins, the chest and the physics
// floor take their height from it.
constexpr float kGroundY = 0.0f;

// ---- Small behaviours that make the sandbox move. ---------------------------------------------

/// Walks a figure between two x bounds, turning at each end; shoots or attacks now and then.
class SandboxWalker : public Behaviour {
  public:
    // World units per second. Keep it positive: update() takes a positive `dir` to mean moving
    // right, both at the bounds and for the facing.
    float speed = 2.0f;
    float minX = -10.0f;
    float maxX = 10.0f;
    bool running = false;
    float actionEvery = 0.0f; // seconds between "Shoot" (player) or "Attack" (monsters); 0 never
    bool shoots = false;
    // The builder sets these three for the shooting walker alone. For the others they stay null,
    // and update() and fire() skip the parts that are missing.
    LineRenderer* trace = nullptr;
    ParticleEmitter* muzzle = nullptr;
    SpriteRenderer* flash = nullptr;

    void start() override { m_anim = getBehaviour<Animator>(); }

    // Moves and turns the figure first, then fires, then fades the effects. fire() reads the
    // muzzle's place and the facing, so it has to come after this frame's position and rotation
    // are set.
    void update() override {
        // The arrow keys steer the first walker, so input shows on screen too.
        float dir = m_dir;
        // A held key replaces the direction for this frame only and leaves m_dir alone, so the
        // walk resumes by itself on release. With left and right both held the later test wins and
        // the figure goes right.
        if (shoots && (Input::getKey(Key::A) || Input::getKey(Key::Left)))
            dir = -1.0f;
        if (shoots && (Input::getKey(Key::D) || Input::getKey(Key::Right)))
            dir = 1.0f;
        Vec3 p = transform().position();
        p.x += dir * speed * Time::deltaTime;
        // Each bound sets m_dir to a fixed side instead of flipping its sign, so a figure still
        // outside on the next frame does not turn back and forth. The position is not clamped: a
        // held key can carry the player past a bound, and on release m_dir already leads back.
        if (p.x > maxX)
            m_dir = -1.0f;
        if (p.x < minX)
            m_dir = 1.0f;
        transform().setPosition(p);
        // Unturned figures face left; turned (180 degrees about y) they face right.
        transform().setEulerAngles({0, dir > 0 ? 180.0f : 0.0f, 0});
        if (m_anim)
            m_anim->setBool(running ? "IsRunning" : "IsWalking", true);
        // Written every frame, so the flag drops again as soon as the key is released.
        if (m_anim && shoots)
            m_anim->setBool("IsJumping", Input::getKey(Key::W) || Input::getKey(Key::Space));

        m_sinceAction += Time::deltaTime;
        // The timer restarts from zero and drops the remainder, so a long frame gives one action,
        // not several. With 0.35 s and frames of 0.1 s the action comes on the fourth frame, at
        // 0.4 s.
        if (actionEvery > 0.0f && m_sinceAction >= actionEvery) {
            m_sinceAction = 0.0f;
            if (m_anim)
                m_anim->setTrigger(shoots ? "Shoot" : "Attack");
            if (shoots)
                fire();
        }
        // Losing 12 a second, a full flash is gone in 1/12 s, about 0.083 s. fire() ran just
        // above, so a new flash has already lost one step in its first frame.
        if (flash)
            flash->color.a = std::max(0.0f, flash->color.a - Time::deltaTime * 12.0f);
        // Losing 4 a second, a trace that starts at alpha 1 lasts 0.25 s, less than the player's
        // 0.35 s between shots. The far end is held at a fifth of the near end's alpha.
        if (trace) {
            trace->startColor.a = std::max(0.0f, trace->startColor.a - Time::deltaTime * 4.0f);
            trace->endColor.a = trace->startColor.a * 0.2f;
        }
    }

  private:
    // Each effect is optional, but the trace needs the flash as well, because the flash's object
    // marks where the line begins.
    void fire() {
        if (muzzle)
            muzzle->emit(8);
        if (flash)
            flash->color.a = 1.0f;
        if (!trace || !flash)
            return;
        const Vec3 from = flash->transform().position();
        // Follows the rotation update() has just set: turned means facing right. With the muzzle
        // at x -10 a turned figure's trace runs from -10 to 4.
        const float facing = transform().isTurned() ? 1.0f : -1.0f;
        trace->setPositionCount(2);
        trace->setPosition(0, from);
        trace->setPosition(1, from + Vec3{facing * 14.0f, 0.0f, 0.0f});
        // Brings back the colours whose alpha update() wears down; that alpha is what hides the
        // line between shots, as its points stay in place.
        trace->startColor = art::kFlashCore;
        trace->endColor = art::kFlashEdge.withAlpha(0.2f);
    }

    Animator* m_anim = nullptr;
    float m_dir = 1.0f;
    float m_sinceAction = 0.0f;
};

/// Spins a coin by squeezing its x scale, and bobs it.
class CoinSpin : public Behaviour {
  public:
    // Offset in radians, so that neighbouring coins do not spin in step.
    float phase = 0.0f;
    // update() writes this base plus an offset. Adding the bob to the current position instead
    // would let the coin drift.
    void start() override { m_base = transform().localPosition(); }
    void update() override {
        const float t = Time::time * 3.0f + phase;
        // The cosine passes from 1 through 0 to -1, so the coin narrows to an edge and opens again
        // mirrored. One full turn takes 2 pi / 3, about 2.1 s.
        transform().setLocalScale({std::cos(t), 1, 1});
        transform().setLocalPosition(m_base + Vec3{0, 0.15f * std::sin(t * 0.7f), 0});
    }

  private:
    Vec3 m_base;
};

/// Throws its coin out of the chest again and again, so the physics bounce shows.
class CoinFountain : public Behaviour {
  public:
    Vec3 origin;
    Vec2 launch{2.0f, 9.0f};
    float every = 2.5f;
    // Makes the first throw at once and leaves the later ones to the timer. `origin` and `launch`
    // must be set by then, or the first throw uses the defaults.
    void start() override {
        m_body = getBehaviour<Body>();
        relaunch();
        invokeRepeating(&CoinFountain::relaunch, every, every);
    }
    void relaunch() {
        transform().setPosition(origin);
        // Replaces the velocity instead of adding to it, so the speed left from the last bounce is
        // dropped and the throws start alike.
        if (m_body)
            m_body->setVelocity(launch);
    }

  private:
    Body* m_body = nullptr;
};

/// A laser that wobbles: its line is rebuilt every frame.
class LaserWobble : public Behaviour {
  public:
    void start() override { m_line = getBehaviour<LineRenderer>(); }
    void update() override {
        if (!m_line)
            return;
        constexpr int kPoints = 16;
        m_line->setPositionCount(kPoints);
        // Sixteen points make fifteen steps, hence the division by kPoints - 1: t is 0 at the
        // first point (x -3) and 1 at the last (x 7). The factor 12 lays nearly two waves along
        // the beam, and the time term makes them travel towards lower x.
        for (int i = 0; i < kPoints; ++i) {
            const float t = static_cast<float>(i) / (kPoints - 1);
            m_line->setPosition(
                i, {-3.0f + t * 10.0f, 10.0f + 0.35f * std::sin(t * 12.0f + Time::time * 9.0f), 0});
        }
    }

  private:
    LineRenderer* m_line = nullptr;
};

/// The HUD numbers: counters that change every frame, and a bar that fills and empties.
class SandboxHud : public Behaviour {
  public:
    UiText* coins = nullptr;
    UiText* frame = nullptr;
    // Not touched by lateUpdate(): the listener in buildUi() writes this text and raises
    // clickCount when the button is pressed.
    UiText* clicks = nullptr;
    UiText* input = nullptr;
    SceneObject* healthFill = nullptr;
    int clickCount = 0;

    void lateUpdate() override {
        // Integer division, so the number grows by one every six frames: frame 600 shows 1340.
        if (coins)
            coins->setText(1240 + Time::frameCount / 6);
        if (frame) {
            std::snprintf(m_buffer, sizeof m_buffer, "Frame %d", Time::frameCount);
            frame->setText(m_buffer);
        }
        // The sine swings 0.45 either way around 0.55, so the scale stays between 0.1 and 1 and
        // the bar neither vanishes nor flips over.
        if (healthFill)
            healthFill->transform().setLocalScale({0.55f + 0.45f * std::sin(Time::time * 0.8f), 1, 1});
        if (input) {
            // `n` is the length written so far and the place where the next key is appended. A key
            // adds three characters, so from an `n` below 60 they and the closing zero still fit
            // into the 64 bytes.
            int n = std::snprintf(m_buffer, sizeof m_buffer, "Touches %d", Input::touchCount());
            for (Key k : {Key::A, Key::D, Key::W})
                if (Input::getKey(k) && n < 60)
                    n += std::snprintf(m_buffer + n, sizeof m_buffer - static_cast<std::size_t>(n), "  %c",
                                       k == Key::A   ? 'A'
                                       : k == Key::D ? 'D'
                                                     : 'W');
            input->setText(m_buffer);
        }
    }

  private:
    // Scratch space for the frame text and then the input text, formatted one after the other.
    char m_buffer[64] = {};
};

// ---- Building the scene. ---------------------------------------------------------------------

SceneObject& walker(Scene& scene, const char* name, std::string_view kind, float x, float y, int order,
                    float speed, bool running, float scale = 1.0f, bool boss = false) {
    SceneObject& root = scene.createRoot(name);
    root.transform().setPosition({x, y, 0});
    root.transform().setLocalScale({scale, scale, 1});
    art::buildFigure(root, kind, order, SortingLayers::defaultId(), boss);
    auto& anim = root.addBehaviour<Animator>();
    // The same `kind` picks the drawing and the animation style, so a new kind has to be known to
    // both.
    anim.style = art::figureStyle(kind);
    auto& w = root.addBehaviour<SandboxWalker>();
    w.speed = speed;
    w.running = running;
    // Four units to each side of the start. A caller that wants another range overwrites these
    // after the return, as the boss does.
    w.minX = x - 4.0f;
    w.maxX = x + 4.0f;
    return root;
}

// Sets the particle limit and nothing else; whatever the caller does not set keeps
// ParticleEmitter's default.
ParticleEmitter& emitter(SceneObject& o, int max) {
    auto& e = o.addBehaviour<ParticleEmitter>();
    e.maxParticles = max;
    return e;
}

void buildWorld(Scene& scene) {
    SceneObject& camObject = scene.createRoot("Main Camera");
    camObject.tag = "MainCamera";
    camObject.transform().setPosition({0, 5.5f, -10});
    auto& camera = camObject.addBehaviour<Camera>();
    camera.orthographicSize = 10.0f;

    // The backdrop is built for this camera, so the camera has to exist first.
    art::buildBackdrop("graveyard", camera, kGroundY);

    // The player with a gun, a muzzle flash, sparks and a bullet trace.
    SceneObject& player = walker(scene, "Player", "player", -11.0f, kGroundY, 40, 5.0f, true);
    player.tag = "Player";
    // art::buildFigure() must have made a child of this name; the gun's hand and the front arm are
    // both reached through it.
    SceneObject* figure = player.findChild("figure");
    SceneObject& gun = art::attachToHand(*figure, "gun/uzi");
    SceneObject& muzzle = gun.createChild("muzzle");
    // The drawing faces left, so the muzzle lies at negative x. As a child of the gun it follows
    // the hand and changes sides when the figure turns.
    muzzle.transform().setLocalPosition({-1.3f, 0.1f, 0});
    auto& flash = muzzle.addBehaviour<SpriteRenderer>("fx/muzzle");
    flash.orderInLayer = 60;
    // Hidden until fire() raises the alpha to 1.
    flash.color.a = 0.0f;
    auto& sparks = emitter(muzzle, 64);
    // These sparks come from the emit() call in fire(), not from the emitter starting by itself.
    sparks.playOnEnable = false;
    sparks.speedMin = 3;
    sparks.speedMax = 8;
    sparks.direction = 180;
    sparks.spread = 40;
    sparks.lifetimeMin = 0.1f;
    sparks.lifetimeMax = 0.3f;
    sparks.sizeStart = 0.35f;
    sparks.colorStart = art::kFlashCore;
    sparks.colorEnd = art::kFlashEdge.withAlpha(0);
    sparks.orderInLayer = 61;
    // A root of its own and not a child of the player: fire() gives the points in world
    // coordinates, and a fired trace must not move along with the figure.
    auto& trace = scene.createRoot("Bullet Trace").addBehaviour<LineRenderer>();
    trace.startWidth = 0.12f;
    trace.endWidth = 0.02f;
    trace.orderInLayer = 59;
    auto& pw = *player.getBehaviour<SandboxWalker>();
    pw.shoots = true;
    pw.actionEvery = 0.35f;
    pw.trace = &trace;
    pw.muzzle = &sparks;
    pw.flash = &flash;
    // At a start of x -11 these equal the bounds walker() derives, but they stay put if the start
    // is moved.
    pw.minX = -15.0f;
    pw.maxX = -7.0f;
    // Aimed straight ahead, as the aim of a level sets it (the arm's art points 33 degrees lower).
    SceneObject* arm = figure->findChild("armFront");
    arm->transform().setLocalEulerAngles({0, 0, -33.0f});
    player.getBehaviour<Animator>()->gunArm = arm;

    // One of each monster family.
    walker(scene, "Zombie", "zombie", -3.0f, kGroundY, 10, 1.2f, false)
        .getBehaviour<SandboxWalker>()
        ->actionEvery = 2.0f;
    walker(scene, "Hellfox", "hellfox", 3.0f, kGroundY, 14, 3.0f, true);
    walker(scene, "Witch", "witch", 8.5f, kGroundY, 18, 1.0f, false)
        .getBehaviour<SandboxWalker>()
        ->actionEvery = 1.5f;
    walker(scene, "Fur Beast", "furbeast", 13.5f, kGroundY, 22, 1.6f, false, 1.15f);
    walker(scene, "Bad Duck", "badduck", -7.0f, kGroundY, 26, 2.2f, true, 0.9f);
    walker(scene, "Pumpkin", "pumpkin", 0.0f, kGroundY, 30, 1.4f, true);
    // SandboxWalker changes x alone, so the two raised figures keep the height given here.
    walker(scene, "Spectre", "spectre", 6.0f, kGroundY + 3.5f, 34, 0.8f, false);
    walker(scene, "Hellfairy", "hellfairy", -1.0f, kGroundY + 9.0f, 36, 2.5f, false);
    // A boss: the same zombie, larger, darker, with glowing eyes.
    SceneObject& boss = walker(scene, "Giant Zombie", "zombie", 15.0f, kGroundY, 2, 0.8f, false, 2.2f, true);
    // Narrower than the 11 to 19 that walker() derives from x 15, so the large figure keeps to the
    // right end.
    boss.getBehaviour<SandboxWalker>()->minX = 14.0f;
    boss.getBehaviour<SandboxWalker>()->maxX = 16.0f;

    // Coins and the chest.
    for (int i = 0; i < 5; ++i) {
        SceneObject& coin = scene.createRoot("Coin");
        // The row hangs at x -4.5, -3.4, -2.3, -1.2 and -0.1. These coins have no Body, so
        // CoinSpin alone moves them.
        coin.transform().setPosition({-4.5f + static_cast<float>(i) * 1.1f, kGroundY + 1.2f, 0});
        coin.addBehaviour<SpriteRenderer>("coin").orderInLayer = 50;
        coin.addBehaviour<CoinSpin>().phase = static_cast<float>(i) * 0.6f;
    }
    // The ground the bouncing coins land on, and three coins the chest throws out.
    SceneObject& ground = scene.createRoot("Ground");
    // The box is 2 high and its centre lies 1 below the ground line, which brings its top face
    // level with the line the figures stand on.
    ground.transform().setPosition({0, kGroundY - 1.0f, 0});
    ground.addBehaviour<Body>(BodyType::staticBody);
    ground.addBehaviour<BoxShape>(Vec2{80.0f, 2.0f});
    for (int i = 0; i < 3; ++i) {
        SceneObject& coin = scene.createRoot("Bouncing Coin");
        coin.addBehaviour<SpriteRenderer>("coin").orderInLayer = 50;
        // Fixed rotation keeps the drawn coin upright as it bounces. CoinFountain looks for this
        // Body on its own object, so the two have to stay together.
        coin.addBehaviour<Body>().setFixedRotation(true);
        coin.addBehaviour<CircleShape>(0.4f).setBounciness(0.55f);
        auto& fountain = coin.addBehaviour<CoinFountain>();
        fountain.origin = {10.5f, kGroundY + 1.2f, 0};
        // The launches are (-2, 8), (-3.5, 9) and (-5, 10): thrown from one point on the same
        // timing, the coins still part, each later one flying higher and further left.
        fountain.launch = {-2.0f - 1.5f * static_cast<float>(i), 8.0f + static_cast<float>(i)};
    }

    SceneObject& chest = scene.createRoot("Chest");
    chest.transform().setPosition({10.5f, kGroundY, 0});
    chest.addBehaviour<SpriteRenderer>("chest/open").orderInLayer = 5;
    auto& glints = emitter(chest, 40);
    chest.transform().setPosition({10.5f, kGroundY, 0});
    glints.loop = true;
    glints.rate = 10;
    // No burst, so the glints come only from the steady rate.
    glints.burstCount = 0;
    glints.direction = 90;
    glints.spread = 70;
    glints.speedMin = 1;
    glints.speedMax = 3;
    glints.gravity = -3;
    glints.sprite = platform::SpriteAtlas::find("fx/spark");
    glints.sizeStart = 0.5f;
    glints.colorStart = art::kCoin;
    glints.colorEnd = art::kCoin.withAlpha(0);
    glints.orderInLayer = 6;
    glints.emitRadius = 0.5f;

    // A graveside fire: a steady plume of flame and smoke.
    SceneObject& fire = scene.createRoot("Fire");
    fire.transform().setPosition({-15.5f, kGroundY + 0.2f, 0});
    auto& flame = emitter(fire, 120);
    flame.loop = true;
    flame.burstCount = 0;
    flame.rate = 60;
    flame.speedMin = 1.5f;
    flame.speedMax = 3.0f;
    flame.spread = 30;
    flame.emitRadius = 0.35f;
    flame.sizeStart = 0.9f;
    flame.sizeEnd = 0.1f;
    flame.colorStart = art::kFlashCore;
    flame.colorEnd = Color::hex(0xc23b2a, 0.0f);
    flame.orderInLayer = 8;
    SceneObject& smoke = fire.createChild("Smoke");
    smoke.transform().setLocalPosition({0, 1.2f, 0});
    auto& puff = emitter(smoke, 60);
    // At 8 a second and at most 2.5 s each, about 20 puffs live at once, well under the limit of
    // 60.
    puff.loop = true;
    puff.burstCount = 0;
    puff.rate = 8;
    puff.speedMin = 0.6f;
    puff.speedMax = 1.2f;
    puff.spread = 25;
    puff.lifetimeMin = 1.5f;
    puff.lifetimeMax = 2.5f;
    puff.sizeStart = 0.6f;
    puff.sizeEnd = 2.2f;
    puff.sprite = platform::SpriteAtlas::find("fx/smoke");
    puff.colorStart = art::kSmoke.withAlpha(0.6f);
    puff.colorEnd = art::kSmoke.withAlpha(0.0f);
    puff.spinMax = 40;
    puff.orderInLayer = 7;

    // A blood burst that repeats over the zombie.
    SceneObject& blood = scene.createRoot("Blood");
    blood.transform().setPosition({-3.5f, kGroundY + 3.0f, 0});
    auto& splat = emitter(blood, 40);
    // The loop repeats the burst every 2 s. Drops live 0.8 s at most, so one burst is gone before
    // the next and 14 stay far below the limit of 40.
    splat.loop = true;
    splat.duration = 2.0f;
    splat.burstCount = 14;
    splat.speedMin = 2;
    splat.speedMax = 6;
    splat.gravity = -14;
    splat.sizeStart = 0.45f;
    splat.sizeEnd = 0.2f;
    splat.lifetimeMin = 0.4f;
    splat.lifetimeMax = 0.8f;
    splat.sprite = platform::SpriteAtlas::find("fx/circle");
    splat.colorStart = art::kBlood;
    splat.colorEnd = art::kBlood.withAlpha(0.0f);
    splat.orderInLayer = 55;

    // A laser beam that wobbles, drawn with glowing ends.
    auto& laser = scene.createRoot("Laser").addBehaviour<LineRenderer>();
    laser.startWidth = 0.35f;
    laser.endWidth = 0.08f;
    laser.startColor = art::kLaser;
    laser.endColor = Color::white().withAlpha(0.3f);
    laser.orderInLayer = 58;
    // LaserWobble finds the line through getBehaviour(), so it must sit on the object that has the
    // LineRenderer.
    laser.object().addBehaviour<LaserWobble>();
}

// The authored screens' building blocks.
using ui::button;
using ui::image;
using ui::label;
using ui::uiObject;

void buildUi(Scene& scene) {
    SceneObject& canvasObject = scene.createRoot("Canvas");
    canvasObject.layer = ui::kUiLayer;
    canvasObject.addBehaviour<Canvas>();
    auto& hud = canvasObject.addBehaviour<SandboxHud>();

    label(canvasObject, "Title", {640, 676}, "NIGHTGUARD SANDBOX", 48, true);

    // Top left: the player's panel, sliding in.
    UiImage& panel = image(canvasObject, "Player Panel", {-200, 628}, "ui/panel", {330, 130});
    panel.type = UiImage::Type::sliced;
    panel.color = Color::white().withAlpha(0.92f);
    // The panel is 330 wide, so at x -200 its right edge is at -35, out of view; at 185 its left
    // edge stops at 20. The heart, bar and coins are its children and slide with it.
    Tween::moveLocal(panel.object(), {185, 628, 0}, 0.6f, Ease::outBack);
    image(panel.object(), "Heart", {-128, 26}, "icon/heart", {40, 40});
    image(panel.object(), "Bar", {14, 26}, "ui/barBack", {220, 26}).type = UiImage::Type::sliced;
    UiImage& fill = image(panel.object(), "Fill", {-96, 26}, "ui/barFill", {220, 26});
    fill.type = UiImage::Type::sliced;
    // With the pivot on the left edge, scaling x shortens the bar from the right. That is why it
    // is placed at -96, the left edge of the back: 14 - 220 / 2.
    fill.pivot = {0.0f, 0.5f};
    fill.color = art::kSuccess;
    hud.healthFill = &fill.object();
    image(panel.object(), "Coin", {-128, -26}, "icon/coin", {40, 40});
    UiText& coins = label(panel.object(), "Coins", {-96, -24}, "0", 30, true, art::kCoin);
    coins.align = UiText::Align::left;
    coins.pivot = {0.0f, 0.5f};
    coins.size = {200, 40};
    hud.coins = &coins;

    // Top right: counters that change every frame.
    UiImage& info = image(canvasObject, "Info Panel", {1110, 620}, "ui/panel", {300, 150});
    info.type = UiImage::Type::sliced;
    info.color = Color::white().withAlpha(0.92f);
    hud.frame = &label(info.object(), "Frame", {0, 40}, "Frame 0", 26, true);
    hud.input = &label(info.object(), "Input", {0, 2}, "Touches 0", 22, false);
    UiText& wave = label(info.object(), "Wave", {0, -40}, "WAVE : 2/5", 24, true, art::kPanelRim);
    (void)wave;

    // Icons along the bottom of the info panel.
    const char* icons[] = {"icon/star",  "icon/star",   "icon/starEmpty", "icon/lock",
                           "icon/skull", "icon/shield", "icon/grenade",   "icon/mine",
                           "icon/sound", "icon/music",  "icon/pause"};
    float x = 410;
    // Eleven icons 46 apart run from x 410 to 870, between the two panels.
    for (const char* name : icons) {
        image(canvasObject, "Icon", {x, 606}, name, {38, 38});
        x += 46;
    }

    // The buttons: one that plays the click sound, one that cannot be pressed.
    UiButton& play = button(canvasObject, "Sound Button", {640, 90}, "ui/button", "PLAY SOUND", {300, 76});
    hud.clicks = &label(canvasObject, "Clicks", {640, 150}, "Clicked 0 times", 24, false);
    SceneObject* playObject = &play.object();
    AudioSource* speaker = &playObject->addBehaviour<AudioSource>();
    // The listener outlives this function, so it holds no locals of it: `hud` refers to the
    // canvas's behaviour, and the two pointers are copied. The tween names its start as well as
    // its end, so quick repeated clicks still settle at y 90, which must match the height the
    // button was created with.
    play.addListener([&hud, playObject, speaker] {
        playSandboxButtonSound(*speaker);
        ++hud.clickCount;
        // Large enough for the longest int: 8 + 11 + 6 characters and the closing zero make 26.
        char text[32];
        std::snprintf(text, sizeof text, "Clicked %d times", hud.clickCount);
        if (hud.clicks)
            hud.clicks->setText(text);
        // The drop-and-return jolt of a pressed button.
        Tween::moveLocal(*playObject, {640, 80, 0}, {640, 90, 0}, 0.25f, Ease::outBack);
    });
    UiButton& locked =
        button(canvasObject, "Locked Button", {960, 90}, "ui/buttonGreen", "LOCKED", {220, 76});
    locked.interactable = false;
    image(locked.object(), "Lock", {-80, 0}, "icon/lock", {40, 40});
    button(canvasObject, "Retry Button", {320, 90}, "ui/buttonRed", "RETRY", {200, 76});

    // Touch controls at the corners, like the level's.
    for (auto [name, pos, icon] : {std::tuple{"Button Left", Vec2{70, 60}, "icon/left"},
                                   std::tuple{"Button Right", Vec2{170, 60}, "icon/right"},
                                   std::tuple{"Button Jump", Vec2{1210, 60}, "icon/jump"}}) {
        UiImage& round = image(canvasObject, name, pos, "ui/buttonRound", {84, 84});
        round.object().addBehaviour<UiButton>();
        // The icon covers the middle of the button, so it must let presses through to the button
        // beneath.
        image(round.object(), "Icon", {0, 0}, icon, {44, 44}).raycastTarget = false;
    }
}

void buildSandbox(Scene& scene) {
    buildWorld(scene);
    buildUi(scene);
}

} // namespace

void playSandboxButtonSound(platform::AudioSource& speaker) {
    speaker.playOneShot(AudioClips::get(sound::effectClip(SoundController::cBUTTON_CLICK)));
}

void registerSandbox() {
    // The art goes first, because the builder looks up its sprites and figures by name.
    art::registerArt();
    SceneManager::registerScene(kSandboxScene, buildSandbox);
}

} // namespace game
