// Draws one atlas sprite at its object's pose: colour with alpha, a material (normal or flash),
// a drawing layer and order. A turned object (180 degrees about y) or a negative scale mirrors it.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteAtlas.h"

#include <string_view>

namespace platform {

class SpriteRenderer : public Behaviour, public Drawable {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite* s) : sprite(s) {}
    explicit SpriteRenderer(std::string_view spriteName) : sprite(SpriteAtlas::find(spriteName)) {}

    const Sprite* sprite = nullptr;
    Color color = Color::white();
    /// nullptr draws with the default material.
    Material* material = nullptr;
    bool flipX = false;
    bool flipY = false;
    /// Copies side by side along x (ground strips, parallax layers); 1 draws the sprite once.
    int repeatX = 1;

    void setSprite(std::string_view name) { sprite = SpriteAtlas::find(name); }
    Material& sharedMaterial() const { return material ? *material : Material::defaultMaterial(); }

    void onEnable() override { Drawable::add(*this); }
    void onDisable() override { Drawable::remove(*this); }
    float sortDepth() const override;
    void draw(DrawContext& context) override;
};

} // namespace platform
