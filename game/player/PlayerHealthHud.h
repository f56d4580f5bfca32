// The health read-out of a level: a bar that empties as the player is hurt, and the number.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class SceneObject;
class UiText;
} // namespace platform

namespace game {

class PlayerHealthHud : public platform::Behaviour {
  public:
    platform::Ref<platform::SceneObject> fill; // scaled in x from its left edge
    platform::Ref<platform::UiText> text;

    void lateUpdate() override;

  private:
    int m_full = 0;
    int m_shown = -1;
};

} // namespace game
