// The level HUD's XP bar: child 0 carries the "60/121" text, the first child of child 1 is the
// fill, scaled in x to the share of the current level's step already earned. A level-up during
// the level pops the level-up sign once.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class SceneObject;
class UiText;
} // namespace platform

namespace game {

class ExpBarController : public platform::Behaviour {
  public:
    platform::SceneObject* sliderBarT = nullptr;
    bool leftToRight = true; // unused
    float value = 1.0f;
    float sliderWidth = 0.0f;
    float prevValue = 0.0f;
    int prevXP = 0;
    int currentXP = 0;
    int nextXP = 0; // 0 until the bar starts
    int prevLevel = 0;
    int currentLevel = 0; // unused
    platform::Vec3 pos;
    platform::UiText* xpText = nullptr;

    void start() override;
    void lateUpdate() override;
    /// The fill's x scale: XP earned in this step over the step's size; not clamped, so XP past the
    /// threshold (the level-up waits for the next kill) shows an over-long fill.
    void setBarPosition();

  private:
    void readStats();
    /// How full the bar is: the XP into this level over the level's step.
    float barFraction() const;
};

/// The anchor of the level-up sign: it follows popupPos, and showLevelUp puts the sign there.
class PlayerPopupText : public platform::Behaviour {
  public:
    static inline platform::Ref<PlayerPopupText> p;

    platform::SceneObject* popupPos = nullptr;
    platform::SceneObject* legPos = nullptr;  // unused
    platform::SceneObject* levelUp = nullptr; // inactive until shown

    void awake() override { p = this; }
    void lateUpdate() override;
    void showLevelUp();
};

} // namespace game
