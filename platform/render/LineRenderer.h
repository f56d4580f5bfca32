// A thick line through points, drawn as triangles: widths and colours at both ends, blended
// along its length (bullet traces, lasers, aim lines).
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"

#include <span>
#include <vector>

namespace platform {

class LineRenderer : public Behaviour, public Drawable {
  public:
    static constexpr std::size_t kReservedPoints = 32;

    LineRenderer() { m_points.reserve(kReservedPoints); }

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    /// Points are world positions; when false they are local to the object.
    bool useWorldSpace = true;
    Material* material = nullptr;

    int positionCount() const { return static_cast<int>(m_points.size()); }
    /// Keeps the capacity, so a line that changes every frame allocates nothing once warm.
    void setPositionCount(int count);
    void setPosition(int index, Vec3 p);
    Vec3 getPosition(int index) const { return m_points[static_cast<std::size_t>(index)]; }
    void setPositions(std::span<const Vec3> points);

    void onEnable() override { Drawable::add(*this); }
    void onDisable() override { Drawable::remove(*this); }
    float sortDepth() const override;
    void draw(DrawContext& context) override;

  private:
    std::vector<Vec3> m_points;
};

} // namespace platform
