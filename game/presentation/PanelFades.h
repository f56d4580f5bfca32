// Fades of a UI picture and its texts: PanelFadeIn raises the alpha of every UiImage and UiText on
// its object and below from 0 to their authored alpha while enabled; PanelFadeOut lowers it to 0 and
// then switches the object off. Both run on real time, so they work in a paused level.
#pragma once

#include "platform/engine/Behaviour.h"

#include <cstddef>
#include <vector>

namespace platform {
class UiElement;
}

namespace game {

class UiFade : public platform::Behaviour {
  public:
    float duration = 0.4f; // seconds of real time

    /// Makes room for a panel's elements while the scene is built: a panel first shown in play
    /// (the win panel) notes them without allocating.
    UiFade();
    /// Notes the authored alpha of every element below (texts and pictures added later are not faded).
    void awake() override;
    void onEnable() override;
    void update() override;

  protected:
    virtual float alphaAt(float t) const = 0;
    virtual void finished() {}

  private:
    static constexpr std::size_t kElementsHeld = 32;

    std::vector<platform::UiElement*> m_elements;
    std::vector<float> m_alpha; // authored alpha of each element
    float m_elapsed = 0.0f;
    bool m_done = false;
};

class PanelFadeIn : public UiFade {
  protected:
    float alphaAt(float t) const override { return t; }
};

class PanelFadeOut : public UiFade {
  public:
    /// Off after one fade, so the object can be shown again without fading (the loading cover).
    bool disableWhenDone = true;

  protected:
    float alphaAt(float t) const override { return 1.0f - t; }
    /// Switches its object off (and, with disableWhenDone, itself).
    void finished() override;
};

} // namespace game
