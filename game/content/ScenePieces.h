// Pieces every authored scene shares: the sound and music players, the camera over a themed
// backdrop, and small presentation behaviours of the menus.
#pragma once

#include "platform/engine/Behaviour.h"

#include <string_view>

namespace platform {
class Camera;
class Scene;
class SceneObject;
class UiText;
} // namespace platform

namespace game {

/// The scene's sound player (the game's effect table) and music player (looping `musicClip`).
void addScenePlayers(platform::Scene& scene, std::string_view musicClip);
/// The main camera looking at a `theme` backdrop whose ground line is at world y 0.
platform::Camera& addCameraAndBackdrop(platform::Scene& scene, std::string_view theme);

/// Shows the wallet's total, counting up to it when it grows.
class CoinCounter : public platform::Behaviour {
  public:
    platform::UiText* text = nullptr;
    void onEnable() override;
    void lateUpdate() override;

  private:
    double m_shown = -1.0;
};

/// Walks a figure to and fro between two x bounds, turning at each end (menu decoration).
class Stroll : public platform::Behaviour {
  public:
    float speed = 1.0f;
    float minX = -5.0f;
    float maxX = 5.0f;
    void start() override;
    void update() override;

  private:
    float m_dir = -1.0f;
};

} // namespace game
