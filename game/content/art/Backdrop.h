// A level's backdrop from the background recipes: sky, moon, twinkling stars, three parallax
// layers that follow the camera at their own pace, the ground strip and drifting fog.
// Everything is drawn in the "Background" layer, except the ground and fog ("Default", below
// everything else there, and "Foreground").
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <string_view>

namespace platform {
class Camera;
class SpriteRenderer;
} // namespace platform

namespace game::art {

/// Keeps a row of repeated tiles under the camera: the row moves `factor` of the camera's motion
/// (0 stays with the world, 1 stays with the camera) and jumps by whole tiles to cover the view.
class Parallax : public platform::Behaviour {
  public:
    float factor = 0.5f;
    /// Width of one tile in world units.
    float tileWidth = 1.0f;
    platform::Ref<platform::Camera> camera;

    void lateUpdate() override;
};

/// Makes a sprite shimmer: its alpha swings between minAlpha and 1.
class Twinkle : public platform::Behaviour {
  public:
    float speed = 2.0f;
    float phase = 0.0f;
    float minAlpha = 0.35f;

    void start() override;
    void lateUpdate() override;

  private:
    platform::SpriteRenderer* m_sprite = nullptr;
};

/// Moves its object slowly along x and wraps it within `span` around where it started (fog).
class Drift : public platform::Behaviour {
  public:
    float speed = 0.3f;
    float span = 40.0f;

    void start() override;
    void update() override;

  private:
    float m_originX = 0.0f;
};

/// Builds "Backdrop" for a level theme (levelThemes()) as a new root of the active scene, with
/// the walking line (top of the ground) at world y `groundY`.
platform::SceneObject& buildBackdrop(std::string_view theme, platform::Camera& camera, float groundY);

} // namespace game::art
