/*
 * Builds the hero page from two cards, one for the player's stats and one for the abilities, and
 * the scene that shows it. The cards are wired in two ways. The stats card hands GetPlayerInfo a
 * pointer to each text it has to fill, while an ability entry passes its behaviours only the
 * ability's name, so the order of the entry's children matters. The numbers written here are
 * placeholders. buildCharacterPage takes any parent and lays the cards out around its origin, and
 * buildCharacterScene adds the backdrop, title, coins and ways out.
 */
#include "game/audio/AudioButtons.h"
#include "game/content/ScenePieces.h"
#include "game/content/UiKit.h"
#include "game/content/art/Palette.h"
#include "game/content/screens/ScreenKit.h"
#include "game/content/screens/Screens.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/player/GetPlayerInfo.h"
#include "game/player/UpgradePlayerStatsOnClick.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <array>

namespace game::screens {

using namespace platform;

namespace {
using Upgrade = UpgradePlayerStatsOnClick::StatsUpgrade;

// One line of the stats card. The pointers to members say which two text slots of GetPlayerInfo
// belong to the line, so a single loop can build every line and wire it as well.
struct StatRow {
    const char* caption;
    Upgrade upgrade;
    UiText* GetPlayerInfo::*value;
    UiText* GetPlayerInfo::*levels;
};
// Listed from top to bottom. The array size must match the rows: a missing row would be filled
// with null pointers, which statsCard then uses as a caption and as members.
constexpr std::array<StatRow, 6> kStatRows{{
    {"Health", Upgrade::health, &GetPlayerInfo::health, &GetPlayerInfo::healthLevel},
    {"Attack", Upgrade::attack, &GetPlayerInfo::attack, &GetPlayerInfo::attackLevel},
    {"Defense", Upgrade::defense, &GetPlayerInfo::def, &GetPlayerInfo::defLevel},
    {"Speed", Upgrade::speed, &GetPlayerInfo::speed, &GetPlayerInfo::speedLevel},
    {"Reload", Upgrade::reload, &GetPlayerInfo::reloadSpeed, &GetPlayerInfo::reloadSpeedLevel},
    {"Headshot", Upgrade::headshot, &GetPlayerInfo::headshot, &GetPlayerInfo::headshotLevel},
}};

struct AbilityColumn {
    // Serves both as the object's name and as the key given to the ability behaviours, so it is
    // not free text like the caption.
    const char* name;
    const char* caption;
    const char* icon;
    const char* unit;
};
constexpr std::array<AbilityColumn, 3> kAbilities{{
    {"grenade", "GRENADE", "icon/grenade", "damage"},
    {"mine", "MINE", "icon/mine", "damage"},
    {"shield", "SHIELD", "icon/shield", "seconds"},
}};

/// A header figure: a small caption over a gold number.
UiText& headerValue(SceneObject& parent, const char* caption, Vec2 at) {
    // The suffix keeps this object's name apart from the number's, which is named by the bare
    // caption.
    ui::label(parent, std::string(caption) + " Caption", at + Vec2{0, 22}, caption, 18, false).size = {150,
                                                                                                       26};
    UiText& v = ui::label(parent, caption, at + Vec2{0, -10}, "0", 28, true, art::kCoin);
    v.size = {160, 38};
    return v;
}

void statsCard(SceneObject& page) {
    UiImage& card = panel(page, "Stats", {-268, 0}, {560, 450});
    auto& info = card.object().addBehaviour<GetPlayerInfo>();
    info.level = &headerValue(card.object(), "LEVEL", {-170, 172});
    info.upgradePoints = &headerValue(card.object(), "POINTS", {-20, 172});
    info.experince = &headerValue(card.object(), "XP", {160, 172});
    // Six rows 54 apart run from 96 down to -174. The last button, 48 high, ends at -198, inside
    // the card's lower edge at -225; a seventh row would be centred on -228, outside it.
    float y = 96.0f;
    for (const StatRow& r : kStatRows) {
        SceneObject& row = ui::uiObject(card.object(), r.caption, {0, y});
        columnLabel(row, "Caption", {-250, 0}, r.caption, 26, true, 160, false);
        // Member access binds tighter than .*, so this reads as info.*(r.value): the row picks the
        // slot and info owns it.
        info.*r.value = &columnLabel(row, "Value", {-10, 0}, "0", 26, true, 100, true, art::kCoin);
        info.*r.levels = &columnLabel(row, "Level", {110, 0}, "0/0", 22, false, 100, true);
        UiButton& b = quietButton(row, "Upgrade", {200, 0}, "ui/buttonGreen", "+", {96, 48}, 32);
        b.object().addBehaviour<PlaySoundOnClick>();
        b.object().addBehaviour<UpgradePlayerStatsOnClick>().statsUpgrade = r.upgrade;
        y -= 54.0f;
    }
}

/// 0 the caption, 1 the strength, 2 the level, 3 the lock, 4 the holder of the upgrade button.
void abilityEntry(SceneObject& card, const AbilityColumn& a, float x) {
    UiImage& entry = ui::image(card, a.name, {x, -22}, "", {156, 376});
    entry.color = Color::hex(0x2a2447, 0.9f);
    entry.raycastTarget = false;
    UiText& caption = ui::label(entry.object(), "Caption", {0, 60}, a.caption, 20, true);
    caption.size = {150, 96};
    UiText& strength = ui::label(entry.object(), "Strength", {0, 4}, "0", 32, true, art::kCoin);
    strength.size = {140, 44};
    UiText& level = ui::label(entry.object(), "Level", {0, -70}, "0/0", 22, false);
    level.size = {140, 30};
    // Built even though it starts hidden, so that it holds index 3.
    ui::image(entry.object(), "Lock", {0, -40}, "icon/lock", {56, 56}).object().setActive(false);
    SceneObject& holder = ui::uiObject(entry.object(), "Holder", {0, -134});
    UiButton& b = quietButton(holder, "Upgrade", {0, 0}, "ui/buttonGreen", "UPGRADE", {136, 56}, 22);
    b.object().addBehaviour<PlaySoundOnClick>();
    b.object().addBehaviour<UpgradeAbilityOnClick>().abilityName = a.name;
    // The icon and anything new must come after the holder, or the indexes 0 to 4 listed above
    // would shift.
    ui::image(entry.object(), "Icon", {0, 136}, a.icon, {64, 64}).raycastTarget = false;
    // Under the number, and hidden with it while the ability is locked.
    ui::label(strength.object(), "Unit", {0, -30}, a.unit, 18, false).size = {140, 24};
    entry.object().addBehaviour<GetPlayerAbilities>().abilityName = a.name;
}

void abilitiesCard(SceneObject& page) {
    UiImage& card = panel(page, "Abilities", {292, 0}, {540, 450});
    ui::label(card.object(), "Title", {0, 196}, "ABILITIES", 26, true, art::kCoin).size = {300, 36};
    // Columns stand at -170, 0 and 170. Entries are 156 wide, which leaves 14 between them and
    // puts the outer edges at 248 of the card's 270.
    float x = -170.0f;
    for (const AbilityColumn& a : kAbilities) {
        abilityEntry(card.object(), a, x);
        x += 170.0f;
    }
}
} // namespace

void buildCharacterPage(SceneObject& parent) {
    SceneObject& page = ui::uiObject(parent, "Hero Page", {0, 0});
    statsCard(page);
    abilitiesCard(page);
}

void buildCharacterScene(Scene& scene) {
    addScenePlayers(scene, sound::kMenuMusic);
    addCameraAndBackdrop(scene, "graveyard");
    SceneObject& canvasRoot = ui::canvas(scene.createRoot("Canvas"));
    coinPanel(canvasRoot);
    ui::label(canvasRoot, "Title", {640, 660}, "HERO", 56, true);
    // The two cards span -548 to 562 around the page's origin, so this holder places them from 92
    // to 1202 across the canvas.
    SceneObject& holder = ui::uiObject(canvasRoot, "Hero", {640, 345});
    buildCharacterPage(holder);
    backButton(canvasRoot);
    addPopupWindow(scene);
    addEscapeKey(scene, EscapeKey::Mode::backToMenu);
}

} // namespace game::screens
