// Procedural animation of a figure built from parts. Game code sets boolean parameters and
// triggers by name ("IsRunning", "IsWalking", "IsJumping", the triggers "Shoot" and "Attack");
// every late step the animator swings and bobs the figure's parts around the pose they had when
// it started: walk and run cycles of legs and arms, a torso bob, idle breathing, a tucked jump,
// the recoil of the gun arm and an attack lunge.
//
// Parts are found below the animator's object by name when it starts: "head", "torso",
// "armFront", "armBack", "legFront", "legBack" and, for some monsters, "tail", "wingFront",
// "wingBack". Missing parts are skipped. The gun arm (gunArm) is never rotated, since the
// player's aim owns its rotation; it only recoils.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <array>
#include <string>
#include <string_view>

namespace platform {
class SceneObject;
} // namespace platform

namespace game {

class Animator : public platform::Behaviour {
  public:
    enum class Style {
        walker, // legs and arms
        hopper, // no legs: the body squashes and hops (slimes, pumpkins)
        flyer,  // wings flap, the body hovers
        floater // spectres: a slow sway
    };
    enum class Part { head, torso, armFront, armBack, legFront, legBack, tail, wingFront, wingBack, count };

    static constexpr int kMaxParameters = 16;

    Style style = Style::walker;
    /// Steps per second of the walk and of the run.
    float walkRate = 1.4f;
    float runRate = 2.2f;
    /// Swing of legs and arms at a full stride, degrees.
    float legSwing = 28.0f;
    float armSwing = 22.0f;
    /// Vertical bob of the torso at a full stride, in local units.
    float bob = 0.08f;
    float breath = 0.025f;
    /// How far and how long the gun arm kicks back on "Shoot".
    float recoilDistance = 0.12f;
    float recoilTime = 0.12f;
    float attackTime = 0.4f;
    /// The part the player aims; only recoils. Left null, nothing is spared.
    platform::Ref<platform::SceneObject> gunArm;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    /// Sets a trigger; the animator consumes it in its next late step.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;

    /// Finds the parts below `figure` again and takes their current poses as the rest pose.
    void bind(platform::SceneObject& figure);
    platform::SceneObject* part(Part p) const { return m_parts[static_cast<std::size_t>(p)].get(); }
    /// Seconds since the last shot / attack animation began (large when none runs).
    float sinceShot() const { return m_sinceShot; }
    float sinceAttack() const { return m_sinceAttack; }
    /// Advances the animation by `dt` seconds (lateUpdate does this with the frame's game time).
    void animate(float dt);

    Animator();

    void start() override;
    void lateUpdate() override;
    void onDisable() override;

  private:
    // The parameters the animation reads every frame hold the first slots, made at construction,
    // so a frame reads them by slot and never by name.
    enum Slot { kIsRunning, kIsWalking, kIsJumping, kShoot, kAttack };

    struct Parameter {
        std::string name;
        bool value = false;
        bool trigger = false;
    };
    struct Rest {
        platform::Vec3 position;
        platform::Quat rotation;
        platform::Vec3 scale{1, 1, 1};
    };
    Parameter* findParameter(std::string_view name);
    const Parameter* findParameter(std::string_view name) const;
    Parameter* addParameter(std::string_view name, bool trigger);
    bool consumeTrigger(Slot slot);
    void pose(Part p, float degrees, platform::Vec3 offset, platform::Vec3 scale = {1, 1, 1});
    void restore();

    std::array<Parameter, kMaxParameters> m_parameters{};
    int m_parameterCount = 0;
    std::array<platform::Ref<platform::SceneObject>, static_cast<std::size_t>(Part::count)> m_parts{};
    std::array<Rest, static_cast<std::size_t>(Part::count)> m_rest{};
    bool m_bound = false;
    float m_phase = 0.0f;
    float m_stride = 0.0f; // 0 standing .. 1 full stride, eased
    float m_time = 0.0f;
    float m_jump = 0.0f; // 0 .. 1 eased
    float m_sinceShot = 100.0f;
    float m_sinceAttack = 100.0f;
};

} // namespace game
