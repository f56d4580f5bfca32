/*
 * Fades and moves interface elements and sprites, and shows a frame rate. The simple fades change
 * a stored alpha each late step and copy it to the image; the floating ones run a routine, started
 * in onEnable, that waits, moves and fades, then may switch the object off. Components and
 * original positions are looked up once in awake, so later activations start from the same data.
 */
#include "game/presentation/FadeBehaviours.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cstdio>

namespace game {

using platform::Time;

void FadeIn::awake() {
    m_image = getBehaviour<platform::UiImage>();
}

void FadeIn::lateUpdate() {
    // A finished fade stops writing, which leaves the image's colour free for other code to
    // change.
    if (fade >= 1.0f)
        return;
    fade = std::min(fade + Time::deltaTime * fadeSpeed, 1.0f);
    if (m_image) {
        // The colour is read back from the image each step, so a tint set elsewhere survives and
        // just the alpha is replaced.
        color = m_image->color.withAlpha(fade);
        m_image->color = color;
    }
}

void FadeOut::awake() {
    m_image = getBehaviour<platform::UiImage>();
}

void FadeOut::lateUpdate() {
    fade -= Time::deltaTime * fadeSpeed;
    if (m_image) {
        color = m_image->color.withAlpha(fade);
        m_image->color = color;
    }
    if (fade <= 0.0f)
        object().setActive(false);
}

void FadeInOut::awake() {
    m_image = getBehaviour<platform::UiImage>();
}

void FadeInOut::lateUpdate() {
    const float step = Time::deltaTime * fadeSpeed;
    fade += reverse ? -step : step;
    // fadeIn is the upper turning point and fadeOut the lower one. The direction flips after a
    // limit is passed, so fade can overshoot by up to one step before it turns.
    if (fade > fadeIn)
        reverse = true;
    if (fade < fadeOut)
        reverse = false;
    if (m_image) {
        color = m_image->color.withAlpha(fade);
        m_image->color = color;
    }
}

void FloatMove::awake() {
    originalPos = transform().localPosition();
}

void FloatMove::onEnable() {
    // Starting from the position saved in awake, not the current one, keeps repeated activations
    // from drifting, even if a move was cut short.
    pos = originalPos - platform::Vec3{0.0f, moveDistance, 0.0f};
    transform().setLocalPosition(pos);
    platform::Tween::moveLocal(object(), pos, originalPos, moveTime);
}

void FadeFloatText::awake() {
    text = getBehaviour<platform::UiText>();
    if (text)
        oriColor = text->color;
    originalPos = transform().position();
}

void FadeFloatText::onEnable() {
    pos = stayOnOriginalPos ? originalPos : transform().position();
    if (text) {
        color = text->color.withAlpha(1.0f);
        text->color = color;
    }
    startRoutine(floatAndFade());
}

// Alpha drops by fadeSpeed per pass, not per second: at 0.05 the text takes about twenty passes of
// kStepSeconds to vanish. Switching the object off afterwards lets the next activation run
// onEnable again.
platform::Routine FadeFloatText::floatAndFade() {
    co_await platform::wait(delay);
    const float direction = movement == Movement::up ? 1.0f : -1.0f;
    while (color.a > 0.0f) {
        pos.y += Time::deltaTime * floatSpeed * direction;
        transform().setPosition(pos);
        color.a -= fadeSpeed;
        if (text)
            text->color = color;
        co_await platform::wait(kStepSeconds);
    }
    object().setActive(false);
}

void IEnumFadeFloat::awake() {
    originalPos = transform().position();
    m_sprite = getBehaviour<platform::SpriteRenderer>();
    if (typeOfObject == TypeOfObjects::text)
        m_element = getBehaviour<platform::UiText>();
    else if (typeOfObject == TypeOfObjects::image)
        m_element = getBehaviour<platform::UiImage>();
    m_outline = getBehaviour<platform::Outline>();
}

// Tells whether the component that matches the chosen type was found; applyAlpha and onEnable rely
// on it before they dereference m_sprite or m_element.
bool IEnumFadeFloat::drivesTarget() const {
    if (typeOfObject == TypeOfObjects::sprite)
        return m_sprite != nullptr;
    return (typeOfObject == TypeOfObjects::text || typeOfObject == TypeOfObjects::image) && m_element;
}

void IEnumFadeFloat::applyAlpha() {
    if (!drivesTarget())
        return;
    if (typeOfObject == TypeOfObjects::sprite)
        m_sprite->color = color.withAlpha(m_alpha);
    else
        m_element->color = color.withAlpha(m_alpha);
    if (UIOutline && m_outline)
        m_outline->effectColor.a = m_alpha;
}

void IEnumFadeFloat::onEnable() {
    if (stayOnOriginalPos)
        transform().setPosition(originalPos);
    m_alpha = fadeIn ? 0.0f : 1.0f;
    if (drivesTarget()) {
        color = typeOfObject == TypeOfObjects::sprite ? m_sprite->color : m_element->color;
        // The value -1 means not recorded yet. The original alpha is taken on the first
        // activation, because a later one may find the colour already faded to 0. With an original
        // alpha of 0.6, each fade-in runs from 0 to 0.6.
        if (fadeInOriginal == -1.0f)
            fadeInOriginal = color.a;
        fadeInTarget = fadeInOriginal;
        applyAlpha();
    } else if (UIOutline && m_outline) {
        m_outline->effectColor.a = m_alpha;
    }
    stopPos = transform().position() + platform::Vec3{0.0f, 1.0f, 0.0f};
    startRoutine(fadeFloat());
}

// Runs the optional fade-in, then the optional fade-out, which begins at whatever alpha the first
// part reached. m_alpha counts down even when there is nothing to draw, so the object still goes
// off on time.
platform::Routine IEnumFadeFloat::fadeFloat() {
    if (fadeIn) {
        co_await platform::wait(fadeInDelay);
        while (m_alpha < fadeInTarget) {
            m_alpha += Time::deltaTime * fadeInSpeed;
            applyAlpha();
            co_await platform::nextFrame();
        }
    }
    // With no fade-out the object stays on at the alpha it has.
    if (!fadeOut)
        co_return;
    co_await platform::wait(fadeOutDelay);
    while (m_alpha > 0.0f) {
        transform().translate({0.0f, Time::deltaTime * floatSpeed, 0.0f});
        m_alpha -= Time::deltaTime * fadeOutSpeed;
        applyAlpha();
        co_await platform::nextFrame();
    }
    object().setActive(false);
}

void GetFPS::awake() {
    m_text = getBehaviour<platform::UiText>();
}

void GetFPS::update() {
    // Frames and their time are gathered until the interval is full. The frame that reports adds
    // to neither, so the ratio stays true: 30 frames over 0.5 s give 60.
    if (m_time < m_refreshTime) {
        m_time += Time::deltaTime;
        ++m_frames;
        return;
    }
    m_lastRate = static_cast<float>(m_frames) / m_time;
    m_frames = 0;
    m_time = 0.0f;
    if (m_text) {
        char line[32];
        // The cast drops the fraction, so 59.9 shows as 59.
        std::snprintf(line, sizeof line, "FPS : %d", static_cast<int>(m_lastRate));
        m_text->setText(line);
    }
}

} // namespace game
