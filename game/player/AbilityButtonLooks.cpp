#include "game/player/AbilityButtonLooks.h"

#include "game/player/MaskingController.h"
#include "platform/core/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kEmpty = 0.002f;
} // namespace

float CoolDownShade::filled(const MaskingController& meter) {
    if (meter.full)
        return 1.0f;
    const float span = meter.endPosY - meter.startPosY;
    if (!(span > 0.0f))
        return 0.0f;
    return std::clamp((meter.pos[1] - meter.startPosY) / span, 0.0f, 1.0f);
}

void CoolDownShade::start() {
    m_image = getBehaviour<platform::UiImage>();
    platform::SceneObject* holder = object().parent();
    platform::SceneObject* mask = holder ? holder->child(0) : nullptr;
    m_meter = mask ? mask->getBehaviour<MaskingController>() : nullptr;
}

void CoolDownShade::lateUpdate() {
    const MaskingController* meter = m_meter.get();
    if (!m_image || !meter)
        return;
    // A locked meter never fills: the cover stays whole under the lock sign.
    const float left = meter->locked ? 1.0f : 1.0f - filled(*meter);
    m_image->size.y = fullHeight * left;
    // An empty cover is not drawn at all: a sliced image keeps its rims at any height.
    m_image->setEnabled(left > kEmpty);
}

void ReadyGlow::start() {
    m_image = getBehaviour<platform::UiImage>();
}

void ReadyGlow::onEnable() {
    m_age = 0.0f;
}

void ReadyGlow::lateUpdate() {
    m_age += platform::Time::unscaledDeltaTime;
    const float wave = 0.5f + 0.5f * std::cos(m_age * 2.0f * platform::kPi / period);
    if (m_image)
        m_image->color.a = 0.45f + 0.55f * wave;
    const float s = 1.0f + 0.06f * wave;
    transform().setLocalScale({s, s, 1});
}

} // namespace game
