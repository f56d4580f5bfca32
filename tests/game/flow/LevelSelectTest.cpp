/*
 * Drives the level menu from choosing a level to loading it, along with the cover that hides
 * loading. A level box draws its state from the level store and, when clicked, sets the selected
 * level there and moves the tab selector on. The play button moves through the remaining tabs and
 * finally loads the scene, while a readout and a marker follow the same selected level. The tests
 * build these objects by hand, so child order and the links between objects must match what the
 * behaviours look up.
 */
#include "game/flow/ButtonSelector.h"
#include "game/flow/LevelBox.h"
#include "game/flow/LoadingController.h"
#include "game/flow/PlayOnClick.h"
#include "game/presentation/PanelFades.h"
#include "game/profile/LevelManager.h"
#include "platform/ui/UiButton.h"
#include "tests/support/StoresFixture.h"

using platform::Color;
using platform::SceneManager;
using platform::SceneObject;
using platform::UiText;

namespace {

// Lays out three tabs with a panel for each and a highlight that selects among them. The grid for
// the boxes hangs in the first panel, so moving to another tab hides the boxes with it.
class SelectFixture : public screentest::StoresFixture {
  protected:
    void SetUp() override {
        SceneManager::registerScene("Level-3", [](platform::Scene& s) { s.createRoot("Marker"); });
        StoresFixture::SetUp();
        SceneObject& tabs = spawn("Tabs");
        selector = &tabs.createChild("Highlight").addBehaviour<game::ButtonSelector>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& tab = tabs.createChild("Tab " + std::to_string(i));
            // The tabs stand at x = 100, 300 and 500, so a highlight at 300 means tab 1.
            tab.transform().setPosition({100.0f + 200.0f * static_cast<float>(i), 600, 0});
            SceneObject& panel = spawn(("Panel " + std::to_string(i)).c_str());
            // Only the first panel is on, in line with the selector starting at tab 0.
            panel.setActive(i == 0);
            selector->sel.push_back({&tab, &panel});
        }
        list = &selector->sel[0].panel->createChild("Grid");
    }
    /// A box laid out as the level menu's: title, button (with its text), rating.
    game::LevelBox& box(int level) {
        // The order of the children matters: 0 is the title, 1 the button, whose own child 0 is
        // its text, and 2 the rating. They are made before the LevelBox is added, so it finds them
        // when it starts.
        SceneObject& o = list->createChild("Box " + std::to_string(level));
        text(o, "Title");
        SceneObject& b = o.createChild("Button");
        b.addBehaviour<platform::UiButton>();
        text(b, "Text", "PLAY");
        text(o, "Rating");
        auto& lb = o.addBehaviour<game::LevelBox>();
        // The level is set before the next frame runs, so the box draws the right one from its
        // start.
        lb.level = level;
        return lb;
    }
    static std::string childText(const game::LevelBox& b, std::size_t i) {
        return b.object().child(i)->getBehaviour<UiText>()->text();
    }
    game::LevelManager& levels() { return *game::LevelManager::s; }

    game::ButtonSelector* selector = nullptr;
    SceneObject* list = nullptr;
};

} // namespace

TEST(LevelBoxRating, LettersAndColoursOfTheBestScore) {
    const Color gold{1.0f, 205.0f / 255.0f, 0.0f};
    const Color purple{154.0f / 255.0f, 23.0f / 255.0f, 156.0f / 255.0f};
    const Color darkRed{150.0f / 255.0f, 0.0f, 0.0f};
    const Color darkBlue{0.0f, 11.0f / 255.0f, 126.0f / 255.0f};
    const Color green{18.0f / 255.0f, 99.0f / 255.0f, 2.0f / 255.0f};
    struct Case {
        int score;
        const char* letter;
        Color color;
    };
    // The cases sit on both sides of the borders where they can: 94 and 95 part A from A+, and 29
    // and 30 part E from D. A plus changes the letter but not the colour.
    const Case cases[] = {{94, "A", gold},   {95, "A+", gold},    {89, "B+", purple},   {29, "E", darkRed},
                          {1, "E", darkRed}, {30, "D", darkBlue}, {45, "D+", darkBlue}, {55, "C", green}};
    for (const Case& c : cases) {
        EXPECT_EQ(game::LevelBox::getRate(c.score), c.letter) << c.score;
        const Color got = game::LevelBox::getRateColor(c.score);
        EXPECT_FLOAT_EQ(got.r, c.color.r) << c.score;
        EXPECT_FLOAT_EQ(got.g, c.color.g) << c.score;
        EXPECT_FLOAT_EQ(got.b, c.color.b) << c.score;
        EXPECT_FLOAT_EQ(got.a, 1.0f) << c.score;
    }
    EXPECT_EQ(game::LevelBox::getRate(0), "") << "an unscored level has no letter";
}

TEST_F(SelectFixture, BoxesShowLockedUnscoredAndScoredLevels) {
    // Sets up the three states: level 1 open with a score of 95, level 2 open without a score,
    // level 3 left locked.
    levels().unlockLevel(2);
    levels().updateLevel(1, 95);
    game::LevelBox& scored = box(1);
    game::LevelBox& unscored = box(2);
    game::LevelBox& locked = box(3);
    rt.stepFrame();

    EXPECT_EQ(childText(scored, 0), "Level 1");
    EXPECT_EQ(childText(scored, 2), "A+");
    EXPECT_TRUE(scored.enable);
    EXPECT_EQ(childText(unscored, 2), "?");
    EXPECT_TRUE(unscored.enable);
    EXPECT_EQ(childText(locked, 0), "LOCKED");
    EXPECT_EQ(locked.object().child(1)->child(0)->getBehaviour<UiText>()->text(), "LOCKED");
    EXPECT_EQ(childText(locked, 2), "?");
    EXPECT_FALSE(locked.enable);
    EXPECT_FALSE(locked.button->interactable);
    // This calls the box directly and so goes around the disabled button; the box itself has to
    // refuse too.
    locked.click();
    EXPECT_EQ(levels().selectedLevel, 1) << "a locked level cannot be chosen";
}

TEST_F(SelectFixture, ALockedBoxShakesAndComesBackToItsPlace) {
    game::LevelBox& locked = box(3);
    // Placed before the first frame and away from the origin, so a shake that returned to 0 and
    // not to the box's own place would be noticed.
    locked.object().transform().setLocalPosition({50, 20, 0});
    rt.stepFrame();
    locked.refuse();
    rt.stepFrames(3);
    EXPECT_NE(locked.object().transform().localPosition().x, 50.0f);
    rt.stepSeconds(0.5f);
    // The comparison is exact: the shake must end by restoring the stored position, since adding
    // up offsets could leave a small remainder.
    EXPECT_EQ(locked.object().transform().localPosition().x, 50.0f);
    EXPECT_EQ(locked.object().transform().localPosition().y, 20.0f);
}

TEST_F(SelectFixture, ChoosingALevelThenNextThenPlayLoadsIt) {
    levels().unlockLevel(3);
    game::LevelBox& third = box(3);
    SceneObject& play = spawn("Play");
    play.addBehaviour<platform::UiButton>();
    // The label starts empty, so the words read later can only have been written by the play
    // button's behaviour.
    UiText& label = text(play, "Text", "");
    auto& playButton = play.addBehaviour<game::PlayOnClick>();
    SceneObject& readout = spawn("Selected");
    auto& chosen = readout.addBehaviour<UiText>();
    readout.addBehaviour<game::GetSelectedLevel>();
    rt.stepFrame();
    EXPECT_EQ(chosen.text(), "Level 1");

    // One click does two things: it stores level 3 as the selection and moves the selector from
    // tab 0 to tab 1.
    third.click();
    rt.stepFrame();
    EXPECT_EQ(levels().selectedLevel, 3);
    EXPECT_EQ(selector->selected, 1);
    EXPECT_FALSE(selector->sel[0].panel->activeSelf()) << "the level list is hidden";
    EXPECT_TRUE(selector->sel[1].panel->activeSelf());
    EXPECT_EQ(selector->object().transform().position().x, 300.0f) << "the highlight sits under tab 1";
    EXPECT_EQ(label.text(), "Next");
    EXPECT_EQ(chosen.text(), "Level 3");

    // The first press only moves on from tab 1 to tab 2, where the label changes to Play; it takes
    // the second press, on the last tab, to load the level.
    playButton.click();
    rt.stepFrame();
    EXPECT_EQ(selector->selected, 2);
    EXPECT_EQ(label.text(), "Play");
    playButton.click();
    // Loading is spread over frames, so twice the nominal number leaves room for the click to be
    // handled and the scene to be switched.
    rt.stepFrames(2 * SceneManager::kAsyncLoadFrames);
    EXPECT_EQ(SceneManager::activeSceneName(), "Level-3");
}

TEST_F(SelectFixture, TheMarkerSitsOnTheSelectedBox) {
    // The boxes stand at x = 100, 200 and 300, so with level 2 selected the marker belongs at 200.
    for (int level = 1; level <= 3; ++level)
        box(level).object().transform().setLocalPosition({100.0f * static_cast<float>(level), 0, 0});
    SceneObject& marker = list->createChild("Marker");
    marker.addBehaviour<game::MoveOnSelectedLevel>();
    levels().selectedLevel = 2;
    rt.stepFrame();
    EXPECT_EQ(marker.transform().position().x, 200.0f);
}

TEST_F(SelectFixture, TheCoverShowsItsObjectsForAFrameThenFadesAway) {
    SceneObject& holder = spawn("Loading");
    SceneObject& cover = holder.createChild("Cover");
    // Both fades start disabled, so a fade found running later was started by the loading
    // controller.
    cover.addBehaviour<game::PanelFadeIn>().setEnabled(false);
    auto& out = cover.addBehaviour<game::PanelFadeOut>();
    out.setEnabled(false);
    out.duration = 0.2f;
    SceneObject& warm = spawn("Warm Up");
    warm.setActive(false);
    auto& loading = holder.addBehaviour<game::LoadingController>();
    loading.objToLoad.push_back(&warm);
    rt.stepFrame();
    EXPECT_TRUE(warm.activeSelf()) << "on from the cover's first start";
    // After a few frames the warmed-up object is switched off again and the fade-out begins, in
    // that order, so the cover still hides the object while it is on.
    rt.stepFrames(3);
    EXPECT_FALSE(warm.activeSelf());
    EXPECT_TRUE(out.enabled());
    // 0.3 seconds outlasts the fade of 0.2, after which the cover has to switch itself off.
    rt.stepSeconds(0.3f);
    EXPECT_FALSE(cover.activeSelf()) << "faded away";
    // Fading in has to undo the end state: the cover goes back on and the fade-out is disabled,
    // otherwise the two fades would work against each other.
    loading.fadeIn();
    EXPECT_TRUE(cover.activeSelf());
    EXPECT_TRUE(cover.getBehaviour<game::PanelFadeIn>()->enabled());
    EXPECT_FALSE(out.enabled());
}
