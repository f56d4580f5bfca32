/*
 * Runs a behaviour's lifecycle hooks and passes its routines and delayed calls to the current
 * engine's scheduler. m_live pairs onEnable with onDisable, while m_awoken and m_started keep
 * awake and start to one run each. activate does not call start itself but queues it with the
 * engine, which calls runStart later.
 */
#include "platform/engine/Behaviour.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace platform {

Transform& Behaviour::transform() const {
    return m_object->transform();
}

Scheduler& Behaviour::scheduler() {
    return Engine::current().scheduler();
}

void Behaviour::setEnabled(bool value) {
    if (m_enabled == value)
        return;
    m_enabled = value;
    // On an inactive object only the flag changes; activate checks it later.
    if (!m_object || !m_object->activeInHierarchy())
        return;
    if (value) {
        activate();
    } else if (m_live) {
        m_live = false;
        onDisable();
    }
}

void Behaviour::activate() {
    if (!m_awoken) {
        // Set before the call, so an awake that leads back into activate does not run twice.
        m_awoken = true;
        awake();
    }
    // awake may have switched the object or this behaviour off again.
    if (!m_enabled || m_live || !m_object->activeInHierarchy())
        return;
    m_live = true;
    onEnable();
    // onEnable may have switched this off again, hence the second look at m_live.
    if (!m_started && !m_startQueued && m_live) {
        m_startQueued = true;
        Engine::current().queueStart(*this);
    }
}

void Behaviour::deactivate() {
    if (m_live) {
        m_live = false;
        onDisable();
    }
    // setEnabled(false) does not stop routines or delayed calls, so this must happen even when
    // m_live was already false.
    auto& s = scheduler();
    s.stopAll(*this);
    s.cancelInvokes(*this);
}

void Behaviour::runStart() {
    // Cleared first, so a behaviour switched off before its start can be queued again by a later
    // activate.
    m_startQueued = false;
    if (m_started || !m_live)
        return;
    m_started = true;
    start();
}

RoutineId Behaviour::startRoutine(Routine routine) {
    return startRoutine({}, std::move(routine));
}

RoutineId Behaviour::startRoutine(std::string_view name, Routine routine) {
    if (!m_object || !m_object->activeInHierarchy()) {
        log::warn("routine {} not started: object \"{}\" is inactive", name.empty() ? "(unnamed)" : name,
                  m_object ? m_object->name : std::string("?"));
        return 0;
    }
    return scheduler().start(*this, std::move(routine), name);
}

void Behaviour::stopRoutine(std::string_view name) {
    scheduler().stop(*this, name);
}
void Behaviour::stopRoutine(RoutineId id) {
    scheduler().stop(id);
}
void Behaviour::stopAllRoutines() {
    scheduler().stopAll(*this);
}
bool Behaviour::isRoutineRunning(std::string_view name) const {
    return scheduler().isRunning(*this, name);
}
void Behaviour::cancelInvokes() {
    scheduler().cancelInvokes(*this);
}
bool Behaviour::isInvoking() const {
    return scheduler().isInvoking(*this);
}

} // namespace platform
