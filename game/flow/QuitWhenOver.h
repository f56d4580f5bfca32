// Ends an unattended run (--autoplay from the command line) a little after its level is won or
// lost, so a scripted campaign needs no guess of how many frames a level takes.
#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

class QuitWhenOver : public platform::Behaviour {
  public:
    /// Set once from the command line: every level scene then gets one.
    static inline bool inEveryLevel = false;

    /// Game seconds from the outcome to the quit: the delayed saves (0.1 s) and the result
    /// panel's count-up are done by then.
    float afterSeconds = 2.0f;

    void update() override;

  private:
    float m_quitAt = -1.0f;
};

} // namespace game
