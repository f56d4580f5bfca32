#include "game/player/AutoPlayer.h"

#include "game/enemies/EnemyHitController.h"
#include "game/enemies/HorizontalView.h"
#include "game/flow/GameController.h"
#include "game/player/PadBotHands.h"
#include "game/player/PlayerInputController.h"
#include "game/player/PlayerStatsHandler.h"
#include "game/player/UseAbilitiesOnClick.h"
#include "game/presentation/Animator.h"
#include "game/weapons/WeaponController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiButton.h"

#include <cmath>

namespace game {

using platform::SceneObject;
using platform::Vec3;

namespace {
/// Enough for the busiest wave; the lists never grow in play after that.
constexpr std::size_t kTypicalThreats = 32;
/// Where the head is when a figure has none: this far above the feet.
constexpr float kBodyAimHeight = 1.0f;
} // namespace

void AutoPlayer::start() {
    m_input = getBehaviour<PlayerInputController>();
    m_weapons = getBehaviour<WeaponController>();
    m_stats = getBehaviour<PlayerStatsHandler>();
    m_fullHealth = m_stats ? m_stats->health : 0;
    m_direct.input = m_input;
    m_direct.weapons = m_weapons;
    m_hands = &m_direct;
    if (auto* pad = getBehaviour<PadBotHands>())
        m_hands = pad;
    m_random.seed(seed);
    m_tagged.reserve(kTypicalThreats);
    m_threats.reserve(kTypicalThreats);
}

void AutoPlayer::update() {
    pressPlayWhenReady();
    playOnAfterAChest();
    if (!canAct())
        return;
    gatherThreats();
    const Threat* threat = nearest();
    chooseTarget(threat);
    move(threat);
    shoot();
    reloadInALull();
    useAbilities(threat);
}

void AutoPlayer::pressPlayWhenReady() {
    const GameController* gc = GameController::s.get();
    if (!gc || gc->state != GameController::State::start || transform().position().x < 0.0f)
        return;
    if (m_readyAt < 0.0f)
        m_readyAt = platform::Time::time + startPause;
    if (platform::Time::time < m_readyAt)
        return;
    const SceneObject* panel = SceneObject::findByName("Start Panel");
    SceneObject* play = panel ? panel->find("Play") : nullptr;
    if (auto* button = play ? play->getBehaviour<platform::UiButton>() : nullptr)
        m_hands->press(*button);
}

void AutoPlayer::playOnAfterAChest() {
    if (!gameStateIs(GameController::State::rewards)) {
        m_popupFrames = 0;
        return;
    }
    if (++m_popupFrames < popupFrames)
        return;
    const SceneObject* window = SceneObject::findByName("Rewards Video Window");
    SceneObject* playOn = window && window->activeInHierarchy() ? window->find("Continue") : nullptr;
    if (auto* button = playOn ? playOn->getBehaviour<platform::UiButton>() : nullptr)
        m_hands->press(*button);
    m_popupFrames = 0;
}

bool AutoPlayer::canAct() const {
    const GameController* gc = GameController::s.get();
    return gc && gc->state == GameController::State::play && m_input && m_input->enabled();
}

void AutoPlayer::gatherThreats() {
    m_tagged.clear();
    m_threats.clear();
    SceneObject::findAllWithTag("Enemy", m_tagged);
    const auto view = horizontalView();
    const float x = transform().position().x;
    for (SceneObject* o : m_tagged) {
        const auto* hit = o->getBehaviour<EnemyHitController>();
        if (!hit || hit->isDie)
            continue;
        const float ex = o->transform().position().x;
        // A monster outside the view can neither be hurt nor hurt: not a threat yet.
        if (view && !view->contains(ex))
            continue;
        const auto* animator = o->getBehaviour<game::Animator>();
        const bool hopper = animator && animator->style == game::Animator::Style::hopper;
        m_threats.push_back({o, ex - x, hopper});
    }
}

const AutoPlayer::Threat* AutoPlayer::nearest() const {
    const Threat* best = nullptr;
    for (const Threat& t : m_threats)
        if (!best || std::abs(t.dx) < std::abs(best->dx))
            best = &t;
    return best;
}

void AutoPlayer::chooseTarget(const Threat* threat) {
    SceneObject* wanted = threat ? threat->object : nullptr;
    if (wanted == m_target.get())
        return;
    m_target = wanted;
    m_fireAfter = platform::Time::time + reactionSeconds + draw(0.0f, reactionJitter);
}

void AutoPlayer::move(const Threat* threat) {
    const float now = platform::Time::time;
    if (now < m_vaultUntil) {
        if (bandGoesOn(m_vaultDirection))
            m_vaultDirection > 0.0f ? m_hands->moveRight() : m_hands->moveLeft();
        return;
    }
    if (!threat || std::abs(threat->dx) > 2.0f * keepAway) {
        collectCoins();
        return;
    }
    const float distance = std::abs(threat->dx);
    const float away = threat->dx > 0.0f ? -1.0f : 1.0f;
    if (threat->hopper && distance < vaultDistance) {
        vaultOver(*threat);
        return;
    }
    if (distance >= keepAway)
        return;
    if (roomToBackAway(away)) {
        away > 0.0f ? m_hands->moveRight() : m_hands->moveLeft();
        return;
    }
    if (distance < vaultDistance)
        vaultOver(*threat);
}

void AutoPlayer::collectCoins() {
    // A lull: walk to the nearest coin on the field, as a player picks up what the monsters left.
    SceneObject::findAllWithTag("Coin", m_tagged);
    const float x = transform().position().x;
    // Knocked out of the band: back into it first.
    if (x < fieldLeft || x > fieldRight) {
        x < fieldLeft ? m_hands->moveRight() : m_hands->moveLeft();
        return;
    }
    const SceneObject* best = nullptr;
    float bestDistance = 0.0f;
    for (const SceneObject* coin : m_tagged) {
        const Vec3 at = coin->transform().position();
        if (at.x < fieldLeft - coinSlack || at.x > fieldRight + coinSlack || at.y > coinReach)
            continue;
        const float d = std::abs(at.x - x);
        if (!best || d < bestDistance) {
            best = coin;
            bestDistance = d;
        }
    }
    if (!best || bestDistance < 0.3f)
        return;
    const float direction = best->transform().position().x > x ? 1.0f : -1.0f;
    if (bandGoesOn(direction))
        direction > 0.0f ? m_hands->moveRight() : m_hands->moveLeft();
}

bool AutoPlayer::bandGoesOn(float direction) const {
    const float x = transform().position().x;
    return direction > 0.0f ? x < fieldRight : x > fieldLeft;
}

bool AutoPlayer::roomToBackAway(float direction) const {
    if (!bandGoesOn(direction))
        return false;
    // Backing into another monster is no escape.
    for (const Threat& t : m_threats)
        if (t.dx * direction > 0.0f && std::abs(t.dx) < keepAway)
            return false;
    return true;
}

void AutoPlayer::vaultOver(const Threat& threat) {
    if (!m_input->okToJump)
        return;
    m_hands->jump();
    // Carry on over it for as long as the jump lasts, about half a second.
    m_vaultDirection = threat.dx > 0.0f ? 1.0f : -1.0f;
    m_vaultUntil = platform::Time::time + 0.5f;
}

void AutoPlayer::shoot() {
    SceneObject* enemy = m_target.get();
    if (!enemy || platform::Time::time < m_fireAfter || !m_weapons || m_weapons->isReloading())
        return;
    m_aimOffset = draw(-aimSpread, aimSpread);
    m_hands->aimAndFire(aimPoint(*enemy));
}

void AutoPlayer::reloadInALull() {
    if (!m_weapons || !m_threats.empty() || m_weapons->isReloading())
        return;
    if (m_weapons->getTotalBullet() < m_weapons->getBulletCapacity())
        m_hands->reload();
}

void AutoPlayer::useAbilities(const Threat* threat) {
    if (!threat)
        return;
    const float distance = std::abs(threat->dx);
    const bool close = distance < keepAway;
    const bool low = m_stats && m_fullHealth > 0 &&
                     static_cast<float>(m_stats->health) <= shieldAtHealth * static_cast<float>(m_fullHealth);
    // A charged ability held back only wastes its charge: each goes at its first good moment.
    // The shield when health runs low with a monster at hand, or a monster is about to strike.
    if (close && (low || distance < vaultDistance) && useAbility("shield"))
        return;
    // The mine in the path of a monster closing in: it walks onto it while the bot backs off.
    if (close && useAbility("mine"))
        return;
    throwGrenade();
}

void AutoPlayer::throwGrenade() {
    const UseAbilitiesOnClick* grenade = UseAbilitiesOnClick::find("grenade");
    if (!grenade || !grenade->usable()) {
        m_grenadeChargedAt = -1.0f;
        return;
    }
    const float now = platform::Time::time;
    if (m_grenadeChargedAt < 0.0f)
        m_grenadeChargedAt = now;
    // Kept for a crowd that does not come, a grenade only wastes its charge: after
    // grenadePatience seconds it goes at whatever is ahead.
    const int ahead = crowdAhead();
    if (ahead >= crowdSize || (ahead > 0 && now - m_grenadeChargedAt >= grenadePatience))
        useAbility("grenade");
}

bool AutoPlayer::useAbility(std::string_view name) {
    return m_hands->useAbility(name);
}

int AutoPlayer::crowdAhead() const {
    // Turned about y means facing right: the grenade flies that way.
    const float facing = transform().eulerAngles().y != 0.0f ? 1.0f : -1.0f;
    int count = 0;
    for (const Threat& t : m_threats) {
        const float ahead = t.dx * facing;
        count += (ahead >= crowdNear && ahead <= crowdFar) ? 1 : 0;
    }
    return count;
}

Vec3 AutoPlayer::aimPoint(const SceneObject& enemy) const {
    Vec3 at = enemy.transform().position() + Vec3{0, kBodyAimHeight, 0};
    if (const SceneObject* figure = enemy.child(EnemyHitController::kFigureChild))
        if (const SceneObject* head = figure->find("head"))
            at = head->transform().position();
    at.y += m_aimOffset;
    return at;
}

float AutoPlayer::draw(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(m_random);
}

} // namespace game
