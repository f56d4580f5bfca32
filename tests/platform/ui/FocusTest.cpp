/*
 * Drives the UI with keys, pad buttons and touches alone and checks which button holds the focus
 * and which get clicked. Each input is injected first and takes effect when a frame is stepped.
 * The fixture numbers its buttons 0 to 5 in the order they are made, and that one index ties
 * together their place in the grid, their place in the hierarchy and the entries in clicks. The
 * first navigation key only shows the focus; later ones move it or click.
 */
#include "platform/input/Gamepad.h"
#include "platform/ui/UiButton.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

/// A 3 x 2 grid of buttons (row-major, top row first) that counts its clicks.
class Focus : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col) {
                // Appended rather than "B" + to_string(...): GCC 12 at -O3 takes that insert for
                // an overlapping copy (-Wrestrict).
                std::string name = "B";
                name += std::to_string(row * 3 + col);
                // Columns stand at x 300, 600 and 900, rows at y 500 and 300. B4 is row 1, column
                // 1, so it lies at (600, 300).
                UiImage& img = box(name.c_str(), {300.0f + 300.0f * col, 500.0f - 200.0f * row}, {200, 80});
                UiButton& b = img.object().addBehaviour<UiButton>();
                // Copied into the listener: row and col have moved on by the time a click runs.
                const int index = row * 3 + col;
                b.addListener([this, index] { clicks.push_back(index); });
                buttons.push_back(&b);
            }
        rt.stepFrame();
    }
    // Down and up each get a frame of their own, so two presses of the same key in a row count as
    // two.
    void press(Key key) {
        Input::injectKey(key, true);
        rt.stepFrame();
        Input::injectKey(key, false);
        rt.stepFrame();
    }
    int focusedIndex() const {
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (ui.focused() == buttons[i])
                return static_cast<int>(i);
        // No button of the grid holds the focus.
        return -1;
    }

    std::vector<UiButton*> buttons;
    std::vector<int> clicks;
};

} // namespace

TEST_F(Focus, TabStepsInHierarchyOrderAndShiftTabStepsBackAroundTheEnds) {
    EXPECT_FALSE(ui.focusShown());
    press(Key::Tab);
    EXPECT_EQ(focusedIndex(), 0);
    EXPECT_TRUE(ui.focusShown());
    press(Key::Tab);
    EXPECT_EQ(focusedIndex(), 1);
    // Shift stays down over both presses: the first goes from 1 to 0, the second from 0 round to
    // 5.
    Input::injectKey(Key::LeftShift, true);
    press(Key::Tab);
    press(Key::Tab);
    EXPECT_EQ(focusedIndex(), 5); // round past the first
    Input::injectKey(Key::LeftShift, false);
    press(Key::Tab);
    EXPECT_EQ(focusedIndex(), 0);
}

TEST_F(Focus, ArrowsAndTheDpadMoveToTheNearestButtonThatWay) {
    press(Key::Tab); // B0, top left
    struct Step {
        Key key;
        int expected;
    } steps[] = {{Key::Right, 1}, {Key::Right, 2}, {Key::Right, 2}, // nothing further right: stays
                 {Key::Down, 5},  {Key::Left, 4},  {Key::Up, 1}};
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(focusedIndex(), s.expected);
    }
    // The focus is on B1 after the last arrow, so left leads to B0.
    Gamepad::injectButton(PadButton::dpadLeft, true);
    rt.stepFrame();
    EXPECT_EQ(focusedIndex(), 0);
    Gamepad::injectButton(PadButton::dpadLeft, false);
    rt.stepFrame();
}

TEST_F(Focus, EnterSpaceAndPadAClickTheFocusedButtonOnceTheRingShows) {
    press(Key::Return); // the first press only shows the focus
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(focusedIndex(), 0);
    press(Key::Return);
    press(Key::Right);
    press(Key::Space);
    Gamepad::injectButton(PadButton::a, true);
    rt.stepFrame();
    // Return clicks 0, Right moves to 1, then Space and the pad's button each click 1. The first
    // Return left no entry.
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 1}));
}

TEST_F(Focus, CoveredUnfocusableAndDimmedButtonsAreSkipped) {
    buttons[1]->focusable = false;
    buttons[2]->interactable = false;
    // Larger than the 200 x 80 button below it, so no part of B3 shows.
    box("Cover", {300, 300}, {260, 120}); // over B3, later in the hierarchy: on top
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        press(Key::Tab);
        seen.push_back(focusedIndex());
    }
    // With 1, 2 and 3 out, Tab visits 0, 4 and 5, and the fourth press wraps round to 0.
    EXPECT_EQ(seen, (std::vector<int>{0, 4, 5, 0}));
}

TEST_F(Focus, ATouchHidesTheRingAndNavigationOffIgnoresTheKeys) {
    press(Key::Tab);
    ASSERT_TRUE(ui.focusShown());
    // An empty corner, so the touch hides the ring without clicking anything.
    tap({20, 20});
    EXPECT_FALSE(ui.focusShown());
    ui.navigation = false;
    press(Key::Tab);
    press(Key::Return);
    EXPECT_FALSE(ui.focusShown());
    EXPECT_TRUE(clicks.empty());
}
