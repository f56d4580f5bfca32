/*
 * Turns one finger's touch into an aim direction and a knob position. A touch accepted by takes
 * stores its offset from the ring's centre in m_push, which direction normalises and lateUpdate
 * draws. m_finger is the state they share: -1 means the stick is free, and while it is held no
 * other finger can claim it.
 */
#include "game/player/TouchAimStick.h"

#include "game/Controls.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiElement.h"

#include <algorithm>
#include <cmath>

namespace game {

using platform::Input;
using platform::Touch;
using platform::TouchPhase;
using platform::Vec2;

void TouchAimStick::start() {
    if (TouchAim::mode() != TouchAimMode::stick) {
        object().setActive(false);
        return;
    }
    s = this;
    m_ring = getBehaviour<platform::UiElement>();
}

// Walks up the parents, so a hit on a child such as the knob counts too; a null object gives
// false.
bool TouchAimStick::isMine(const platform::SceneObject* o) const {
    for (; o; o = o->parent())
        if (o == &object())
            return true;
    return false;
}

bool TouchAimStick::takes(const Touch& touch, const platform::SceneObject* hitObject) {
    if (!m_ring)
        return false;
    const bool holding = m_finger >= 0 && touch.fingerId == m_finger;
    if (!holding) {
        // A finger that began elsewhere and slides onto the ring is refused, because only a touch
        // in its began phase can claim the stick.
        if (m_finger >= 0 || touch.phase != TouchPhase::began || !isMine(hitObject))
            return false;
        m_finger = touch.fingerId;
    }
    m_push = touch.position - m_ring->screenCentre();
    return true;
}

std::optional<Vec2> TouchAimStick::direction() const {
    const float length = std::sqrt(m_push.x * m_push.x + m_push.y * m_push.y);
    if (!held() || length < deadZone)
        return std::nullopt;
    return Vec2{m_push.x / length, m_push.y / length};
}

void TouchAimStick::lateUpdate() {
    if (held()) {
        bool present = false;
        for (const Touch& t : Input::touches())
            present = present || (t.fingerId == m_finger && t.phase != TouchPhase::ended &&
                                  t.phase != TouchPhase::canceled);
        if (!present) {
            m_finger = -1;
            m_push = {};
        }
    }
    platform::SceneObject* k = knob.get();
    if (!k)
        return;
    Vec2 at = m_push;
    const float length = std::sqrt(at.x * at.x + at.y * at.y);
    // Only the drawn copy is shortened: a push of (90, 120) has length 150 and puts the knob at
    // (36, 48) for a radius of 60.
    if (length > radius)
        at = at * (radius / length);
    k->transform().setLocalPosition({at.x, at.y, 0});
}

void TouchAimStick::onDisable() {
    m_finger = -1;
    m_push = {};
}

} // namespace game
