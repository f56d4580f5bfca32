// The player's hands on the character: the bound keys, a game controller and touches, read once
// per frame, move it, turn its gun hand towards a finger on the playing field (or the way the
// right stick points, or the touch aim stick is pushed) and ask the weapon to fire; a touch on any
// UI element only does what that element does. In the level's start state it walks the character in from the
// left. Pausing is the level's Escape key's (it reads the same bound pause action).
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace platform {
class Body;
class SceneObject;
struct Collision;
} // namespace platform

namespace game {

class TouchAimStick;
class WeaponController;

class PlayerInputController : public platform::Behaviour {
  public:
    /// Degrees the gun arm's art points below the horizontal at rest; the hand rotation takes
    /// them out so the gun lines up with the aim.
    static constexpr float kArmRestDegrees = 33.0f;
    /// Straight up, metres per second; the player's body falls back under its own gravity scale.
    static constexpr float kJumpSpeed = 40.0f;
    /// After a jump the ground contact stops counting for this long, so one press is one jump.
    static constexpr float kJumpLockout = 0.05f;

    /// The arm with the gun: the origin of aiming, rotated to aim.
    platform::Ref<platform::SceneObject> handPos;
    platform::Ref<WeaponController> weaponC;
    /// World units per second; halved while the player is slowed.
    float speed = 0.0f;
    static inline platform::Ref<PlayerInputController> s;
    platform::Vec3 touchPos{};
    platform::Vec3 targetDir{};
    /// Degrees from +x, counter-clockwise, in [0, 360): the weapon fires this way.
    float angle = 0.0f;
    bool okToJump = false;
    /// Where jump smoke comes out.
    platform::Ref<platform::SceneObject> feetPos;

    /// Runs right for this frame, and faces right (turned) unless it aimed the other way within
    /// kFaceAimSeconds: a player backing off while shooting keeps facing the shot.
    void moveRight();
    void moveLeft();
    /// Seconds an aim keeps the figure turned toward it, whichever way it walks.
    static constexpr float kFaceAimSeconds = 0.6f;
    /// Straight up at kJumpSpeed when standing on the ground; nothing in the air.
    void jump();
    /// The delayed end of a jump's lockout.
    void justJump();
    /// Aims at a world point: sets touchPos, targetDir, angle, turns the figure toward it and
    /// sets the hand's rotation. With the aim assist on, the angle turns onto a monster within
    /// Comfort::kAssistDegrees of it.
    void aimAt(platform::Vec3 worldPoint);
    /// Aims at a world point and asks the weapon for a shot, as a finger on the field does.
    void aimAndFire(platform::Vec3 worldPoint);

    /// The hand's world rotation (Euler degrees) for an aiming angle.
    static platform::Vec3 handEuler(float angleDegrees);
    /// The aiming angle in [0, 360) from the hand to a point.
    static float aimAngle(platform::Vec2 from, platform::Vec2 to);
    /// How far ahead of the hand the right stick's aim point lies, in world units.
    static constexpr float kStickReach = 10.0f;

    void start() override;
    void update() override;
    /// Sideways speed lost per second, as a fraction: the character runs by moving its position,
    /// and on its frictionless feet a knock from a coin or a falling limb would otherwise slide it
    /// forever. A push still moves it, for a moment.
    static constexpr float kSideDrag = 8.0f;

    /// Bleeds off sideways speed by kSideDrag.
    void fixedUpdate() override;
    void onCollisionStay(const platform::Collision& collision) override;

  private:
    void readKeys();
    void readPad();
    void readTouches();
    /// Aims the way the held stick is pushed and fires.
    void aimWithStick(const TouchAimStick& stick);
    float assistedAngle(platform::Vec2 origin, float aimed);
    /// Turns the figure to face right or left; a walk turn without a fresh aim mirrors the aim
    /// too, so the gun never points out of the figure's back.
    void face(bool right, bool byAim);

    float m_aimedAt = -1.0e9f; // game time of the last aim

    platform::Body* m_body = nullptr;
    bool m_stickShot = false; // the held stick has fired since it was taken
    std::vector<platform::SceneObject*> m_monsterScratch;
};

} // namespace game
