/*
 * Drives the level menu's forward button and two displays of the chosen level. click reads the
 * step from ButtonSelector and either advances it or starts the level's load. The lateUpdate
 * methods read the shared selector and LevelManager afresh on each call, so the label, level text
 * and marker follow changes made elsewhere without being notified.
 */
#include "game/flow/PlayOnClick.h"

#include "game/flow/ButtonSelector.h"
#include "game/flow/LoadingController.h"
#include "game/flow/SceneLoads.h"
#include "game/profile/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

#include <string>

namespace game {

namespace {
int selectedLevel() {
    // Falls back to level 1 when there is no LevelManager, so scene name, text and marker still
    // agree.
    return LevelManager::s ? LevelManager::s->selectedLevel : 1;
}
} // namespace

void PlayOnClick::start() {
    if (platform::SceneObject* c = object().child(0))
        text = c->getBehaviour<platform::UiText>();
    button = getBehaviour<platform::UiButton>();
    if (button)
        button->addListener([this] { click(); });
}

void PlayOnClick::lateUpdate() {
    const ButtonSelector* selector = ButtonSelector::s.get();
    if (text && selector)
        text->setText(selector->selected > 1 ? "Play" : "Next");
}

void PlayOnClick::click() {
    ButtonSelector* selector = ButtonSelector::s.get();
    if (!selector) {
        platform::log::warn("the Play button has no selector in this scene");
        return;
    }
    switch (selector->selected) {
    case 0:
        selector->move(1);
        break;
    case 1:
        selector->move(2);
        break;
    case 2: {
        const std::string scene = "Level-" + std::to_string(selectedLevel());
        // Checked before the cover is touched, so a refused press does not restart its fade.
        if (refuseSecondLoad(scene))
            break;
        if (LoadingController* cover = LoadingController::s.get())
            cover->fadeIn();
        loadSceneAsyncOnce(scene);
        break;
    }
    default:
        break;
    }
}

void GetSelectedLevel::start() {
    text = getBehaviour<platform::UiText>();
    lateUpdate();
}

void GetSelectedLevel::lateUpdate() {
    if (text)
        text->setText("Level " + std::to_string(selectedLevel()));
}

void MoveOnSelectedLevel::lateUpdate() {
    platform::SceneObject* parent = object().parent();
    // Level 1 is child 0 and level 5 is child 4. A level of 0 gives -1, which must return before
    // the cast to size_t turns it into a huge index.
    const int index = selectedLevel() - 1;
    if (!parent || index < 0)
        return;
    if (platform::SceneObject* box = parent->child(static_cast<std::size_t>(index)))
        transform().setPosition(box->transform().position());
}

} // namespace game
