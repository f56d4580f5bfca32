// Fading and floating behaviours for UI images and texts, sprites and floating messages. Each is
// driven only by activation and its own steps; fades that end switch their object off, which
// hands a pooled object back.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

namespace platform {
class Outline;
class SpriteRenderer;
class UiElement;
class UiImage;
class UiText;
} // namespace platform

namespace game {

/// Fades an image in from alpha 0 at fadeSpeed per second, starting the step after activation.
class FadeIn : public platform::Behaviour {
  public:
    float fadeSpeed = 1.0f;
    float fade = 1.0f;
    platform::Color color;

    void awake() override;
    void onEnable() override { fade = 0.0f; }
    void lateUpdate() override;

  private:
    platform::UiImage* m_image = nullptr;
};

/// Fades an image out from alpha 1 at fadeSpeed per second, then switches its object off.
class FadeOut : public platform::Behaviour {
  public:
    float fadeSpeed = 1.0f;
    float fade = 1.0f;
    platform::Color color;

    void awake() override;
    void onEnable() override { fade = 1.0f; }
    void lateUpdate() override;

  private:
    platform::UiImage* m_image = nullptr;
};

/// A blink: the image's alpha swings between fadeOut (lower) and fadeIn (upper) at fadeSpeed.
class FadeInOut : public platform::Behaviour {
  public:
    float fadeIn = 1.0f;  // upper bound
    float fadeOut = 0.0f; // lower bound
    float fadeSpeed = 10.0f;
    float fade = 0.0f;
    bool reverse = true;
    platform::Color color;

    void awake() override;
    void start() override { fade = fadeIn; }
    void lateUpdate() override;

  private:
    platform::UiImage* m_image = nullptr;
};

/// Rises into place on each activation: moveDistance below where it was authored, tweened back up
/// over moveTime seconds.
class FloatMove : public platform::Behaviour {
  public:
    float moveDistance = 20.0f;
    float moveTime = 0.1f;
    platform::Vec3 originalPos;
    platform::Vec3 pos;

    void awake() override;
    void onEnable() override;
};

/// A floating text: after `delay` it drifts up (or down) and loses `fadeSpeed` of alpha every
/// 0.025 s — a fixed step, so its life does not depend on the frame rate — then switches off.
class FadeFloatText : public platform::Behaviour {
  public:
    enum class Movement { up = 0, down = 1 };
    static constexpr float kStepSeconds = 0.025f;

    Movement movement = Movement::up;
    float floatSpeed = 1.0f;
    float fadeSpeed = 0.05f;
    float delay = 0.0f;
    bool stayOnOriginalPos = false;
    platform::UiText* text = nullptr;
    platform::Vec3 originalPos;
    platform::Vec3 pos;
    platform::Color oriColor;
    platform::Color color;

    void awake() override;
    void onEnable() override;

  private:
    platform::Routine floatAndFade();
};

/// Fades a sprite, text or image in, then floats it up while it fades out, then switches it off.
/// The alpha it found the first time is the fade-in target of every later activation.
class IEnumFadeFloat : public platform::Behaviour {
  public:
    enum class TypeOfObjects { sprite = 0, uilabel = 1, texture = 2, text = 3, image = 4 };

    bool fadeIn = false;
    float fadeInDelay = 0.5f;
    float fadeInSpeed = 0.5f;
    bool fadeOut = false;
    float fadeOutDelay = 0.5f;
    float fadeOutSpeed = 0.5f;
    float floatSpeed = 0.5f;
    TypeOfObjects typeOfObject = TypeOfObjects::sprite;
    bool UIOutline = false;
    bool stayOnOriginalPos = false;
    float fadeInOriginal = -1.0f; // -1: take the target's alpha the first time
    float fadeInTarget = 0.0f;
    platform::Color color;
    platform::Vec3 originalPos;
    platform::Vec3 stopPos; // kept; nothing reads it

    void awake() override;
    void onEnable() override;
    float alpha() const { return m_alpha; }

  private:
    bool drivesTarget() const;
    void applyAlpha();
    platform::Routine fadeFloat();

    platform::SpriteRenderer* m_sprite = nullptr;
    platform::UiElement* m_element = nullptr;
    platform::Outline* m_outline = nullptr;
    float m_alpha = 1.0f;
};

/// Shows the frame rate on its text: "FPS : " and the rate over the last m_refreshTime seconds.
class GetFPS : public platform::Behaviour {
  public:
    float m_refreshTime = 0.5f;

    void awake() override;
    void update() override;
    float lastRate() const { return m_lastRate; }

  private:
    platform::UiText* m_text = nullptr;
    int m_frames = 0;
    float m_time = 0.0f;
    float m_lastRate = 0.0f;
};

} // namespace game
