/*
 * Runs tweens from one static table whose first s_count entries are in use. Starting one claims or
 * reuses an entry and writes its first value at once; advance then adds time to each entry, writes
 * the eased value and packs the survivors to the front. Cancelling just clears the live flag, so
 * the entry keeps its slot until the next advance.
 */
#include "platform/ui/Tween.h"

#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"

namespace platform {

float applyEase(Ease ease, float t) {
    t = clamp01(t);
    switch (ease) {
    case Ease::linear:
        return t;
    case Ease::inQuad:
        return t * t;
    case Ease::outQuad:
        return t * (2.0f - t);
    case Ease::inOutQuad:
        // The two halves meet at t = 0.5, where both formulas give 0.5.
        return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::outCubic: {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::outBack: {
        constexpr float c1 = 1.70158f;
        constexpr float c3 = c1 + 1.0f;
        const float u = t - 1.0f;
        // Overshoots before settling: at t = 0.5, u is -0.5 and the result is 1 - 0.338 + 0.425,
        // about 1.088.
        return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    }
    return t;
}

void Tween::start(SceneObject& object, Property property, Vec3 from, Vec3 to, float seconds, Ease ease,
                  bool unscaled) {
    Entry* slot = nullptr;
    for (int i = 0; i < s_count; ++i) {
        Entry& e = s_entries[static_cast<std::size_t>(i)];
        // The property must match too, so one object can move and scale at once. Cancelled entries
        // are passed over.
        if (e.live && e.property == property && e.object.get() == &object)
            slot = &e;
    }
    if (!slot) {
        // Cancelled entries not yet packed away count towards the limit as well.
        if (s_count >= kMaxTweens) {
            log::warn("too many tweens at once; \"{}\" jumps to its end", object.name);
            if (property == Property::localPosition)
                object.transform().setLocalPosition(to);
            else
                object.transform().setLocalScale(to);
            return;
        }
        slot = &s_entries[static_cast<std::size_t>(s_count++)];
    }
    *slot = {Ref<SceneObject>(&object), property, from, to, seconds, 0.0f, ease, unscaled, true};
    // The start value shows before the next advance. A duration of zero or less writes the target
    // instead and the entry dies here, so advance does not divide by zero.
    apply(*slot, seconds > 0.0f ? 0.0f : 1.0f);
    if (seconds <= 0.0f)
        slot->live = false;
}

void Tween::moveLocal(SceneObject& object, Vec3 to, float seconds, Ease ease, bool unscaledTime) {
    start(object, Property::localPosition, object.transform().localPosition(), to, seconds, ease,
          unscaledTime);
}

void Tween::moveLocal(SceneObject& object, Vec3 from, Vec3 to, float seconds, Ease ease, bool unscaledTime) {
    start(object, Property::localPosition, from, to, seconds, ease, unscaledTime);
}

void Tween::scaleLocal(SceneObject& object, Vec3 to, float seconds, Ease ease, bool unscaledTime) {
    start(object, Property::localScale, object.transform().localScale(), to, seconds, ease, unscaledTime);
}

// Leaves the object wherever its tweens last put it, for both properties.
void Tween::cancel(SceneObject& object) {
    for (int i = 0; i < s_count; ++i) {
        Entry& e = s_entries[static_cast<std::size_t>(i)];
        if (e.object.get() == &object)
            e.live = false;
    }
}

bool Tween::isTweening(const SceneObject& object) {
    for (int i = 0; i < s_count; ++i) {
        const Entry& e = s_entries[static_cast<std::size_t>(i)];
        if (e.live && e.object.get() == &object)
            return true;
    }
    return false;
}

int Tween::activeCount() {
    int n = 0;
    for (int i = 0; i < s_count; ++i)
        n += s_entries[static_cast<std::size_t>(i)].live ? 1 : 0;
    return n;
}

void Tween::apply(Entry& e, float t) {
    SceneObject* o = e.object.get();
    if (!o)
        return;
    // At the end the target exactly, not an eased value a rounding away from it.
    const Vec3 v = t >= 1.0f ? e.to : Vec3::lerp(e.from, e.to, applyEase(e.ease, t));
    if (e.property == Property::localPosition) {
        o->transform().setLocalPosition(v);
    } else {
        o->transform().setLocalScale(v);
    }
}

void Tween::advance(float unscaled, float scaled) {
    int kept = 0;
    for (int i = 0; i < s_count; ++i) {
        // Works on a copy and writes it back at kept, which is at most i, so entries still to be
        // visited are not overwritten.
        Entry e = s_entries[static_cast<std::size_t>(i)];
        if (!e.live || !e.object)
            continue;
        e.elapsed += e.unscaled ? unscaled : scaled;
        const float t = e.elapsed / e.duration;
        apply(e, t);
        // The last step has already been applied: 0.25 s into a 0.2 s tween gives t = 1.25, which
        // writes the target, and the entry is dropped.
        if (t >= 1.0f)
            continue;
        s_entries[static_cast<std::size_t>(kept++)] = e;
    }
    s_count = kept;
}

void Tween::clear() {
    for (auto& e : s_entries)
        e = Entry{};
    s_count = 0;
}

} // namespace platform
