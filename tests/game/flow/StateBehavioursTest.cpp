/*
 * Checks the small behaviours that set the game state of a level or react to it, and the object
 * that fades a scene. They reach the state through the static pointer of the game controller,
 * which the fixture spawns. A test gives a behaviour its state, then clicks, switches the object
 * off or steps a frame, and reads the controller's state or the object's active flag. A click can
 * arrive through a listener on the button or by method name, and both ways are covered.
 */
#include "game/flow/StateBehaviours.h"

#include "game/flow/GameController.h"
#include "game/flow/SceneController.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiButton.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using game::GameController;
using State = GameController::State;

namespace {

class StateFixture : public testing::Test {
  protected:
    // The runtime member is built before this body runs, so there is a scene world to spawn the
    // controller into.
    StateFixture() {
        gc = &platform::SceneObject::spawn(std::make_unique<platform::SceneObject>("GameController"))
                  .addBehaviour<GameController>();
    }
    platform::SceneObject& spawn(const char* name) {
        return platform::SceneObject::spawn(std::make_unique<platform::SceneObject>(name));
    }
    platform::TestRuntime rt;
    GameController* gc = nullptr;
};

} // namespace

TEST_F(StateFixture, ALevelStartsInStartAtSixtyFramesASecond) {
    // Starting from 30 shows that adding a controller sets the rate, which happens here without
    // stepping a frame.
    platform::Time::targetFrameRate = 30;
    auto& second = spawn("Second").addBehaviour<GameController>();
    EXPECT_EQ(second.state, State::start);
    EXPECT_EQ(GameController::s.get(), &second); // the newest holder is the level's
    EXPECT_EQ(platform::Time::targetFrameRate, 60);
}

TEST_F(StateFixture, SwitchingOffAChangeGameStateAppliesItsStateWithoutAClick) {
    auto& panel = spawn("Pause Panel");
    panel.addBehaviour<game::ChangeGameState>().state = State::pause;
    // The frame shows that an active object leaves the state alone; only switching it off below
    // applies it, and at once.
    rt.stepFrame();
    EXPECT_EQ(gc->state, State::start);
    panel.setActive(false);
    EXPECT_EQ(gc->state, State::pause);
}

TEST_F(StateFixture, ClickedStateButtonsSetTheirState) {
    game::ChangeGameState::defineUiMethods();
    auto& startButton = spawn("Start");
    startButton.addBehaviour<platform::UiButton>();
    startButton.addBehaviour<game::ChangeGameState>().state = State::play;
    auto& resume = spawn("Resume");
    auto& button = resume.addBehaviour<platform::UiButton>();
    // The second button sets a different state, so its check cannot pass on what the first click
    // left behind.
    resume.addBehaviour<game::ChangeStateOnClick>().state = State::rewards;
    rt.stepFrame(); // ChangeStateOnClick registers on its button when it starts

    ASSERT_TRUE(startButton.getBehaviour<platform::UiButton>()->click()); // OnClick by name
    EXPECT_EQ(gc->state, State::play);
    ASSERT_TRUE(button.click());
    EXPECT_EQ(gc->state, State::rewards);
}

TEST_F(StateFixture, ChangeStateOnClickAppliesOnceForItsOwnButtonAndAlsoWhenInvokedByName) {
    game::ChangeStateOnClick::defineUiMethods();
    auto& resume = spawn("Resume");
    auto& button = resume.addBehaviour<platform::UiButton>();
    auto& onClick = resume.addBehaviour<game::ChangeStateOnClick>();
    onClick.state = State::play;
    rt.stepFrame();
    // The behaviour was given no button, so it must have found the one on its own object when it
    // started.
    EXPECT_EQ(onClick.button, &button);

    // A listener added after it sees the state its click set, and resets it: were the state
    // applied a second time by name after the listeners, the reset would be undone.
    button.addListener([this] { gc->state = State::pause; });
    ASSERT_TRUE(button.click());
    EXPECT_EQ(gc->state, State::pause);

    gc->state = State::start;
    ASSERT_TRUE(platform::UiMethods::invoke(onClick, "OnClick")); // by name, no button involved
    EXPECT_EQ(gc->state, State::play);
    gc->state = State::start;
    ASSERT_TRUE(platform::UiMethods::invoke(onClick, "OnClick")); // and again: nothing was swallowed
    EXPECT_EQ(gc->state, State::play);
}

TEST(StateBehaviours, WithoutAGameStateHolderTheyLogOnceAndChangeNothing) {
    platform::TestRuntime rt;
    game::ChangeGameState::defineUiMethods();
    game::ChangeStateOnClick::defineUiMethods();
    auto& object = platform::SceneObject::spawn(std::make_unique<platform::SceneObject>("Orphan Button"));
    auto& button = object.addBehaviour<platform::UiButton>();
    object.addBehaviour<game::ChangeGameState>().state = State::pause;
    object.addBehaviour<game::ChangeStateOnClick>().state = State::play;
    // A new holder begins in start, so treating a missing holder as that state would hide this
    // object. It has to stay active.
    object.addBehaviour<game::DisableOnState>().state = State::start;
    rt.stepFrame();
    ASSERT_FALSE(GameController::s);
    // Anything logged while the behaviours started is dropped, which leaves only the lines caused
    // by the clicks below.
    platform::Log::clearCapture();
    // Three rounds of click and frame would give six lines if the two state buttons logged on
    // every click.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(button.click());
        rt.stepFrame();
    }
    int lines = 0;
    for (const auto& line : rt.logLines())
        lines += line.find("no game state holder") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 2) << "one line from each of the two state buttons, not one per click";
    EXPECT_TRUE(object.activeSelf());
}

TEST_F(StateFixture, DisableOnStateHidesItsObjectInTheFirstLateStepOfThatState) {
    auto& gameOverHidden = spawn("Controls");
    gameOverHidden.addBehaviour<game::DisableOnState>().state = State::gameover;
    // Three frames in another state show that the object is not hidden merely by running.
    rt.stepFrames(3);
    EXPECT_TRUE(gameOverHidden.activeSelf());
    gc->state = State::gameover;
    rt.stepFrame();
    EXPECT_FALSE(gameOverHidden.activeSelf());
}

TEST(SceneFade, ShowsItsFadeOutOnActivationAndItsFadeInOnRequest) {
    platform::TestRuntime rt;
    // The object is put together before it enters the scene, so both children exist and are hidden
    // when activation reaches the behaviour. Child 0 is the fade in, child 1 the fade out.
    auto object = std::make_unique<platform::SceneObject>("Fade");
    object->createChild("Fade In").setActive(false);
    object->createChild("Fade Out").setActive(false);
    auto& fade = object->addBehaviour<game::SceneFade>();
    platform::SceneObject& root = platform::SceneObject::spawn(std::move(object));
    // No frame has been stepped: spawning alone must bring up the fade out.
    EXPECT_TRUE(root.child(1)->activeSelf());
    EXPECT_FALSE(root.child(0)->activeSelf());
    fade.fadeIn();
    EXPECT_TRUE(root.child(0)->activeSelf());
    EXPECT_EQ(game::SceneFade::s.get(), &fade);
}
