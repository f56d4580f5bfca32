/*
 * Keeps coroutines and delayed calls in two vectors and, once their wait is over, resumes or calls
 * them in the order they were added. An awaiter writes its wait kind and suspension frame into the
 * promise, and isDue reads them back when resumeDue walks the list. Stopping an entry only marks
 * it, by a null handle or a cancelled flag; the sweep at the end of resumeDue or runDueInvokes
 * erases it, so a stop does not shift the entries a loop is walking. Each owner carries counts of
 * its live entries, and these must match the vectors because queries and cancels return early on
 * zero.
 */
#include "platform/engine/Scheduler.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTrace.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace platform {

namespace {
// Game time is summed from float frame times; a wait of 3 s must end in frame 180 at 1/60 s
// even when the sum lands a hair below 3.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

namespace detail {
// isDue holds a routine back until frameCount has passed this stamp, so a routine that waits in a
// loop takes one step per frame.
void markRoutineSuspended(Routine::promise_type& p) {
    p.suspendedFrame = Time::frameCount;
}
} // namespace detail

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.waitKind = RoutineWait::seconds;
    // An absolute game time, so nothing has to be counted down. Zero or negative seconds are
    // already due and end on the next frame.
    p.wakeAt = Time::timeExact + static_cast<double>(seconds);
    detail::markRoutineSuspended(p);
}

void WaitNextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.waitKind = RoutineWait::nextFrame;
    detail::markRoutineSuspended(p);
}

Scheduler::Scheduler() {
    m_routines.reserve(256);
    m_invokes.reserve(256);
}

Scheduler::~Scheduler() {
    clear();
}

// Entries already ended are skipped, or their owner's count would drop twice. The owners of live
// entries must still exist, as the counts are reached through them.
void Scheduler::clear() {
    for (auto& e : m_routines)
        if (e.handle)
            finish(e);
    m_routines.clear();
    for (auto& e : m_invokes)
        if (!e.cancelled)
            cancel(e);
    m_invokes.clear();
}

// --- routines -------------------------------------------------------------------------------

RoutineId Scheduler::start(Behaviour& owner, Routine routine, std::string_view name) {
    Routine::Handle h = routine.release();
    // Ids begin at 1, so 0 can stand for "nothing was started".
    if (!h)
        return 0;
    const RoutineId id = m_nextId++;
    // Registered before it first runs, so that it can stop itself by name from its first step.
    const std::size_t index = m_routines.size();
    RoutineEntry& added = m_routines.emplace_back();
    added.handle = h;
    added.owner = &owner;
    added.id = id;
    added.name.assign(name);
    ++owner.m_routineCount;
    // Run up to the first suspension now, as a caller expects of "start".
    const Routine::Handle outer = m_running;
    m_running = h;
    h.resume();
    m_running = outer;
    RoutineEntry& e = m_routines[index]; // nested starts may have grown the vector
    if (e.handle && (e.cancelled || e.handle.done()))
        finish(e);
    return id;
}

// Needs a live handle. The null handle marks the entry as dead, while its id, name and owner stay
// readable until the sweep.
void Scheduler::finish(RoutineEntry& e) {
    e.handle.destroy();
    e.handle = {};
    --e.owner->m_routineCount;
    m_routinesDirty = true;
}

void Scheduler::cancel(RoutineEntry& e) {
    if (!e.handle)
        return;
    // A routine that stops itself is destroyed once it suspends, never while it runs.
    if (e.handle == m_running) {
        e.cancelled = true;
        return;
    }
    finish(e);
}

void Scheduler::stop(RoutineId id) {
    for (auto& e : m_routines)
        if (e.id == id)
            cancel(e);
}

void Scheduler::stop(const Behaviour& owner, std::string_view name) {
    // The count drops only in finish, so zero means no entry of this owner holds a live handle and
    // the scan can be skipped.
    if (owner.m_routineCount == 0)
        return;
    for (auto& e : m_routines)
        if (e.owner == &owner && e.name == name)
            cancel(e);
}

void Scheduler::stopAll(const Behaviour& owner) {
    if (owner.m_routineCount == 0)
        return;
    for (auto& e : m_routines)
        if (e.owner == &owner)
            cancel(e);
}

bool Scheduler::isRunning(const Behaviour& owner, std::string_view name) const {
    if (owner.m_routineCount == 0)
        return false;
    return std::any_of(m_routines.begin(), m_routines.end(), [&](const RoutineEntry& e) {
        // Ended entries keep their name and owner until the sweep, so the handle and flag must be
        // tested too.
        return e.handle && !e.cancelled && e.owner == &owner && e.name == name;
    });
}

bool Scheduler::isRunning(RoutineId id) const {
    return std::any_of(m_routines.begin(), m_routines.end(),
                       [&](const RoutineEntry& e) { return e.handle && !e.cancelled && e.id == id; });
}

std::size_t Scheduler::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_routines.begin(), m_routines.end(),
                      [](const RoutineEntry& e) { return e.handle && !e.cancelled; }));
}

bool Scheduler::isDue(const Routine::promise_type& p) const {
    // Suspended in frame 10 means frame 11 at the earliest, whatever the wait kind. This also
    // keeps routines started during resumeDue from running a second time in the same pass.
    if (p.suspendedFrame >= Time::frameCount)
        return false;
    switch (p.waitKind) {
    case RoutineWait::seconds:
        // With wakeAt at 3, a clock reading 2.999995 passes, since adding 0.00001 takes it over 3.
        return Time::timeExact + kTimeEpsilon >= p.wakeAt;
    case RoutineWait::until:
        return p.untilFn(p.untilState);
    case RoutineWait::nextFrame:
    case RoutineWait::none:
        return true;
    }
    return true;
}

void Scheduler::resumeDue() {
    // Index loop: a resumed routine may start others (appended, and not due this frame).
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        Routine::Handle h = m_routines[i].handle;
        if (!h || m_routines[i].cancelled || !isDue(h.promise()))
            continue;
        m_running = h;
        FrameTrace::note(FrameEvent::routineResume);
        h.resume();
        m_running = {};
        // Looked up afresh by index, because the resumed routine may have grown the vector and
        // moved its entries.
        RoutineEntry& e = m_routines[i];
        if (e.handle && (e.cancelled || e.handle.done()))
            finish(e);
    }
    if (m_routinesDirty) {
        std::erase_if(m_routines, [](const RoutineEntry& e) { return !e.handle; });
        m_routinesDirty = false;
    }
}

// --- delayed calls --------------------------------------------------------------------------

void Scheduler::invoke(Behaviour& owner, Thunk thunk, const void* fn, std::size_t fnSize, float delay,
                       float repeat) {
    InvokeEntry& e = m_invokes.emplace_back();
    e.owner = &owner;
    e.thunk = thunk;
    // fnSize must not exceed kFnStorage. The stored size lets sameFn compare just the bytes that
    // were given.
    std::memcpy(e.fn, fn, fnSize);
    e.fnSize = fnSize;
    e.due = Time::timeExact + static_cast<double>(std::max(delay, 0.0f));
    e.repeat = static_cast<double>(std::max(repeat, 0.0f));
    // Even a delay of 0 waits for a later frame, because runDueInvokes skips entries stamped with
    // the current one.
    e.frame = Time::frameCount;
    ++owner.m_invokeCount;
}

void Scheduler::cancel(InvokeEntry& e) {
    if (e.cancelled)
        return;
    // The count falls at once and only once per entry, while the entry itself stays in place until
    // runDueInvokes sweeps it.
    e.cancelled = true;
    --e.owner->m_invokeCount;
    m_invokesDirty = true;
}

void Scheduler::cancelInvokes(const Behaviour& owner) {
    if (owner.m_invokeCount == 0)
        return;
    for (auto& e : m_invokes)
        if (e.owner == &owner)
            cancel(e);
}

void Scheduler::cancelInvoke(const Behaviour& owner, const void* fn, std::size_t fnSize) {
    if (owner.m_invokeCount == 0)
        return;
    for (auto& e : m_invokes)
        if (e.owner == &owner && e.sameFn(fn, fnSize))
            cancel(e);
}

bool Scheduler::isInvoking(const Behaviour& owner) const {
    return owner.m_invokeCount > 0;
}

bool Scheduler::isInvoking(const Behaviour& owner, const void* fn, std::size_t fnSize) const {
    if (owner.m_invokeCount == 0)
        return false;
    return std::any_of(m_invokes.begin(), m_invokes.end(), [&](const InvokeEntry& e) {
        return !e.cancelled && e.owner == &owner && e.sameFn(fn, fnSize);
    });
}

std::size_t Scheduler::invokeCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_invokes.begin(), m_invokes.end(), [](const InvokeEntry& e) { return !e.cancelled; }));
}

void Scheduler::runDueInvokes() {
    const std::size_t count = m_invokes.size(); // calls scheduled from a call wait for a later frame
    for (std::size_t i = 0; i < count; ++i) {
        InvokeEntry& e = m_invokes[i];
        if (e.cancelled || e.frame >= Time::frameCount || Time::timeExact + kTimeEpsilon < e.due)
            continue;
        FrameTrace::note(FrameEvent::delayedCall);
        Behaviour* owner = e.owner;
        const Thunk thunk = e.thunk;
        alignas(16) unsigned char fn[kFnStorage];
        // Copied to the stack because the call may schedule another one, and growing the vector
        // would move the stored bytes while the thunk reads them.
        std::memcpy(fn, e.fn, kFnStorage);
        if (e.repeat > 0.0) {
            // Steps from the planned time, not from now, so lateness does not add up: due 1.0 with
            // repeat 0.5 gives 1.5, then 2.0. After a long frame the missed calls are made up one
            // per frame.
            e.due += e.repeat;
            e.frame = Time::frameCount;
        } else {
            // Ended before the call, so isInvoking no longer counts a one-shot inside its own
            // function, and scheduling it again there adds a fresh entry.
            cancel(e);
        }
        thunk(owner, fn); // may add or cancel entries: `e` is not used after this
    }
    if (m_invokesDirty) {
        std::erase_if(m_invokes, [](const InvokeEntry& e) { return e.cancelled; });
        m_invokesDirty = false;
    }
}

} // namespace platform
