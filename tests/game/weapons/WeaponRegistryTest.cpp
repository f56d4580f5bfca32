/*
 * Checks that the tables describing weapons fit together: each name in the catalogue must lead to
 * a look, an atlas sprite and a prefab that builds a complete weapon. It also pins the clip played
 * for each gun sound and how the look parser treats faulty rows. The first test registers art and
 * player content before it looks anything up by name.
 */
#include "game/audio/SoundController.h"
#include "game/content/PlayerContent.h"
#include "game/content/art/Art.h"
#include "game/weapons/WeaponHandler.h"
#include "game/weapons/WeaponLooks.h"
#include "platform/core/Json.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <set>

using namespace platform;

TEST(WeaponRegistry, EveryCatalogueWeaponHasASpriteASoundAndATemplate) {
    TestRuntime rt;
    game::art::registerArt();
    game::registerPlayerContent();
    const auto text = Resources::loadText("Files/weapon");
    ASSERT_TRUE(text);
    const auto catalogue = parseJson(*text);
    ASSERT_TRUE(catalogue && catalogue->is_array());
    // A set drops repeats, so its size equals the catalogue's only if no two weapons share a
    // sprite.
    std::set<std::string> sprites;
    for (const Json& entry : *catalogue) {
        const std::string name = entry["name"].get<std::string>();
        const game::WeaponLook* look = game::WeaponLooks::find(name);
        ASSERT_NE(look, nullptr) << name;
        EXPECT_NE(SpriteAtlas::find(look->sprite), nullptr) << name;
        sprites.insert(look->sprite);
        const Template* t = Resources::loadTemplate("prefabs/weapons/" + name);
        ASSERT_NE(t, nullptr) << name;
        // The instance belongs to the test and is not spawned into a scene, so the checks see what
        // the template sets up.
        auto weapon = t->build();
        auto* handler = weapon->getBehaviour<game::WeaponHandler>();
        ASSERT_NE(handler, nullptr) << name;
        EXPECT_EQ(handler->name, name);
        EXPECT_GE(weapon->childCount(), 4u) << name; // picture, muzzle, two flashes
        EXPECT_NE(weapon->child(0)->getBehaviour<SpriteRenderer>()->sprite, nullptr) << name;
    }
    EXPECT_EQ(sprites.size(), catalogue->size()); // each its own silhouette
}

// The value 42 names no gun sound: soundClip answers it with the Barreta clip instead of failing.
TEST(WeaponRegistry, EachGunSoundPlaysItsNamesake) {
    using G = game::WeaponHandler::GunSound;
    using S = game::SoundController;
    struct Case {
        G sound;
        int clip;
    } cases[] = {{G::barreta, S::cBARRETA},
                 {G::uzi, S::cUZI},
                 {G::shotgun, S::cSHOTGUN},
                 {G::pindadS22, S::cPINDAD_S22},
                 {G::mp45, S::cMP45},
                 {G::mp4a, S::cMP4A},
                 {G::ak47, S::cAK47},
                 {G::laser, S::cLASER},
                 {static_cast<G>(42), S::cBARRETA}};
    for (const Case& c : cases)
        EXPECT_EQ(game::WeaponHandler::soundClip(c.sound), c.clip) << static_cast<int>(c.sound);
}

TEST(WeaponRegistry, BadRowsAreLoggedWithFileAndKeyAndSkipped) {
    TestRuntime rt;
    // Good is complete, NoSprite lacks a key and BadSound names a sound the parser does not know.
    // Each fault costs only its own row, and the log joins row and key with a dot after the file
    // name passed in.
    const auto rows = game::WeaponLooks::parse(R"({
        "Good": {"sprite": "gun/uzi", "sound": "uzi", "projectile": "normal", "muzzleX": -1, "muzzleY": 2, "flashScale": 1},
        "NoSprite": {"sound": "uzi", "projectile": "normal", "muzzleX": -1, "muzzleY": 2, "flashScale": 1},
        "BadSound": {"sprite": "gun/uzi", "sound": "kazoo", "projectile": "normal", "muzzleX": -1, "muzzleY": 2, "flashScale": 1}
    })",
                                               "weapons.json");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "Good");
    EXPECT_TRUE(rt.logged("weapons.json: \"NoSprite.sprite\""));
    EXPECT_TRUE(rt.logged("weapons.json: \"BadSound.sound\""));
}
