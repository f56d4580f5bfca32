// A picture on the canvas: an atlas sprite (or a plain rectangle without one) in a colour with
// alpha. Sliced images keep their sprite's borders at their drawn size (rounded panels of any
// size); simple images stretch the sprite over the rectangle.
#pragma once

#include "platform/render/SpriteAtlas.h"
#include "platform/ui/UiElement.h"

#include <string_view>

namespace platform {

class UiImage : public UiElement {
  public:
    enum class Type { simple, sliced };

    UiImage() = default;
    explicit UiImage(const Sprite* s) : sprite(s) {}

    const Sprite* sprite = nullptr;
    Type type = Type::simple;

    void setSprite(std::string_view name) { sprite = SpriteAtlas::find(name); }
    /// Sets size to the sprite's own size in reference pixels.
    void setNativeSize();

    void drawUi(UiDrawContext& context, const WorldMatrix& m) override;

  private:
    void drawSliced(UiDrawContext& ctx, const WorldMatrix& m, Color c);
};

} // namespace platform
