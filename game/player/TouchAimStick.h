// The aim stick of the touch controls' stick mode: a ring at the lower right with a knob. A finger
// that lands on it holds it until lifted, wherever it drags to; the push from the ring's centre
// is the aim's direction (past a small dead zone), and the player fires while it is held. The
// player's controller asks the stick which touches are its own (PlayerInputController).
//
// In direct mode the stick hides itself at its first start; the setting is read as a level loads.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/input/Input.h"

#include <optional>

namespace platform {
class SceneObject;
class UiElement;
} // namespace platform

namespace game {

class TouchAimStick : public platform::Behaviour {
  public:
    static inline platform::Ref<TouchAimStick> s;

    /// Reference pixels the knob travels from the centre.
    float radius = 60.0f;
    /// A push shorter than this (reference pixels) leaves the aim where it was.
    float deadZone = 14.0f;
    /// Drawn at the push, inside the ring.
    platform::Ref<platform::SceneObject> knob;

    /// Whether `touch` is the stick's: the finger holding it, or one that lands on it now
    /// (`hitObject` is what the UI found under it). A finger it takes moves the stick.
    bool takes(const platform::Touch& touch, const platform::SceneObject* hitObject);
    bool held() const { return m_finger >= 0; }
    /// The way the stick is pushed, as a unit vector, once past the dead zone.
    std::optional<platform::Vec2> direction() const;

    /// Hides the stick in direct mode; otherwise it is the level's stick.
    void start() override;
    /// Lets go of a lifted (or vanished) finger and places the knob.
    void lateUpdate() override;
    void onDisable() override;

  private:
    bool isMine(const platform::SceneObject* o) const;

    platform::UiElement* m_ring = nullptr;
    int m_finger = -1;
    platform::Vec2 m_push{};
};

} // namespace game
