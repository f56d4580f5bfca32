// The chest itself: the player touching it (while it falls or rests) puts the level into
// `rewards` and opens the rewards-video window; once play resumes it stays open 2 s and fades out
// in 0.5 s. Child 0 of its object is the closed picture, child 1 the open one; its body is on
// the parent, which it switches off at the end.
#pragma once

#include "platform/core/LogOnce.h"
#include "platform/engine/Behaviour.h"

namespace platform {
class SpriteRenderer;
}

namespace game {

class RewardChest : public platform::Behaviour {
  public:
    static constexpr float kOpenSeconds = 2.0f;
    static constexpr float kFadePerSecond = 2.0f; // alpha 1 to 0 in 0.5 s

    /// Reset: the trigger on, closed picture shown, open one hidden at full alpha.
    void onEnable() override;
    void onTriggerEnter(const platform::Collision& other) override;

    /// Taken by the player and not yet gone.
    bool isOpen() const { return m_open; }

  private:
    platform::Routine disable();
    platform::SpriteRenderer* openPicture() const;
    /// The rewards window can show; logged once when it cannot.
    bool popupCanShow();
    void setTrigger(bool enabled);

    bool m_open = false;
    platform::LogOnce m_noPopup;
};

} // namespace game
