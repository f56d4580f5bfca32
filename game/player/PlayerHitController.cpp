#include "game/player/PlayerHitController.h"

#include "game/flow/GameController.h"
#include "game/player/PlayerAnimationController.h"
#include "game/player/PlayerInputController.h"
#include "game/player/PlayerStatsHandler.h"
#include "game/presentation/Animator.h"
#include "game/presentation/CameraController.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Body.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Shape.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace game {

using platform::Body;
using platform::SceneObject;

namespace {

bool levelDecided() {
    return gameStateIs(GameController::State::win) || gameStateIs(GameController::State::gameover);
}

} // namespace

int PlayerHitController::damageTaken(int damage, int defendPower) {
    // Computed in float in exactly this order and cut toward zero, so the cut never favours the
    // player; held at 0 so that a defense above 200 (a hand-edited file) never heals.
    const int reduction =
        static_cast<int>(static_cast<float>(damage) * 0.5f * static_cast<float>(defendPower) / 100.0f);
    return std::max(0, damage - reduction);
}

void PlayerHitController::start() {
    statsH = getBehaviour<PlayerStatsHandler>();
    SceneObject* figure = object().child(0);
    std::vector<platform::SpriteRenderer*> sprites;
    if (figure)
        figure->getBehavioursInChildren(sprites, true);
    m_sprites.clear();
    originalColors.clear();
    for (platform::SpriteRenderer* r : sprites) {
        platform::SpriteAtlas::mayFlash(r->sprite); // its flash look is ready before the first hit
        m_sprites.emplace_back(r);
        originalColors.push_back(r->color);
    }
    if (GameController* gc = GameController::s.get(); gc && statsH)
        gc->playerCurrentHealth = statsH->health;
}

void PlayerHitController::hit(std::string_view colliderObjName, int damage) {
    if (isShielded || levelDecided())
        return;
    PlayerStatsHandler* stats = statsH.get();
    if (!stats)
        return;
    if (CameraController* camera = CameraController::main())
        camera->hitScreen();

    const int taken = damageTaken(damage, stats->defendPower);
    stats->health -= taken;
    GameController* gc = GameController::s.get();
    if (gc)
        gc->playerCurrentHealth = stats->health;
    startRoutine(hitColor());

    if (stats->health > 0)
        return;
    isDie = true;
    die(colliderObjName, taken);
    if (gc)
        gc->state = GameController::State::gameover;
}

void PlayerHitController::setFigureMaterial(platform::Material* material) {
    for (auto& r : m_sprites)
        if (r)
            r->material = material;
}

platform::Routine PlayerHitController::hitColor() {
    setFigureMaterial(hitMaterial);
    co_await platform::wait(kFlashSeconds);
    setFigureMaterial(defaultMaterial);
}

void PlayerHitController::slowPlayer(float seconds) {
    stopRoutine("iSlowPlayer");
    startRoutine("iSlowPlayer", iSlowPlayer(seconds));
}

platform::Routine PlayerHitController::iSlowPlayer(float seconds) {
    isSlowingDown = true;
    // The full speed always comes from the level's stats copy, so a slow-down while slowed
    // restarts the clock at half the normal speed instead of halving again.
    const float fullSpeed = statsH ? statsH->speed : 0.0f;
    auto* input = getBehaviour<PlayerInputController>();
    if (input)
        input->speed = fullSpeed * 0.5f;
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        elapsed += platform::Time::deltaTime;
        co_await platform::nextFrame();
    }
    isSlowingDown = false;
    if (input)
        input->speed = fullSpeed;
}

void PlayerHitController::die(std::string_view hitPosName, int attackPower) {
    if (auto* animator = getBehaviour<game::Animator>())
        animator->setEnabled(false);
    if (auto* anim = getBehaviour<PlayerAnimationController>())
        anim->setEnabled(false);
    if (auto* input = getBehaviour<PlayerInputController>())
        input->setEnabled(false);
    makeRagdoll();

    // A blow on the standing body rather than a limb throws the torso.
    SceneObject* figure = object().child(0);
    const bool onLimb = figure && figure->find(hitPosName) != nullptr;
    const std::string_view thrown = onLimb ? hitPosName : std::string_view("torso");
    std::vector<Body*> bodies;
    object().getBehavioursInChildren(bodies);
    for (Body* body : bodies) {
        if (&body->object() == &object())
            continue; // the standing body stays put; the limbs carry the fall
        body->setType(platform::BodyType::dynamic);
        if (body->object().name == thrown)
            body->setVelocity({static_cast<float>(attackPower), static_cast<float>(attackPower)});
    }
}

void PlayerHitController::makeRagdoll() {
    // The standing body stops carrying the figure: it keeps still and touches nothing, so the
    // limbs fall freely instead of being dragged along or resting on it.
    if (Body* own = getBehaviour<Body>()) {
        own->setVelocity({0, 0});
        own->setGravityScale(0.0f);
        for (auto& b : object().behaviours())
            if (auto* shape = dynamic_cast<platform::Shape*>(b.get()))
                shape->setEnabled(false);
    }
    SceneObject* figure = object().child(0);
    if (!figure)
        return;
    SceneObject* torso = figure->findChild("torso");
    Body* torsoBody = nullptr;
    if (torso) {
        torsoBody = torso->getBehaviour<Body>();
        if (!torsoBody)
            torsoBody = &torso->addBehaviour<Body>();
    }
    for (const auto& part : figure->children()) {
        auto* shape = part->getBehaviour<platform::Shape>();
        if (!shape)
            continue;
        shape->setTrigger(false);
        if (part.get() == torso)
            continue;
        Body* limb = part->getBehaviour<Body>();
        if (!limb)
            limb = &part->addBehaviour<Body>();
        if (torsoBody && !part->getBehaviour<platform::HingeJoint>()) {
            auto& hinge = part->addBehaviour<platform::HingeJoint>(torsoBody);
            hinge.setLimits(-70.0f, 70.0f);
            hinge.setUseLimits(true);
        }
        (void)limb;
    }
}

} // namespace game
