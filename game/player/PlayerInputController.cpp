#include "game/player/PlayerInputController.h"

#include "game/Comfort.h"
#include "game/Controls.h"
#include "game/GameLayers.h"
#include "game/audio/SoundController.h"
#include "game/flow/GameController.h"
#include "game/player/PlayerStatsHandler.h"
#include "game/player/TouchAimStick.h"
#include "game/pools/PooledParticles.h"
#include "game/weapons/WeaponController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collision.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace game {

using platform::Input;
using platform::Vec2;
using platform::Vec3;

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
} // namespace

void PlayerInputController::start() {
    s = this;
    m_monsterScratch.reserve(64);
    weaponC = getBehaviour<WeaponController>();
    m_body = getBehaviour<platform::Body>();
    if (auto* stats = getBehaviour<PlayerStatsHandler>())
        speed = stats->speed;
    // Until the first touch the gun points the way the aim starts: straight to the right.
    if (platform::SceneObject* hand = handPos.get())
        hand->transform().setEulerAngles(handEuler(angle));
}

void PlayerInputController::moveRight() {
    if (platform::Time::time - m_aimedAt > kFaceAimSeconds)
        face(true, false);
    transform().translate(Vec3{1, 0, 0} * (speed * platform::Time::deltaTime));
}

void PlayerInputController::moveLeft() {
    if (platform::Time::time - m_aimedAt > kFaceAimSeconds)
        face(false, false);
    transform().translate(Vec3{-1, 0, 0} * (speed * platform::Time::deltaTime));
}

void PlayerInputController::face(bool right, bool byAim) {
    const bool turned = transform().isTurned();
    if (turned == right)
        return;
    transform().setEulerAngles({0, right ? 180.0f : 0.0f, 0});
    if (!byAim) {
        // Mirror the aim about the vertical: the gun comes round with the figure.
        angle = 180.0f - angle;
        if (angle < 0.0f)
            angle += 360.0f;
    }
    // The hand's rotation is a world one: set it again under the turned figure.
    if (platform::SceneObject* hand = handPos.get())
        hand->transform().setEulerAngles(handEuler(angle));
}

void PlayerInputController::update() {
    GameController* gc = GameController::s.get();
    if (!gc)
        return;
    if (gc->state == GameController::State::start && transform().position().x < 0.0f)
        moveRight();
    if (gc->state != GameController::State::play)
        return;
    readKeys();
    readPad();
    readTouches();
}

void PlayerInputController::readKeys() {
    // The bound keys and the controller's buttons, as actions.
    if (GameInput::held(GameAction::right))
        moveRight();
    else if (GameInput::held(GameAction::left))
        moveLeft();
    if (GameInput::pressed(GameAction::jump))
        jump();
    WeaponController* w = weaponC.get();
    if (w && GameInput::pressed(GameAction::switchWeapon))
        w->switchWeapon();
    if (w && GameInput::pressed(GameAction::reload))
        w->reload();
}

void PlayerInputController::readPad() {
    // Twin-stick aim: past the dead zone the aim snaps to the stick's direction, whatever its
    // length; inside it the aim stays where it was, so letting go of the stick keeps the line.
    if (const auto direction = GameInput::aimDirection()) {
        const platform::SceneObject* hand = handPos.get();
        const Vec3 origin = hand ? hand->transform().position() : transform().position();
        aimAt(origin + Vec3{direction->x, direction->y, 0} * kStickReach);
    }
    const bool fire = Comfort::holdToFire() ? GameInput::fireHeld() : GameInput::firePressed();
    if (fire)
        if (WeaponController* w = weaponC.get())
            w->fireWeapon();
}

void PlayerInputController::readTouches() {
    const platform::UiSystem* ui = platform::UiSystem::current();
    const platform::Camera* camera = platform::Camera::main();
    // In stick mode the aim stick aims and fires; the field takes no aim.
    TouchAimStick* stick = TouchAimStick::s.get();
    if (stick && !stick->isActiveAndEnabled())
        stick = nullptr;
    if (!stick || !stick->held())
        m_stickShot = false;
    for (const platform::Touch& touch : Input::touches()) {
        const platform::UiHit hit = ui ? ui->hitTest(touch.position) : platform::UiHit{};
        if (stick && stick->takes(touch, hit.object)) {
            aimWithStick(*stick);
            continue;
        }
        if (hit) {
            if (hit.layer == GameLayers::kUI) {
                if (hit.object->name == "Button Right")
                    moveRight();
                else if (hit.object->name == "Button Left")
                    moveLeft();
            }
            continue;
        }
        if (!camera || stick)
            continue;
        const Vec3 point = camera->screenToWorldPoint({touch.position.x, touch.position.y, 0});
        // Without hold to fire, a finger fires once when it lands and then only aims.
        if (Comfort::holdToFire() || touch.phase == platform::TouchPhase::began)
            aimAndFire(point);
        else
            aimAt(point);
    }
}

void PlayerInputController::aimWithStick(const TouchAimStick& stick) {
    const auto direction = stick.direction();
    if (!direction)
        return;
    const platform::SceneObject* hand = handPos.get();
    const Vec3 origin = hand ? hand->transform().position() : transform().position();
    aimAt(origin + Vec3{direction->x, direction->y, 0} * kStickReach);
    // Without hold to fire, one shot a push: the finger lifts before the next.
    if (Comfort::holdToFire() || !m_stickShot)
        if (WeaponController* w = weaponC.get())
            w->fireWeapon();
    m_stickShot = true;
}

float PlayerInputController::aimAngle(Vec2 from, Vec2 to) {
    float a = std::atan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian;
    if (a < 0.0f)
        a += 360.0f;
    return a;
}

Vec3 PlayerInputController::handEuler(float a) {
    // Aiming left uses the arm as drawn; aiming right (90 and 270 included) mirrors it.
    if (a > 90.0f && a < 270.0f)
        return {0, 0, a - kArmRestDegrees - 180.0f};
    return {0, 180, -kArmRestDegrees - a};
}

void PlayerInputController::fixedUpdate() {
    if (!m_body)
        return;
    const platform::Vec2 v = m_body->velocity();
    if (v.x == 0.0f)
        return;
    const float keep = std::max(0.0f, 1.0f - kSideDrag * platform::Time::fixedDeltaTime);
    m_body->setVelocity({v.x * keep, v.y});
}

void PlayerInputController::aimAt(Vec3 worldPoint) {
    touchPos = {worldPoint.x, worldPoint.y, 0};
    // The figure turns to its shot first: turning moves the hand the aim starts from.
    m_aimedAt = platform::Time::time;
    face(worldPoint.x >= transform().position().x, true);
    platform::SceneObject* hand = handPos.get();
    const Vec3 origin = hand ? hand->transform().position() : transform().position();
    targetDir = touchPos - origin;
    angle = aimAngle(origin.xy(), touchPos.xy());
    if (Comfort::aimAssist())
        angle = assistedAngle(origin.xy(), angle);
    if (hand)
        hand->transform().setEulerAngles(handEuler(angle));
}

float PlayerInputController::assistedAngle(Vec2 origin, float aimed) {
    m_monsterScratch.clear();
    platform::SceneObject::findAllWithTag("Enemy", m_monsterScratch);
    float best = aimed;
    float bestGap = Comfort::kAssistDegrees;
    for (const platform::SceneObject* monster : m_monsterScratch) {
        const float toMonster = aimAngle(origin, monster->transform().position().xy());
        // The gap the short way round: 359 and 1 are two degrees apart.
        float gap = std::fabs(toMonster - aimed);
        gap = std::min(gap, 360.0f - gap);
        if (gap <= bestGap) {
            bestGap = gap;
            best = toMonster;
        }
    }
    return best;
}

void PlayerInputController::aimAndFire(Vec3 worldPoint) {
    aimAt(worldPoint);
    if (WeaponController* w = weaponC.get())
        w->fireWeapon();
}

void PlayerInputController::jump() {
    if (!okToJump)
        return;
    if (PooledParticles* pool = PooledParticles::pooled.get())
        pool->spawn(PooledParticles::JUMP_SMOKE,
                    feetPos ? feetPos->transform().position() : transform().position());
    if (SoundController* sound = SoundController::s.get())
        sound->playSound(SoundController::cJUMP);
    if (m_body)
        m_body->setVelocity({0, kJumpSpeed});
    invoke(&PlayerInputController::justJump, kJumpLockout);
}

void PlayerInputController::justJump() {
    okToJump = false;
}

void PlayerInputController::onCollisionStay(const platform::Collision& collision) {
    if (collision.object && collision.object->name == "Ground")
        okToJump = true;
}

} // namespace game
