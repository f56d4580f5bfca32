// The popup service of a scene: a message window, an exit confirmation, a rate window and the
// rewards-video window, each shown over a common backdrop.
//
// Children of its object, by index: 0 the backdrop; 1 the message window (its child 1 carries
// the message text); 2 the exit confirmation; 3 the rate window; 4 the rewards-video window.
// Opening one window never closes another; close() closes them all.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <string_view>

namespace game {

class PopupWindow : public platform::Behaviour {
  public:
    /// The popup window of the current scene: the newest one replaces any earlier one.
    static inline platform::Ref<PopupWindow> s;

    static constexpr std::size_t kBackdrop = 0;
    static constexpr std::size_t kMessage = 1;
    static constexpr std::size_t kExit = 2;
    static constexpr std::size_t kRate = 3;
    static constexpr std::size_t kRewardsVideo = 4;

    void awake() override;

    /// The message window showing `msg`.
    void show(std::string_view msg);
    void exitWindow();
    void rateWindow();
    void rewardsVideoWindow();
    /// Every child off, in child order.
    void close();
    /// Some window is showing (its backdrop is up).
    bool isOpen() const;
    /// Window `index` and the backdrop exist, so opening it shows something.
    bool canShow(std::size_t index) const;
    /// Quits the game (the exit window's button).
    void exitGame();

  private:
    /// Switches the backdrop and window `index` on; false (logged once) when it is missing.
    bool open(std::size_t index);

    bool m_reportedLayout = false;
};

} // namespace game
