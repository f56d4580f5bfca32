/*
 * Runs a mine that is armed by its first ground contact and explodes on touch. The object's layer
 * is itself the armed state: onCollisionEnter switches it, armed reads it, and onEnable puts the
 * old one back for the next drop.
 */
#include "game/player/Mine.h"

#include "game/GameLayers.h"
#include "game/audio/SoundClips.h"
#include "game/audio/SoundController.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collision.h"

#include <cmath>

namespace game {

bool Mine::armed() const {
    return object().layer == GameLayers::kAbilities;
}

void Mine::onEnable() {
    arm();
    // A mine handed back by the pool falls again as a new one would.
    if (m_dropLayer < 0)
        m_dropLayer = object().layer;
    object().layer = m_dropLayer;
    if (platform::SceneObject* l = light.get())
        l->setActive(false);
    platform::Vec3 euler = transform().eulerAngles();
    euler.z = 0.0f;
    transform().setEulerAngles(euler);
}

void Mine::onCollisionEnter(const platform::Collision& collision) {
    if (!collision.object)
        return;
    // Testing armed keeps a second ground contact from replaying the sound and restarting the
    // blink.
    if (collision.object->name == "Ground" && !armed()) {
        object().layer = GameLayers::kAbilities;
        m_armedAt = platform::Time::time;
        if (SoundController* sound = SoundController::s.get();
            sound && platform::AudioClips::has(sound::kMineArm))
            sound->playSound(platform::AudioClips::get(sound::kMineArm));
    }
    if (collision.object->root().tag == "Enemy")
        explode();
}

void Mine::update() {
    platform::SceneObject* l = light.get();
    if (!l || !armed())
        return;
    // On for the first third of each blink.
    const float phase = std::fmod(platform::Time::time - m_armedAt, kBlinkSeconds);
    // The light is on for about 0.27 s of every 0.8 s: 0.9 s after arming the phase is 0.1, so it
    // is lit.
    l->setActive(phase < kBlinkSeconds / 3.0f);
}

void Mine::onTriggerEnter(const platform::Collision&) {
    explode();
}

} // namespace game
