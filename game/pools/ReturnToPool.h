// Put by a slot pool on every clone it makes: brings the clone back to its pool when it goes
// inactive through a parent that is not the pool (an arrow stuck in a monster that dies).
//
// Left alone, such a clone stays switched on under that parent: it wakes again with the parent
// (a reused monster shows the old arrow), and when the pool hands it out it stays under the dead
// parent, out of sight, or wakes as it is moved, before its data. So it is switched off at once,
// and moved back under its pool the next time the pool takes it.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class SceneObject;
}

namespace game {

class ReturnToPool : public platform::Behaviour {
  public:
    /// The parent the pool gives its clones: the pool's object, or none (the top of the scene).
    platform::Ref<platform::SceneObject> home;
    bool homeIsSceneTop = false;
    /// Made ahead by its pool and not handed out yet.
    bool prebuilt = false;

    /// Moves a strayed clone back home; it stays switched off. Called by the pool as it takes it.
    void comeHome();

    void onDisable() override;

  private:
    platform::SceneObject* homeParent() const;

    // It went inactive through a parent that is not its home: switched off then, moved home
    // only when next taken (the parent's hierarchy was being walked).
    bool m_strayed = false;
};

} // namespace game
