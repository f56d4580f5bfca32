#include "game/flow/PlayUIController.h"

#include "game/flow/GameController.h"
#include "game/flow/RatingLetters.h"
#include "game/player/PlayerAbilitiesManager.h"
#include "game/profile/LevelManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace game {

namespace {
using State = GameController::State;

/// Room for a label, a number and its unit; the results are written in the frame the level is won.
using LineBuffer = std::array<char, 64>;

/// "<label><value><unit>", as label + std::to_string(value) + unit reads, in `out`.
std::string_view labelled(LineBuffer& out, std::string_view label, int value, std::string_view unit = {}) {
    char* end = out.data() + out.size();
    char* at = std::copy(label.begin(), label.end(), out.data());
    at = std::to_chars(at, end, value).ptr;
    const std::size_t room = static_cast<std::size_t>(end - at);
    at = std::copy_n(unit.begin(), std::min(room, unit.size()), at);
    return {out.data(), static_cast<std::size_t>(at - out.data())};
}

void setPanel(platform::SceneObject* panel, bool on) {
    if (panel)
        panel->setActive(on);
}

void setChildText(platform::SceneObject* panel, std::size_t index, std::string_view text) {
    if (!panel)
        return;
    if (platform::SceneObject* c = panel->child(index))
        if (auto* t = c->getBehaviour<platform::UiText>())
            t->setText(text);
}
} // namespace

bool PlayUIController::showing(const platform::SceneObject* panel) {
    return panel && panel->activeInHierarchy();
}

void PlayUIController::onEnable() {
    startUI = object().child(0);
    playUI = object().child(1);
    winUI = object().child(2);
    gameOverUI = object().child(3);
    pauseUI = object().child(4);
    for (platform::SceneObject* p : {gameOverUI, playUI, pauseUI, winUI, startUI})
        setPanel(p, false);
    setPanel(startUI, true);
    // The play panel's ability buttons ask the abilities store when play first shows them: have
    // it read its file now, at load, so that showing them reads nothing in play.
    if (PlayerAbilitiesManager* store = PlayerAbilitiesManager::pa.get())
        store->getAbilitiesData();
}

void PlayUIController::lateUpdate() {
    const GameController* gc = GameController::s.get();
    if (!gc)
        return;
    const State state = gc->state;
    if (state == State::start && !showing(startUI)) {
        setPanel(startUI, true);
        const int level = LevelManager::s ? LevelManager::s->selectedLevel : 1;
        setChildText(startUI, 1, "Level " + std::to_string(level));
    }
    if (state == State::play && !showing(playUI)) {
        // Back from a pause within its first second: its freeze must not land in play.
        cancelInvoke(&PlayUIController::paused);
        platform::Time::timeScale = 1.0f;
        if (showing(pauseUI))
            setPanel(pauseUI, false);
        setPanel(playUI, true);
    }
    if (state == State::pause && !showing(pauseUI)) {
        setPanel(playUI, false);
        setPanel(pauseUI, true);
        invoke(&PlayUIController::paused, kPauseFreezeDelay);
    }
    if (state == State::rewards && showing(playUI)) {
        platform::Time::timeScale = 0.0f;
        setPanel(playUI, false);
    }
    if (state == State::win && !showing(winUI))
        showWinUI();
    if (state == State::gameover && !showing(gameOverUI))
        setPanel(gameOverUI, true);
}

void PlayUIController::paused() {
    platform::Time::timeScale = 0.0f;
}

void PlayUIController::cancelPendingFreeze() {
    if (PlayUIController* c = s.get())
        c->cancelInvoke(&PlayUIController::paused);
}

void PlayUIController::showWinUI() {
    setPanel(winUI, true);
    const GameController* gc = GameController::s.get();
    if (!gc)
        return;
    LineBuffer line;
    setChildText(winUI, 2, labelled(line, "Headshot : ", gc->totalHeadshot));
    setChildText(winUI, 3, labelled(line, "Accuracy : ", gc->accuracy, " %"));
    setChildText(winUI, 4, labelled(line, "Coin Bonus : +", gc->bonusLevelCoin));
    setChildText(winUI, 6, ratingLetter(gc->score));
}

} // namespace game
