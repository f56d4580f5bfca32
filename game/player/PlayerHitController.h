// Owns the player's health in a level: every enemy attack ends in hit(). A hit is softened by
// the defense, flashes the figure, restarts the camera's hurt flash and mirrors the health into
// the game state; a hit that leaves no health drops the figure as a rag doll and ends the level
// in gameover. Once the level is decided (won or lost) hits change nothing.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Material.h"

#include <string_view>
#include <vector>

namespace platform {
class SpriteRenderer;
}

namespace game {

class PlayerStatsHandler;

class PlayerHitController : public platform::Behaviour {
  public:
    /// How long a hit shows the flash look, seconds of game time.
    static constexpr float kFlashSeconds = 0.05f;

    bool isDie = false;
    bool isShielded = false; // set while the shield ability is up
    bool isSlowingDown = false;
    platform::Material* defaultMaterial = nullptr; // null: the sprites' normal look
    platform::Material* hitMaterial = &platform::Material::flash();
    platform::Ref<PlayerStatsHandler> statsH;
    std::vector<platform::Color> originalColors;

    /// The only way the player loses health. `colliderObjName` names the struck limb.
    void hit(std::string_view colliderObjName, int damage);
    /// Half speed for `seconds`, restarting a slow-down already running.
    void slowPlayer(float seconds);

    /// Damage left after the defense: defendPower / 2 percent off, cut toward zero, never below 0.
    static int damageTaken(int damage, int defendPower);

    void start() override;

  private:
    platform::Routine hitColor();
    platform::Routine iSlowPlayer(float seconds);
    void die(std::string_view hitPosName, int attackPower);
    /// Gives each limb of the figure a body of its own, hinged to the torso at its joint.
    void makeRagdoll();
    void setFigureMaterial(platform::Material* material);

    std::vector<platform::Ref<platform::SpriteRenderer>> m_sprites;
};

} // namespace game
