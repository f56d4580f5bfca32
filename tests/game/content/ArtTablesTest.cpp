/*
 * Checks the art tables against the sprites registered in the atlas, and levels against the themes
 * they are drawn in. The tests that look up sprites call registerArt() first, since the atlas is
 * asked by name: "kind/part" for a figure, "bg/theme/layer" for a backdrop.
 */
#include "game/content/MenuScenes.h"
#include "game/content/art/Art.h"
#include "game/content/art/FigureKinds.h"
#include "game/content/art/Figures.h"
#include "game/content/art/Themes.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteAtlas.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <string>

using platform::SpriteAtlas;

TEST(ArtTables, EveryFigureRowHasAPaintedSpriteForEachOfItsPartsAndBuildsThem) {
    game::art::registerArt();
    platform::TestRuntime rt;
    // The exact count also keeps the loop below from passing on an empty table; a new figure has
    // to change it.
    ASSERT_EQ(game::art::figureKinds().size(), 34u); // the player and thirty-three creature figures
    for (const game::art::FigureKind& kind : game::art::figureKinds()) {
        ASSERT_FALSE(kind.parts.empty()) << kind.kind;
        for (const game::art::FigurePart& part : kind.parts)
            EXPECT_TRUE(SpriteAtlas::has(std::string(kind.kind) + "/" + part.part)) << kind.kind << part.part;
        // A fresh root for each kind, so the child count below belongs to one figure alone.
        auto& root = platform::SceneObject::spawn(std::make_unique<platform::SceneObject>("Root"));
        const platform::SceneObject& figure = game::art::buildFigure(root, kind.kind);
        EXPECT_EQ(figure.children().size(), kind.parts.size()) << kind.kind;
    }
    const auto* zombie = game::art::findFigureKind("zombie");
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->eyes.size(), 2u);
    // An unknown name gives null, not some fallback figure.
    EXPECT_EQ(game::art::findFigureKind("dragon"), nullptr);
}

TEST(ArtTables, EveryThemeHasItsFourBackdropLayers) {
    game::art::registerArt();
    ASSERT_EQ(game::art::levelThemes().size(), 7u);
    for (const game::art::Theme& theme : game::art::levelThemes())
        for (const char* layer : {"far", "mid", "near", "ground"})
            EXPECT_TRUE(SpriteAtlas::has("bg/" + std::string(theme.name) + "/" + layer))
                << theme.name << layer;
}

TEST(ArtTables, EachLevelIsDrawnInThePlaceItsTableNames) {
    struct Case {
        int level;
        const char* theme;
    };
    // The content plan: two levels a place, from the graveyard to the underworld.
    const Case cases[] = {{1, "graveyard"},   {2, "graveyard"},  {3, "oldtown"},     {5, "swamp"},
                          {7, "burntforest"}, {9, "witchhill"},  {11, "frozenpass"}, {12, "frozenpass"},
                          {13, "underworld"}, {15, "underworld"}};
    // Levels 11 and 12 check both halves of a pair; 13 and 15 show the last place reaching past
    // two levels.
    for (const auto& c : cases)
        EXPECT_EQ(game::levelTheme(c.level), c.theme) << c.level;
}
