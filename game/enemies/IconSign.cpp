#include "game/enemies/IconSign.h"

#include "game/enemies/HorizontalView.h"
#include "platform/engine/SceneObject.h"

namespace game {

void IconSign::lateUpdate() {
    platform::SceneObject* followed = objPos.get();
    if (!followed || !followed->activeInHierarchy()) {
        object().setActive(false);
        return;
    }
    const auto view = horizontalView();
    if (!view)
        return;
    const platform::Vec3 p = followed->transform().position();
    // Back in view: the sign goes back to its pool, placed once more on the way out.
    if (view->contains(p.x))
        object().setActive(false);
    float x = p.x;
    if (p.x < view->left) {
        transform().setLocalScale({1, 1, 1});
        x = view->left;
    }
    if (p.x > view->right) {
        transform().setLocalScale({-1, 1, 1});
        x = view->right;
    }
    transform().setPosition({x, p.y, p.z});
}

} // namespace game
