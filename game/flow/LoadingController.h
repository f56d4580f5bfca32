// The cover a scene starts behind: child 0 of its object carries a PanelFadeIn and a PanelFadeOut. When the
// scene starts, the objects of objToLoad are switched on for a frame and off again (so they make
// what they make on their first start), then the cover fades away; fadeIn brings it back before
// a level loads.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <vector>

namespace platform {
class SceneObject;
}

namespace game {

class LoadingController : public platform::Behaviour {
  public:
    static inline platform::Ref<LoadingController> s;

    std::vector<platform::SceneObject*> objToLoad;

    void start() override;
    /// Shows the cover again and fades it in over whatever is on screen.
    void fadeIn();
    platform::Routine load();

    bool isLoading() const { return m_loading; }

  private:
    platform::SceneObject* cover() const;
    bool m_loading = false;
};

} // namespace game
