// The wallet total on screen: it shows the total in every drawing pass and bumps up 10 units,
// easing back in 0.1 s, whenever the total changes (gains and spending alike).
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace platform {
class UiText;
}

namespace game {

class GetTotalCoins : public platform::Behaviour {
  public:
    enum class TextType { label = 0, text = 1 };

    TextType textType = TextType::text;
    platform::UiText* text = nullptr;  // when textType is text
    platform::UiText* label = nullptr; // when textType is label: the menus' label widget
    double prevCoin = 0.0;
    double currentCoin = 0.0;
    platform::Vec3 originalPos{};
    platform::Vec3 pos{};

    static constexpr float kBumpHeight = 10.0f;
    static constexpr float kBumpSeconds = 0.1f;

    void start() override;
    void onGui() override;

  private:
    platform::UiText* widget() const { return textType == TextType::text ? text : label; }
};

} // namespace game
