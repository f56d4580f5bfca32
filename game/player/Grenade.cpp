/*
 * Throws the object each time it is enabled. The y rotation picks the side, the body gets a
 * velocity and a matching spin, and the inherited explode is scheduled as the fuse.
 */
#include "game/player/Grenade.h"

#include "game/audio/SoundClips.h"
#include "game/audio/SoundController.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"

namespace game {

void Grenade::onEnable() {
    arm();
    platform::Vec3 euler = transform().eulerAngles();
    const float direction = euler.y != 0.0f ? kForward : -kForward;
    euler.z = 0.0f;
    transform().setEulerAngles(euler);
    if (auto* body = getBehaviour<platform::Body>()) {
        const platform::Vec2 velocity{direction * kThrowSpeed, kUp * kThrowSpeed};
        body->setVelocity(velocity);
        // Thrown right, velocity.x is 1.25 x 20 = 25 and the torque -125; thrown left, both signs
        // flip.
        body->addTorque(kSpinPerSpeed * velocity.x);
    }
    // Must precede invoke, or it would cancel the new fuse too.
    cancelInvokes();
    invoke(&AbilityBlast::explode, kFuseSeconds);
    if (SoundController* sound = SoundController::s.get(); sound && platform::AudioClips::has(sound::kThrow))
        sound->playSound(platform::AudioClips::get(sound::kThrow));
}

} // namespace game
