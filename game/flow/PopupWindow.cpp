#include "game/flow/PopupWindow.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/UiText.h"

namespace game {

void PopupWindow::show(std::string_view msg) {
    platform::SceneObject* backdrop = object().child(0);
    platform::SceneObject* window = object().child(1);
    if (backdrop)
        backdrop->setActive(true);
    if (!window)
        return;
    if (platform::SceneObject* line = window->child(1))
        if (auto* text = line->getBehaviour<platform::UiText>())
            text->setText(msg);
    window->setActive(true);
}

void PopupWindow::exitWindow() {
    if (platform::SceneObject* backdrop = object().child(0))
        backdrop->setActive(true);
    if (platform::SceneObject* window = object().child(2))
        window->setActive(true);
}

void PopupWindow::close() {
    for (const auto& c : object().children())
        c->setActive(false);
}

} // namespace game
