/*
 * Turns a small table of named flags into a pose for a figure's parts. Game code writes the flags
 * by name; lateUpdate passes the frame time to animate, which reads them by fixed slot, advances
 * the eased weights and clocks, and computes offsets and angles for the current style. Those go
 * through pose, which applies them on top of the rest pose that bind recorded. Binding therefore
 * has to come before posing, and start and animate both see to it when nobody has called bind.
 */
#include "game/presentation/Animator.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

#include <cmath>

namespace game {

using namespace platform;

namespace {
// The names must stand in the order of Part: bind looks up entry i and stores the result as part
// i, so a swapped pair would animate the wrong limb.
constexpr std::array<const char*, static_cast<std::size_t>(Animator::Part::count)> kPartNames = {
    "head", "torso", "armFront", "armBack", "legFront", "legBack", "tail", "wingFront", "wingBack"};

// Moves current toward target by a share of the gap. The share is capped at 1 so a long frame
// lands on the target instead of passing it: rate 14 with dt 0.1 gives 1.4, taken as 1.
float approach(float current, float target, float rate, float dt) {
    return current + (target - current) * std::min(1.0f, rate * dt);
}
} // namespace

// The result points into the fixed array, whose entries are never removed or moved here, so it
// stays valid as long as the animator does.
Animator::Parameter* Animator::findParameter(std::string_view name) {
    for (int i = 0; i < m_parameterCount; ++i)
        if (m_parameters[static_cast<std::size_t>(i)].name == name)
            return &m_parameters[static_cast<std::size_t>(i)];
    return nullptr;
}

const Animator::Parameter* Animator::findParameter(std::string_view name) const {
    // The cast lets both overloads share one search, which changes nothing; the result becomes
    // const again on return.
    return const_cast<Animator*>(this)->findParameter(name);
}

// Finds or creates. An existing entry keeps the kind it was created with, whatever trigger says,
// and a new name in a full table yields null, which makes setBool and setTrigger do nothing.
Animator::Parameter* Animator::addParameter(std::string_view name, bool trigger) {
    if (Parameter* p = findParameter(name))
        return p;
    if (m_parameterCount >= kMaxParameters)
        return nullptr;
    Parameter& p = m_parameters[static_cast<std::size_t>(m_parameterCount++)];
    p.name.assign(name);
    p.trigger = trigger;
    p.value = false;
    return &p;
}

void Animator::setBool(std::string_view name, bool value) {
    if (Parameter* p = addParameter(name, false))
        p->value = value;
}

// An unknown name and a trigger both read as false.
bool Animator::getBool(std::string_view name) const {
    const Parameter* p = findParameter(name);
    return p && !p->trigger && p->value;
}

void Animator::setTrigger(std::string_view name) {
    if (Parameter* p = addParameter(name, true))
        p->value = true;
}

// Unlike setTrigger this does not register an unknown name, so it uses up no slot.
void Animator::resetTrigger(std::string_view name) {
    if (Parameter* p = findParameter(name))
        p->value = false;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const Parameter* p = findParameter(name);
    return p && p->trigger && p->value;
}

// The order must match Slot, because animate indexes the table directly; a new parameter read by
// slot needs its place in both lists.
Animator::Animator() {
    addParameter("IsRunning", false);
    addParameter("IsWalking", false);
    addParameter("IsJumping", false);
    addParameter("Shoot", true);
    addParameter("Attack", true);
}

// Reading clears the flag, so one setTrigger starts one animation, and several calls before the
// same step count as one.
bool Animator::consumeTrigger(Slot slot) {
    Parameter& p = m_parameters[slot];
    if (!p.value)
        return false;
    p.value = false;
    return true;
}

void Animator::bind(SceneObject& figure) {
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        SceneObject* o = figure.find(kPartNames[i]);
        m_parts[i] = o;
        // The rest pose is whatever the part shows now, so bind while the figure stands neutral;
        // binding in mid-swing would make that swing the new centre. A part not found keeps its
        // old rest entry, which pose never reaches.
        if (o)
            m_rest[i] = {o->transform().localPosition(), o->transform().localRotation(),
                         o->transform().localScale()};
    }
    m_bound = true;
}

void Animator::start() {
    // A figure bound explicitly before start keeps that binding.
    if (!m_bound)
        bind(object());
}

void Animator::onDisable() {
    // Left as they were: a limp figure falls from the pose it had.
}

// Writes the part's transform afresh from its rest pose, so offsets never add up from frame to
// frame. Parts that the current style does not pose keep the transform they have.
void Animator::pose(Part p, float degrees, Vec3 offset, Vec3 scale) {
    const auto i = static_cast<std::size_t>(p);
    SceneObject* o = m_parts[i].get();
    if (!o)
        return;
    const Rest& r = m_rest[i];
    Transform& t = o->transform();
    t.setLocalPosition(r.position + offset);
    if (o != gunArm.get())
        t.setLocalRotation(r.rotation * Quat::euler(0, 0, degrees));
    t.setLocalScale(Vec3::scale(r.scale, scale));
}

void Animator::lateUpdate() {
    animate(Time::deltaTime);
}

void Animator::animate(float dt) {
    if (!m_bound)
        bind(object());
    // Returning before the triggers are consumed keeps a shot or attack requested at zero dt
    // pending until time moves again.
    if (dt <= 0.0f)
        return;
    const bool running = m_parameters[kIsRunning].value;
    const bool moving = running || m_parameters[kIsWalking].value;
    const bool jumping = m_parameters[kIsJumping].value;
    // The clocks go back to zero before dt is added, so the first frame of a shot or attack is
    // already dt into its motion.
    if (consumeTrigger(kShoot))
        m_sinceShot = 0.0f;
    if (consumeTrigger(kAttack))
        m_sinceAttack = 0.0f;
    m_sinceShot += dt;
    m_sinceAttack += dt;
    m_time += dt;

    // A jump eases the stride out even while a walking flag is set, leaving the tuck to shape the
    // limbs.
    m_stride = approach(m_stride, moving && !jumping ? 1.0f : 0.0f, 10.0f, dt);
    m_jump = approach(m_jump, jumping ? 1.0f : 0.0f, 14.0f, dt);
    const float cadence = running ? runRate : walkRate;
    // The phase advances by cadence full turns per second: 1.4 at dt 0.02 adds about 0.176 rad.
    // Wrapping at a full turn keeps it small without a visible jump. When movement stops the phase
    // freezes and the falling stride brings the limbs to rest.
    if (moving)
        m_phase = std::fmod(m_phase + dt * cadence * 2.0f * kPi, 2.0f * kPi);

    const float swing = std::sin(m_phase) * m_stride;
    // The absolute sine peaks twice per turn, so the body rises once for each leg's swing.
    const float lift = std::fabs(std::sin(m_phase)) * m_stride;
    const float breathe = std::sin(m_time * 2.4f) * breath * (1.0f - m_stride);

    // Attack: a lunge forward (towards -x, the way an unturned figure faces), back over its time.
    const float a = m_sinceAttack < attackTime ? std::sin(m_sinceAttack / attackTime * kPi) : 0.0f;
    // Shot: a sharp kick that eases back.
    const float k = m_sinceShot < recoilTime ? 1.0f - m_sinceShot / recoilTime : 0.0f;

    switch (style) {
    case Style::walker: {
        const float torsoY = bob * lift + breathe;
        pose(Part::torso, 6.0f * a + 2.0f * swing * 0.5f, {-0.06f * a, torsoY, 0});
        pose(Part::head, 3.0f * swing + 8.0f * a - 4.0f * m_jump, {-0.04f * a, torsoY * 1.1f, 0});
        pose(Part::legFront, legSwing * swing + 30.0f * m_jump, {0, 0.05f * m_jump, 0});
        pose(Part::legBack, -legSwing * swing - 20.0f * m_jump, {0, 0.05f * m_jump, 0});
        pose(Part::armBack, armSwing * swing - 30.0f * m_jump, {0, torsoY, 0});
        // The kick runs along the gun arm's own x axis, so it follows the aim. A quarter of the
        // way through the recoil k is 0.75, which at distance 0.12 gives an offset of 0.09.
        const Vec3 kick =
            gunArm ? gunArm->transform().localRotation().rotate({recoilDistance * k, 0, 0}) : Vec3{};
        pose(Part::armFront, -armSwing * swing - 35.0f * m_jump - 95.0f * a, Vec3{0, torsoY, 0} + kick);
        pose(Part::tail, 10.0f * std::sin(m_time * 3.0f) + 12.0f * swing, {});
        break;
    }
    case Style::hopper: {
        const float hop = std::fabs(std::sin(m_phase)) * m_stride;
        // On the ground at full stride squash is 0.88 and the width 1/0.88, about 1.14, which
        // keeps the drawn area constant. Stride and hop stay within 0 to 1, so squash never falls
        // below 0.86 and the division holds.
        const float squash = 1.0f - 0.12f * (1.0f - hop) * m_stride + std::sin(m_time * 2.4f) * 0.02f;
        pose(Part::torso, 8.0f * a, {-0.08f * a, hop * bob * 3.0f, 0}, {1.0f / squash, squash, 1});
        pose(Part::head, 4.0f * swing + 10.0f * a, {0, hop * bob * 3.0f, 0});
        pose(Part::armFront, -armSwing * swing - 80.0f * a, {0, hop * bob * 3.0f, 0});
        pose(Part::armBack, armSwing * swing, {0, hop * bob * 3.0f, 0});
        break;
    }
    case Style::flyer: {
        // Flapping and hovering run on m_time rather than the walking phase, so they go on while
        // the figure stands still.
        const float flap = std::sin(m_time * 12.0f);
        const float hover = std::sin(m_time * 3.0f) * bob;
        pose(Part::torso, 10.0f * a + 4.0f * m_stride, {-0.1f * a, hover, 0});
        pose(Part::head, 6.0f * a, {0, hover, 0});
        pose(Part::wingFront, 35.0f * flap, {0, hover, 0});
        pose(Part::wingBack, -35.0f * flap, {0, hover, 0});
        pose(Part::legFront, 10.0f * flap, {0, hover, 0});
        pose(Part::legBack, -10.0f * flap, {0, hover, 0});
        pose(Part::tail, 15.0f * std::sin(m_time * 4.0f), {0, hover, 0});
        break;
    }
    case Style::floater: {
        const float sway = std::sin(m_time * 1.8f);
        const float hover = std::sin(m_time * 2.2f) * bob * 1.5f;
        pose(Part::torso, 5.0f * sway + 12.0f * a, {-0.1f * a, hover, 0});
        pose(Part::head, 3.0f * sway + 8.0f * a, {0, hover, 0});
        pose(Part::armFront, 15.0f * sway - 90.0f * a, {0, hover, 0});
        pose(Part::armBack, -15.0f * sway, {0, hover, 0});
        pose(Part::tail, 20.0f * std::sin(m_time * 2.5f), {0, hover, 0});
        break;
    }
    }
}

} // namespace game
