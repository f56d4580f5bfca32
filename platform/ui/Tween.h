// Position and scale tweens of UI elements (and any object): move an object's local position
// from where it is (or a given start) to a target over a time with an ease. At the end the
// target is set exactly. A new tween of the same kind on the same object replaces the old one;
// a destroyed object's tween ends quietly.
//
// Tweens run on unscaled time by default, so menus animate while the game is paused; the UI
// system advances them at the start of each frame. Up to kMaxTweens run at once, without
// allocating.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Ref.h"

#include <array>

namespace platform {

class SceneObject;

enum class Ease { linear, inQuad, outQuad, inOutQuad, outCubic, outBack };

float applyEase(Ease ease, float t);

class Tween {
  public:
    static constexpr int kMaxTweens = 256;
    enum class Property { localPosition, localScale };

    /// Moves `object`'s local position to `to` over `seconds`.
    static void moveLocal(SceneObject& object, Vec3 to, float seconds, Ease ease = Ease::outQuad,
                          bool unscaledTime = true);
    static void moveLocal(SceneObject& object, Vec3 from, Vec3 to, float seconds, Ease ease = Ease::outQuad,
                          bool unscaledTime = true);
    static void scaleLocal(SceneObject& object, Vec3 to, float seconds, Ease ease = Ease::outQuad,
                           bool unscaledTime = true);
    static void cancel(SceneObject& object);
    static bool isTweening(const SceneObject& object);
    static int activeCount();

    /// Advances every tween: `unscaled` seconds of real time, `scaled` of game time.
    static void advance(float unscaled, float scaled);
    static void clear();

  private:
    struct Entry {
        Ref<SceneObject> object;
        Property property = Property::localPosition;
        Vec3 from, to;
        float duration = 0.0f;
        float elapsed = 0.0f;
        Ease ease = Ease::linear;
        bool unscaled = true;
        bool live = false;
    };
    static void start(SceneObject& object, Property property, Vec3 from, Vec3 to, float seconds, Ease ease,
                      bool unscaled);
    static void apply(Entry& e, float t);

    static std::array<Entry, kMaxTweens> s_entries;
    inline static int s_count = 0;
};

// Defined after the class: the table needs Entry's default member initializers complete.
inline std::array<Tween::Entry, Tween::kMaxTweens> Tween::s_entries{};

} // namespace platform
