// --debug-physics: the physics world's shapes, hinges and rays drawn as thin lines over the
// frame, through the main camera.
#pragma once

#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Graphics.h"

#include <vector>

namespace platform {

class PhysicsDebugOverlay final : public Overlay {
  public:
    explicit PhysicsDebugOverlay(PhysicsWorld& world) : m_world(world) { m_lines.reserve(1024); }

    void drawOverlay(Batch& batch) override;

  private:
    PhysicsWorld& m_world;
    std::vector<DebugLine> m_lines; // reused every frame
};

} // namespace platform
