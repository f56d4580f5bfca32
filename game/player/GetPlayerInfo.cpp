/*
 * Writes the player's stats and abilities into UI texts. The player page and the one-line text
 * read the stats store afresh on every pass, so they need no notice of a change. An abilities
 * entry works from its own copy instead, taken in start and replaced only by refresh, which has to
 * be called after an upgrade for the new values to show. Without a store the stats texts keep what
 * they last showed.
 */
#include "game/player/GetPlayerInfo.h"

#include "game/player/PlayerAbilitiesManager.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/TextLine.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiText.h"

namespace game {

namespace {
// Writes one row, such as 35 and "2/10". A missing value text skips the whole row, while a missing
// levels text skips only the second part. The level types are left open, but stat is an int, so a
// fractional value passed here would lose its fraction.
template <class A, class B>
void writePair(platform::UiText* value, platform::UiText* levels, int stat, A level, B maxLevel) {
    if (!value)
        return;
    value->setText(stat);
    if (levels)
        levels->setText(TextLine() << level << "/" << maxLevel);
}

// Null for a missing child, so callers test one pointer for both the child and its text.
platform::UiText* childText(platform::SceneObject& o, std::size_t index) {
    platform::SceneObject* c = o.child(index);
    return c ? c->getBehaviour<platform::UiText>() : nullptr;
}

void setChildActive(platform::SceneObject* o, bool on) {
    if (o)
        o->setActive(on);
}
} // namespace

void GetPlayerInfo::onGui() {
    const PlayerManager* store = PlayerManager::p.get();
    if (!store)
        return;
    const PlayerStats& s = store->stats;
    // The points are written only along with the level: without a level text, upgradePoints stays
    // untouched.
    if (level) {
        level->setText(s.level);
        if (upgradePoints)
            upgradePoints->setText(s.points);
    }
    // The XP and the threshold of the next level, as the level HUD's bar shows them.
    if (experince)
        experince->setText(TextLine() << s.XP << "/" << nextLevelXP(s));
    writePair(health, healthLevel, s.health, s.healthLevel, s.healthMaxLevel);
    writePair(attack, attackLevel, s.attack, s.attackLevel, s.attackMaxLevel);
    writePair(def, defLevel, s.defense, s.defenseLevel, s.defenseMaxLevel);
    writePair(speed, speedLevel, s.speed, s.speedLevel, s.speedMaxLevel);
    // Follows writePair's rules but hands reloadSpeed to setText in its own type, not through
    // writePair's int parameter.
    if (reloadSpeed) {
        reloadSpeed->setText(s.reloadSpeed);
        if (reloadSpeedLevel)
            reloadSpeedLevel->setText(TextLine() << s.reloadLevel << "/" << s.reloadMaxLevel);
    }
    writePair(headshot, headshotLevel, s.headshot, s.headshotLevel, s.headshotMaxLevel);
}

void GetPlayerStats::start() {
    text = getBehaviour<platform::UiText>();
}

void GetPlayerStats::lateUpdate() {
    const PlayerManager* store = PlayerManager::p.get();
    if (!store || !text)
        return;
    const PlayerStats& s = store->stats;
    switch (stats) {
    case Stats::level:
        text->setText(TextLine() << "Level: " << s.level);
        break;
    case Stats::health:
        text->setText(TextLine() << "Health: " << s.health);
        break;
    case Stats::xp:
        text->setText(TextLine() << "XP: " << s.XP << "/" << nextLevelXP(s));
        break;
    }
}

// Takes the snapshot and sets the entry up for one of two states. A locked ability gets its
// caption and lock sign once, here; an unlocked one gets the two labels that onGui fills.
void GetPlayerAbilities::start() {
    if (PlayerAbilitiesManager* store = PlayerAbilitiesManager::pa.get())
        playerAbility = store->getAbilities(abilityName);
    if (!playerAbility) {
        platform::log::warn("no ability \"{}\" for the abilities page", abilityName);
        return;
    }
    if (playerAbility->locked) {
        if (platform::UiText* caption = childText(object(), 0))
            caption->setText(TextLine() << "AVAILABLE\n ON LEVEL\n" << playerAbility->unlockedOnLevel);
        setChildActive(object().child(1), false);
        setChildActive(object().child(2), false);
        setChildActive(object().child(3), true);
        if (platform::SceneObject* holder = object().child(4))
            setChildActive(holder->child(0), false);
        // Leaves before the label lookup: onGui writes nothing for a locked ability.
        return;
    }
    damageOrTimer = childText(object(), 1);
    level = childText(object(), 2);
}

void GetPlayerAbilities::onGui() {
    if (!playerAbility || playerAbility->locked)
        return;
    if (level)
        level->setText(TextLine() << playerAbility->level << "/" << playerAbility->maxLevel);
    if (!damageOrTimer)
        return;
    // Type 0 is shown by its damage, every other type by its timer.
    if (playerAbility->type == 0) {
        damageOrTimer->setText(playerAbility->damage);
    } else {
        damageOrTimer->setText(playerAbility->timer);
    }
}

// Replaces the snapshot alone: the labels found in start are kept, and the children's visibility
// is not touched. Without a store the old snapshot stays.
void GetPlayerAbilities::refresh() {
    if (PlayerAbilitiesManager* store = PlayerAbilitiesManager::pa.get())
        playerAbility = store->getAbilities(abilityName);
}

} // namespace game
