// A pooled coin: it jumps out of a dead monster, lives 15 s, and pays its value into the wallet
// when it touches the player.
#pragma once

#include "platform/engine/Behaviour.h"

#include <string>

namespace game {

class Coin : public platform::Behaviour {
  public:
    int value = 1;    // coins paid on pick-up
    std::string path; // kept for the authored templates; nothing reads it

    static constexpr float kLifeSeconds = 15.0f;

    /// Reset on every spawn: a fresh jump and a fresh 15 s.
    void onEnable() override;
    void onCollisionEnter(const platform::Collision& other) override;

    /// Back to the pool.
    void disable();

  private:
    void pickUp();
    bool m_taken = false; // a coin touching two of the player's shapes in one step pays once
};

} // namespace game
