/*
 * Wires a button to a web address. A click tries the address, records a rating if this is a rate
 * button and the address opened, and closes the popup in either case.
 */
#include "game/rewards/OpenUrlOnClick.h"

#include "game/flow/PopupWindow.h"
#include "game/flow/SceneController.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Web.h"
#include "platform/ui/UiButton.h"

namespace game {

void OpenUrlOnClick::start() {
    // A button assigned beforehand wins over the one on this object.
    if (!button)
        button = getBehaviour<platform::UiButton>();
    if (!button) {
        platform::log::warn("\"{}\": a link without a button does nothing", object().name);
        return;
    }
    platform::Ref<OpenUrlOnClick> self(this);
    button->addListener([self] {
        if (self)
            self->click();
    });
}

void OpenUrlOnClick::click() {
    const bool opened = platform::web::openUrl(url);
    // A rating that never reached the store is no rating: offer it again next time.
    if (isRate && opened) {
        platform::Settings::setInt("Rate", 1);
        // The rating is already stored even when no scene controller exists; where one does, its
        // own value is brought into line with the setting.
        if (SceneController* loader = SceneController::s.get())
            loader->rate = 1;
    }
    if (PopupWindow* popup = PopupWindow::s.get())
        popup->close();
}

} // namespace game
