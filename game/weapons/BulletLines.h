// The traces of the ray bullets: a line from the muzzle to where the ray ended, shown for
// 0.05 s; the laser's also puts a bubble at the muzzle. ScaleLineRenderer thins a line over time.
#pragma once

#include "game/pools/PoolData.h"
#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform {
class LineRenderer;
}

namespace game {

class BulletLine : public platform::Behaviour, public HitPosReceiver {
  public:
    static constexpr float kLifetime = 0.05f;

    /// The offset from the trace's position to the far end of the ray; set by the pool.
    platform::Vec3 hitPos{};
    platform::Ref<platform::LineRenderer> line;

    void reset();
    void disable();
    void receiveHitPos(platform::Vec3 offset) override { hitPos = offset; }
    void onEnable() override { reset(); }
};

class LaserLine : public platform::Behaviour, public HitPosReceiver {
  public:
    static constexpr float kLifetime = 0.05f;

    platform::Vec3 hitPos{};
    platform::Ref<platform::LineRenderer> line;

    void reset();
    void disable();
    void receiveHitPos(platform::Vec3 offset) override { hitPos = offset; }
    void onEnable() override { reset(); }
};

class ScaleLineRenderer : public platform::Behaviour {
  public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float sWidth = 0.0f;
    float eWidth = 0.0f;
    float scaleSpeed = 1.0f; // width lost per second
    platform::Ref<platform::LineRenderer> line;

    /// Once per activation: full widths, then one shrinking routine.
    void reset();
    void onEnable() override { reset(); }

  private:
    platform::Routine scaleDown();
    void apply();
};

} // namespace game
