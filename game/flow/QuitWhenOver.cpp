/*
 * Polls the level's outcome in each update, sets a deadline when it first finds the level over,
 * and requests the quit once that time is reached.
 */
#include "game/flow/QuitWhenOver.h"

#include "game/flow/GameController.h"
#include "platform/core/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace game {

void QuitWhenOver::update() {
    const GameController* gc = GameController::s.get();
    if (!gc || !gc->isOver())
        return;
    const float now = platform::Time::time;
    // Negative means no deadline yet; an outcome seen at 10.0 quits from 12.0 by default.
    if (m_quitAt < 0.0f) {
        m_quitAt = now + afterSeconds;
        return;
    }
    if (now < m_quitAt || platform::Runtime::quitRequested())
        return;
    platform::log::info("the level is over: the unattended run ends");
    platform::Runtime::requestQuit();
}

} // namespace game
