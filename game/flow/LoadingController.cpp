/*
 * Keeps the cover up while a scene's objects get their first activation, then hands it to its
 * fade-out. load runs as a routine across frames, and fadeIn later works on the same cover object
 * to bring it back.
 */
#include "game/flow/LoadingController.h"

#include "game/presentation/PanelFades.h"
#include "platform/engine/SceneObject.h"

namespace game {

platform::SceneObject* LoadingController::cover() const {
    return object().child(0);
}

void LoadingController::start() {
    s = this;
    startRoutine(load());
    if (platform::SceneObject* c = cover())
        c->setActive(true);
}

platform::Routine LoadingController::load() {
    m_loading = true;
    if (platform::SceneObject* c = cover())
        c->setActive(true);
    for (platform::SceneObject* o : objToLoad)
        if (o)
            o->setActive(true);
    co_await platform::wait(0.0f);
    for (platform::SceneObject* o : objToLoad)
        if (o)
            o->setActive(false);
    co_await platform::wait(0.0f);
    // Cleared before the fade begins, so isLoading can already be false while the cover is still
    // visible.
    m_loading = false;
    if (platform::SceneObject* c = cover())
        if (auto* out = c->getBehaviour<PanelFadeOut>())
            out->setEnabled(true);
    co_await platform::wait(0.0f);
}

void LoadingController::fadeIn() {
    platform::SceneObject* c = cover();
    if (!c)
        return;
    // The fade-out goes off first, or both fades could work on the same cover.
    if (auto* out = c->getBehaviour<PanelFadeOut>())
        out->setEnabled(false);
    c->setActive(true);
    if (auto* in = c->getBehaviour<PanelFadeIn>()) {
        // Re-enabling restarts the fade from clear.
        in->setEnabled(false);
        in->setEnabled(true);
    }
}

} // namespace game
