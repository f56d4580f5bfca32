/*
 * Checks how the game state of a level drives its five panels, the time scale and the texts of the
 * start and win panels, and how a score becomes a letter. The fixture builds the panels in a fixed
 * order and the tests address them by index. A test sets the state on the game controller, steps
 * frames and looks at the panels and at Time::timeScale. Other tests add buttons, to check that
 * leaving a pause or clicking after the end of a level upsets neither the clock nor the result.
 */
#include "game/flow/PlayUIController.h"

#include "game/flow/ActionOnClick.h"
#include "game/flow/GameController.h"
#include "game/flow/LoadSceneOnClick.h"
#include "game/flow/RatingLetters.h"
#include "game/flow/StateBehaviours.h"
#include "game/profile/LevelManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiButton.h"
#include "tests/support/StoresFixture.h"

using game::GameController;
using State = GameController::State;
using platform::SceneObject;
using platform::Time;

// Each band includes its lower bound: 39 is still "D" and 40 is "D+", 94 is "A" and 95 is "A+".
// Scores below zero fall into "E" with the rest under 30.
TEST(RatingLetters, EveryBandOfTheWinPanel) {
    struct Case {
        int score;
        const char* letter;
    };
    const Case cases[] = {{-5, "E"},  {0, "E"},  {29, "E"},  {30, "D"},  {39, "D"},
                          {40, "D+"}, {50, "C"}, {60, "C+"}, {70, "B"},  {80, "B+"},
                          {89, "B+"}, {90, "A"}, {94, "A"},  {95, "A+"}, {100, "A+"}};
    for (const Case& c : cases)
        EXPECT_EQ(game::ratingLetter(c.score), c.letter) << "score " << c.score;
}

namespace {

class PanelsFixture : public screentest::StoresFixture {
  protected:
    void SetUp() override {
        StoresFixture::SetUp();
        gc = &spawn("GameController").addBehaviour<GameController>();
        // The order of the names matters: 0 Start, 1 Play, 2 Win, 3 Game Over, 4 Pause. Among the
        // win texts, 2 is Headshot, 3 Accuracy, 4 Coin Bonus and 6 Rating. Moving a name breaks
        // the indexes passed to on() and winLine().
        SceneObject& panels = spawn("Panels");
        for (const char* name : {"Start", "Play", "Win", "Game Over", "Pause"})
            panels.createChild(name);
        start = panels.child(0);
        text(*start, "Title");
        text(*start, "Level");
        win = panels.child(2);
        for (const char* name : {"Title", "Line", "Headshot", "Accuracy", "Coin Bonus", "Caption", "Rating"})
            text(*win, name);
        // The behaviour is added once the panels and their texts are complete, and the frame after
        // it lets it start and show the first state before a test looks.
        controller = &panels.addBehaviour<game::PlayUIController>();
        rt.stepFrame();
    }
    bool on(std::size_t panel) const { return controller->object().child(panel)->activeSelf(); }
    std::string winLine(std::size_t child) const {
        return win->child(child)->getBehaviour<platform::UiText>()->text();
    }

    GameController* gc = nullptr;
    game::PlayUIController* controller = nullptr;
    SceneObject* start = nullptr;
    SceneObject* win = nullptr;
};

} // namespace

TEST_F(PanelsFixture, StartsOnTheStartPanelWithTheSelectedLevel) {
    EXPECT_TRUE(on(0));
    for (std::size_t i : {1, 2, 3, 4})
        EXPECT_FALSE(on(i)) << i;
    // The state stays at start while the panel is hidden and the level changed, so the next frame
    // must show the panel and rewrite its text without a state change to trigger it.
    start->setActive(false);
    game::LevelManager::s->selectedLevel = 7;
    rt.stepFrame();
    EXPECT_TRUE(on(0));
    EXPECT_EQ(start->child(1)->getBehaviour<platform::UiText>()->text(), "Level 7");
}

TEST_F(PanelsFixture, PauseShowsAtOnceAndFreezesOneSecondOfGameTimeLater) {
    gc->state = State::play;
    rt.stepFrame();
    EXPECT_TRUE(on(1));
    gc->state = State::pause;
    rt.stepFrame();
    EXPECT_TRUE(on(4));
    EXPECT_FALSE(on(1));
    EXPECT_EQ(Time::timeScale, 1.0f);
    // One frame plus 0.9 s is still short of the second; the further 0.2 s takes it to about 1.1
    // s.
    rt.stepSeconds(0.9f);
    EXPECT_EQ(Time::timeScale, 1.0f) << "the game runs on under the pause panel for a second";
    rt.stepSeconds(0.2f);
    EXPECT_EQ(Time::timeScale, 0.0f);
}

TEST_F(PanelsFixture, ResumeWithinTheFirstSecondCancelsThePendingFreeze) {
    gc->state = State::play;
    rt.stepFrame();
    gc->state = State::pause;
    // Play returns half a second before the freeze is due, and the 1.5 s stepped afterwards run
    // well past that moment.
    rt.stepSeconds(0.5f);
    gc->state = State::play;
    rt.stepFrame();
    EXPECT_TRUE(on(1));
    EXPECT_FALSE(on(4));
    rt.stepSeconds(1.5f);
    EXPECT_EQ(Time::timeScale, 1.0f) << "the old freeze must not land in play";
}

TEST_F(PanelsFixture, ASceneButtonLeavingThePausePanelCancelsTheFreezeAndLoadsOnRealTime) {
    platform::SceneManager::registerScene("Elsewhere", [](platform::Scene& s) { s.createRoot("Marker"); });
    gc->state = State::play;
    rt.stepFrame();
    gc->state = State::pause;
    rt.stepFrame();
    SceneObject& menu = spawn("Menu Button");
    menu.addBehaviour<platform::UiButton>();
    menu.addBehaviour<game::LoadSceneOnClick>().sceneName = "Elsewhere";
    game::LoadSceneOnClick::defineUiMethods();
    // The freeze is due about 1.0 s into the pause and the load at about 0.6 + 0.5 = 1.1 s. Unless
    // the click cancels the freeze, time stops before the load. The 0.7 s that follow end near 1.3
    // s, past both.
    rt.stepSeconds(0.6f);
    // The load comes 0.5 s later, just after the freeze would have landed.
    ASSERT_TRUE(menu.getBehaviour<platform::UiButton>()->click());
    rt.stepSeconds(0.7f);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(platform::SceneManager::activeSceneName(), "Elsewhere");
}

TEST_F(PanelsFixture, ADelayedSceneLoadStillLeavesAFrozenLevel) {
    platform::SceneManager::registerScene("Elsewhere", [](platform::Scene& s) { s.createRoot("Marker"); });
    SceneObject& menu = spawn("Menu Button");
    auto& load = menu.addBehaviour<game::LoadSceneOnClick>();
    load.sceneName = "Elsewhere";
    rt.stepFrame();
    // Called directly, as this object has no button.
    load.OnClick();
    // With the scale at zero game time stands still, so the button's half second must be counted
    // in real time or the load would never come.
    Time::timeScale = 0.0f; // something froze the level right after the click
    rt.stepSeconds(0.6f);
    EXPECT_EQ(platform::SceneManager::activeSceneName(), "Elsewhere");
}

TEST_F(PanelsFixture, ARewardFreezesAndHidesThePlayPanelUntilPlayReturns) {
    gc->state = State::play;
    rt.stepFrame();
    // Unlike a pause, a reward stops time in the very frame that sees the state.
    gc->state = State::rewards;
    rt.stepFrame();
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_FALSE(on(1));
    gc->state = State::play;
    rt.stepFrame();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(on(1));
}

TEST_F(PanelsFixture, TheWinPanelReadsTheResultAndItsLetter) {
    // The results are in place before the state turns to win, so the frame that opens the panel
    // reads them. A score of 62 lies between 60 and 70, hence "C+".
    gc->totalHeadshot = 3;
    gc->accuracy = 62;
    gc->bonusLevelCoin = 1240;
    gc->score = 62;
    gc->state = State::win;
    rt.stepFrame();
    EXPECT_TRUE(on(2));
    EXPECT_EQ(winLine(2), "Headshot : 3");
    EXPECT_EQ(winLine(3), "Accuracy : 62 %");
    EXPECT_EQ(winLine(4), "Coin Bonus : +1240");
    EXPECT_EQ(winLine(6), "C+");
}

TEST_F(PanelsFixture, PauseResumeAndStateButtonsLeaveAFinishedLevelAsItIs) {
    game::ChangeGameState::defineUiMethods();
    SceneObject& pause = spawn("Pause");
    pause.addBehaviour<platform::UiButton>();
    pause.addBehaviour<game::ActionOnClick>().actionClick = game::ActionOnClick::ActionClick::Pause;
    SceneObject& resume = spawn("Resume");
    resume.addBehaviour<platform::UiButton>();
    resume.addBehaviour<game::ActionOnClick>().actionClick = game::ActionOnClick::ActionClick::Resume;
    SceneObject& startButton = spawn("Start");
    startButton.addBehaviour<platform::UiButton>();
    startButton.addBehaviour<game::ChangeStateOnClick>().state = State::play;
    rt.stepFrame();
    for (State finished : {State::win, State::gameover}) {
        gc->state = finished;
        for (SceneObject* b : {&pause, &resume, &startButton}) {
            // The click must report success, so an unchanged state means the behaviour ignored it
            // and not that the button was dead.
            ASSERT_TRUE(b->getBehaviour<platform::UiButton>()->click());
            EXPECT_EQ(gc->state, finished) << b->name;
        }
    }
    // The same pause button works during play, which shows that it was the finished level that
    // held it back above.
    gc->state = State::play;
    ASSERT_TRUE(pause.getBehaviour<platform::UiButton>()->click());
    EXPECT_EQ(gc->state, State::pause);
}
