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
    ASSERT_EQ(game::art::figureKinds().size(), 11u); // the player and ten creature figures
    for (const game::art::FigureKind& kind : game::art::figureKinds()) {
        ASSERT_FALSE(kind.parts.empty()) << kind.kind;
        for (const game::art::FigurePart& part : kind.parts)
            EXPECT_TRUE(SpriteAtlas::has(std::string(kind.kind) + "/" + part.part)) << kind.kind << part.part;
        auto& root = platform::SceneObject::spawn(std::make_unique<platform::SceneObject>("Root"));
        const platform::SceneObject& figure = game::art::buildFigure(root, kind.kind);
        EXPECT_EQ(figure.children().size(), kind.parts.size()) << kind.kind;
    }
    const auto* zombie = game::art::findFigureKind("zombie");
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->eyes.size(), 2u);
    EXPECT_EQ(game::art::findFigureKind("dragon"), nullptr);
}

TEST(ArtTables, EveryThemeHasItsFourBackdropLayers) {
    game::art::registerArt();
    ASSERT_EQ(game::art::levelThemes().size(), 6u);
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
    const Case cases[] = {{1, "graveyard"},   {2, "graveyard"}, {3, "oldtown"},     {5, "swamp"},
                          {7, "burntforest"}, {9, "witchhill"}, {13, "underworld"}, {15, "underworld"}};
    for (const auto& c : cases)
        EXPECT_EQ(game::levelTheme(c.level), c.theme) << c.level;
}

TEST(LevelList, FifteenBoxesFitInThreeRowsAboveTheBackButton) {
    struct Case {
        int level;
        float x, y;
    };
    const Case cases[] = {{1, 320, 534}, {5, 960, 534}, {6, 320, 394}, {15, 960, 254}};
    for (const auto& c : cases) {
        const platform::Vec2 at = game::levelGridCell(c.level, 15);
        EXPECT_FLOAT_EQ(at.x, c.x) << c.level;
        EXPECT_FLOAT_EQ(at.y, c.y) << c.level;
    }
}

TEST(LevelList, MoreLevelsSqueezeTheRowsButNeverReachTheBackButtonOrEachOther) {
    // The Back button's top edge is at y 104, the title's lower edge at 612; a box is 112 high.
    for (int count : {15, 20}) {
        const platform::Vec2 first = game::levelGridCell(1, count);
        const platform::Vec2 last = game::levelGridCell(count, count);
        EXPECT_GT(last.y - 56.0f, 104.0f) << count;
        EXPECT_LE(first.y + 56.0f, 612.0f) << count;
        const platform::Vec2 below = game::levelGridCell(6, count);
        EXPECT_GE(first.y - below.y, 112.0f) << count << ": rows overlap";
    }
}
