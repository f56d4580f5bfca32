// The autoplay player in a real level: wherever the fight takes it, its figure is never drawn
// under the thumb buttons over the field's bottom corners.
#include "game/content/Content.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/GameController.h"
#include "game/flow/SceneController.h"
#include "game/player/AutoPlayer.h"
#include "game/profile/ProfileFile.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiElement.h"
#include "tests/game/content/GameRuntime.h"
#include "tests/support/TestRuntime.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct ButtonBox {
    const char* name;
    float left = 0, right = 0, top = 0;
};

/// The bot on for every level while a test runs, as --autoplay sets it.
struct BotOn {
    BotOn() { game::AutoPlayer::playsEveryLevel = true; }
    ~BotOn() { game::AutoPlayer::playsEveryLevel = false; }
};

} // namespace

TEST(BotFieldBand, TheBotsFigureStaysClearOfTheThumbButtonsThroughAFight) {
    GameRuntime content;
    platform::TestRuntime& rt = content.rt;
    const BotOn bot;
    ASSERT_TRUE(rt.loadScene(game::kStartupScene));
    ASSERT_TRUE(
        rt.stepUntil([] { return !game::SceneController::s || !game::SceneController::s->operation; }, 240));
    game::SceneController::s->loadLevelName("Level-2");
    ASSERT_TRUE(rt.stepUntil([] { return !game::SceneController::s->operation; }, 240));
    ASSERT_TRUE(rt.stepUntil([] { return game::gameStateIs(game::GameController::State::play); }, 900));

    ButtonBox boxes[] = {{"Button Left"}, {"Button Right"}, {"Button Jump"}, {"Button Reload"}};
    for (ButtonBox& b : boxes) {
        const platform::SceneObject* o = platform::SceneObject::findByName(b.name);
        ASSERT_NE(o, nullptr) << b.name;
        const auto* e = o->getBehaviour<platform::UiElement>();
        ASSERT_NE(e, nullptr) << b.name;
        platform::Vec2 c[4];
        e->screenCorners(c);
        b.left = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
        b.right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        b.top = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    }
    // A lull (the spawner held back) with a coin where a monster fell, by the band's edge and
    // then out under the buttons, on one side and then the other: the bot walks to coins as a
    // player picks them up. The coin stays where it is put: nobody collects it.
    platform::SceneObject* spawner = platform::SceneObject::findByName("WavesController");
    ASSERT_NE(spawner, nullptr);
    spawner->setActive(false);
    auto bait = std::make_unique<platform::SceneObject>("Coin");
    bait->tag = "Coin";
    platform::SceneObject& coin = platform::SceneObject::spawn(std::move(bait));
    struct Place {
        int frame;
        float x;
    };
    const Place places[] = {{0, -7.0f}, {4 * 60, -12.0f}, {8 * 60, 8.0f}, {12 * 60, 12.0f}};
    const platform::SceneObject* player = platform::SceneObject::findWithTag("Player");
    ASSERT_NE(player, nullptr);
    const platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Half the figure's width, in world units.
    constexpr float kHalfBody = 0.6f;
    float leftmost = 0, rightmost = 0;
    for (int frame = 0; frame < 16 * 60 && !game::GameController::s->isOver(); ++frame) {
        for (const Place& p : places)
            if (frame == p.frame)
                coin.transform().setPosition({p.x, 0.3f, 0});
        rt.stepFrame();
        const platform::Vec3 feet = player->transform().position();
        leftmost = std::min(leftmost, feet.x);
        rightmost = std::max(rightmost, feet.x);
        const platform::Vec3 lo = camera->worldToScreenPoint(feet - platform::Vec3{kHalfBody, 0, 0});
        const platform::Vec3 hi = camera->worldToScreenPoint(feet + platform::Vec3{kHalfBody, 0, 0});
        for (const ButtonBox& b : boxes) {
            const bool under = hi.x > b.left && lo.x < b.right && lo.y < b.top;
            ASSERT_FALSE(under) << "frame " << frame << ": the figure at x " << feet.x << " is under "
                                << b.name;
        }
    }
    // It did walk to the coins on both sides: the check covered the walks, not a player standing.
    EXPECT_LT(leftmost, -5.0f);
    EXPECT_GT(rightmost, 5.0f);
}
