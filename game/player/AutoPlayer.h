// A bot in the player's place, for --autoplay runs: it plays as a fair human would, through the
// same operations a finger and the keys reach. Once the walk-in is over it presses the start
// panel's Play button after a short look at the field. In play it keeps its distance from the nearest
// monster, backs off while one comes too close, takes a moment to react to a new target, aims at its head
// with a little spread and fires, reloads in a lull, and jumps over a monster that has it cornered or a
// hopper that gets under its feet. It uses its abilities through the buttons' own operation, as
// a finger would, each at its first good moment once charged: a grenade into a crowd ahead (or at
// whatever is ahead once it has waited grenadePatience seconds), a mine in the path of a monster
// closing in, the shield when its health runs low with a monster at hand or a monster is about
// to strike. When a chest's popup stops the game it reads it a moment and plays on.
//
// It acts only while the level is in play and the player's input is enabled (so never after the
// player's death), and draws from its own generator, seeded by `seed`: the run's other random
// numbers are the same with or without the bot, and a seeded run repeats exactly.
#pragma once

#include "game/player/BotHands.h"
#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

namespace platform {
class SceneObject;
}

namespace game {

class PlayerInputController;
class PlayerStatsHandler;
class WeaponController;

class AutoPlayer : public platform::Behaviour {
  public:
    /// Set once from the command line: every level's player then gets a bot.
    static inline bool playsEveryLevel = false;
    static inline std::uint64_t runSeed = 1;
    /// Set once from the command line: before each level the bot shops and spends its points.
    static inline bool spendsBeforeLevels = false;

    /// Closer than this (world units, along x) the bot backs away from a monster.
    float keepAway = 6.0f;
    /// The band of the field the bot keeps to: inside the camera's view and clear of the thumb
    /// buttons over the field's bottom corners (move on the left, jump and reload on the right),
    /// so that the figure is never drawn under them.
    float fieldLeft = -6.5f;
    float fieldRight = 7.5f;
    /// In a lull the bot walks to coins up to this far outside its band, lying no higher than
    /// coinReach; it walks back into the band when pushed out of it.
    float coinSlack = 0.6f;
    float coinReach = 3.0f;
    /// A monster this close with no room to back away is jumped over.
    float vaultDistance = 2.2f;
    /// Seconds from a new target to the first shot at it: reactionSeconds plus up to
    /// reactionJitter more.
    float reactionSeconds = 0.25f;
    float reactionJitter = 0.15f;
    /// Largest vertical miss of the aim at the target's head, world units.
    float aimSpread = 0.35f;
    /// Seconds between the end of the walk-in and pressing Play.
    float startPause = 0.5f;
    /// Frames the chest's popup stays up before the bot plays on (game time is stopped then).
    int popupFrames = 40;
    /// A crowd worth a grenade: this many monsters ahead, between crowdNear and crowdFar units.
    int crowdSize = 3;
    float crowdNear = 3.0f;
    float crowdFar = 12.0f;
    /// Seconds a charged grenade waits for a crowd before it goes at a lone monster ahead.
    float grenadePatience = 4.0f;
    /// The shield goes up at or below this fraction of the level's starting health.
    float shieldAtHealth = 0.35f;
    std::uint64_t seed = 1;

    /// The monster being shot at, if any.
    platform::SceneObject* target() const { return m_target.get(); }

    void start() override;
    void update() override;

  private:
    struct Threat {
        platform::SceneObject* object = nullptr;
        float dx = 0.0f; // its x minus the player's
        bool hopper = false;
    };

    void pressPlayWhenReady();
    void playOnAfterAChest();
    bool canAct() const;
    void gatherThreats();
    const Threat* nearest() const;
    void chooseTarget(const Threat* threat);
    void move(const Threat* threat);
    bool roomToBackAway(float direction) const;
    /// Whether the band goes on past the player in `direction` (-1 left, +1 right).
    bool bandGoesOn(float direction) const;
    void collectCoins();
    void vaultOver(const Threat& threat);
    void shoot();
    void reloadInALull();
    void useAbilities(const Threat* threat);
    void throwGrenade();
    /// Uses the ability if it is ready; whether it did.
    bool useAbility(std::string_view name);
    int crowdAhead() const;
    platform::Vec3 aimPoint(const platform::SceneObject& enemy) const;
    float draw(float lo, float hi);

    PlayerInputController* m_input = nullptr;
    /// Where the decisions go: a PadBotHands on the player when there is one, else m_direct.
    BotHands* m_hands = nullptr;
    DirectBotHands m_direct;
    WeaponController* m_weapons = nullptr;
    PlayerStatsHandler* m_stats = nullptr;
    int m_fullHealth = 0;
    std::mt19937_64 m_random;
    std::vector<platform::SceneObject*> m_tagged; // scratch, reused every frame
    std::vector<Threat> m_threats;
    platform::Ref<platform::SceneObject> m_target;
    float m_fireAfter = 0.0f;   // game time of the first allowed shot at the target
    float m_vaultUntil = -1.0f; // game time until which a jump over a monster carries on
    float m_vaultDirection = 0.0f;
    float m_aimOffset = 0.0f;
    float m_readyAt = -1.0f;          // game time to press Play, once the walk-in has ended
    float m_grenadeChargedAt = -1.0f; // game time the grenade was first seen charged
    int m_popupFrames = 0;            // frames the chest's popup has been up: game time stands still then
};

} // namespace game
