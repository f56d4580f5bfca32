/*
 * Sets up what scenes share: audio players, a camera over its backdrop, a text that counts coins,
 * and a figure that paces. The two functions create root objects in the scene passed in; the two
 * behaviours work once per frame from public fields their owner sets.
 */
#include "game/content/ScenePieces.h"

#include "game/audio/MusicController.h"
#include "game/audio/SoundController.h"
#include "game/content/CameraRig.h"
#include "game/content/art/Backdrop.h"
#include "game/presentation/Animator.h"
#include "game/profile/CoinManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>

namespace game {

using namespace platform;

void addScenePlayers(Scene& scene, std::string_view musicClip) {
    SceneObject& sound = scene.createRoot("SoundController");
    sound.addBehaviour<AudioSource>();
    sound.addBehaviour<SoundController>().useGameClips();

    SceneObject& music = scene.createRoot("MusicController");
    music.addBehaviour<AudioSource>();
    // Keeps the clip's address, so the clip must outlive the controller.
    music.addBehaviour<MusicController>().audioClips.push_back(&AudioClips::get(musicClip));
}

Camera& addCameraAndBackdrop(Scene& scene, std::string_view theme) {
    SceneObject& camObject = scene.createRoot("Main Camera");
    camObject.tag = "MainCamera";
    camObject.transform().setPosition({0, 5.5f, -10});
    auto& camera = camObject.addBehaviour<Camera>();
    camera.orthographicSize = 10.0f;
    addCameraRig(camObject);
    art::buildBackdrop(theme, camera, 0.0f);
    return camera;
}

void CoinCounter::onEnable() {
    // A negative value means nothing is shown yet, so reopening jumps straight to the total.
    m_shown = -1.0;
}

void CoinCounter::lateUpdate() {
    const CoinManager* wallet = CoinManager::c.get();
    if (!text || !wallet)
        return;
    const double target = wallet->totalCoins;
    // Spending also jumps; only a gain is counted up.
    if (m_shown < 0.0 || target < m_shown) {
        m_shown = target;
    } else if (m_shown < target) {
        // Count up over about half a second, whatever the size of the gain.
        const double step =
            std::max(1.0, (target - m_shown) * static_cast<double>(Time::unscaledDeltaTime) * 6.0);
        // At 60 frames a second a gain of 100 adds 10, then 9. The minimum of 1 lets the count
        // finish, and min() lands it exactly on the total, after which the text is left alone.
        m_shown = std::min(target, m_shown + step);
    } else {
        return;
    }
    // The cap keeps the cast within int.
    text->setText(static_cast<int>(std::min(m_shown, 2.0e9)));
}

void Stroll::start() {
    if (auto* anim = getBehaviour<Animator>())
        anim->setBool("IsWalking", true);
}

void Stroll::update() {
    Vec3 p = transform().position();
    p.x += m_dir * speed * Time::deltaTime;
    if (p.x < minX)
        m_dir = 1.0f;
    if (p.x > maxX)
        m_dir = -1.0f;
    transform().setPosition(p);
    // Figures face left unturned; turned 180 degrees about y they face right.
    transform().setEulerAngles({0, m_dir > 0 ? 180.0f : 0.0f, 0});
}

} // namespace game
