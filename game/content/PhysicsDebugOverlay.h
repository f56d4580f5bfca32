// --debug-physics: the physics world's shapes, hinges and rays drawn as thin lines over the
// frame, through the main camera.
#pragma once

#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Graphics.h"

#include <vector>

namespace game {

class PhysicsDebugOverlay final : public platform::Overlay {
  public:
    explicit PhysicsDebugOverlay(platform::PhysicsWorld& world) : m_world(world) { m_lines.reserve(1024); }

    void drawOverlay(platform::Batch& batch) override;

  private:
    platform::PhysicsWorld& m_world;
    std::vector<platform::DebugLine> m_lines; // reused every frame
};

} // namespace game
