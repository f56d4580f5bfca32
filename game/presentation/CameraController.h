// The main camera's feedback: a short downward kick on shots and explosions, and a flash over the
// screen when the player is hurt. The kick only pulls the camera down; CameraRestReturn on the
// same object brings it back to where it rests once the kick is over.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace game {

class CameraController : public platform::Behaviour {
  public:
    /// Child of the camera object that shows the hit flash each time it becomes active.
    static constexpr std::size_t kHitFlashChild = 1;

    platform::Vec3 startPos; // world position when first started; kept for the record
    float shotSpeed = 5.0f;  // the kick's strength falls by this per second: a kick lasts 1/shotSpeed s
    float y = 0.0f;          // strength of the kick in progress, 1 down to 0; idle at 0 or below

    /// The controller on the main camera, or null when the scene has none.
    static CameraController* main();

    /// Starts a kick unless one is under way: a kick is never restarted nor strengthened.
    void shoot();
    /// Switches the flash child off and at once on again, so the flash restarts even mid-show.
    void hitScreen();
    bool isKicking() const { return y > 0.0f; }

    void start() override;
    /// Pulls the camera toward (its position - (0, y x the shake setting, 0)) by spherical
    /// interpolation.
    void lateUpdate() override;
};

/// Brings the camera back to its rest position once no kick is pulling it: each late step it
/// closes `returnRate` x frame time of the gap (all of it when that reaches 1), on game time, so
/// a paused game holds the camera where it is. The rest position is where the camera stood when
/// this behaviour first started; a scene that moves its camera on purpose sets `restPosition`.
class CameraRestReturn : public platform::Behaviour {
  public:
    platform::Vec3 restPosition;
    float returnRate = 12.0f;

    void start() override;
    void lateUpdate() override;

  private:
    CameraController* m_kick = nullptr;
};

/// The spherical interpolation of two points taken as vectors from the world origin: the direction
/// turns from a's toward b's by the fraction t of the angle between them while the length moves
/// from |a| to |b|. Degenerate pairs (a zero vector, or parallel directions) interpolate linearly.
platform::Vec3 slerpPoints(platform::Vec3 a, platform::Vec3 b, float t);

} // namespace game
