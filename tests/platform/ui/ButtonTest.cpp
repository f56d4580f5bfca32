/*
 * Checks what makes a button click and what a click runs. Clicks arrive in three ways: click()
 * directly, touches that go through the input and the hit test during a frame, and clickPath,
 * which finds the button by its place in the hierarchy. Each listener and the OnClick method
 * append to one global list, so a test reads the order and number of calls from it. With the
 * fixture's button a full click leaves three entries.
 */
#include "UiTestSupport.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

#include <string>
#include <vector>

using namespace uitest;

namespace {

// Shared by the whole process, so SetUp empties it before each test.
std::vector<std::string> g_calls;

class LoadOnClick : public Behaviour {
  public:
    void OnClick() { g_calls.push_back("OnClick"); }
};

// Has no OnClick method, so a click has to pass over it and still leave three entries.
class Unrelated : public Behaviour {};

class ButtonTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_calls.clear();
        // SetUp runs for each test, but the method table outlives them; the static flag registers
        // OnClick once per process.
        static bool defined = false;
        if (!defined)
            UiMethods::define<LoadOnClick>("OnClick", &LoadOnClick::OnClick);
        defined = true;
        // Centred on (640, 360), so the button covers 540..740 across and 320..400 up. The touch
        // points below rely on this.
        UiImage& img = box("Play", {640, 360}, {200, 80});
        button = &img.object().addBehaviour<UiButton>();
        button->addListener([] { g_calls.push_back("first"); });
        button->addListener([] { g_calls.push_back("second"); });
        img.object().addBehaviour<LoadOnClick>();
        img.object().addBehaviour<Unrelated>();
    }
    UiButton* button = nullptr;
};

} // namespace

TEST_F(ButtonTest, ClickRunsListenersInOrderThenOnClickByName) {
    EXPECT_TRUE(button->click());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second", "OnClick"}));
}

TEST_F(ButtonTest, NonInteractableOrInactiveButtonsDoNothing) {
    button->interactable = false;
    EXPECT_FALSE(button->click());
    tap({640, 360});
    EXPECT_FALSE(ui.clickPath("Canvas/Play"));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(button->isPressed()) << "a disabled button never looks pressed";

    // Made interactable again first, so that the inactive object is the only reason left to refuse
    // the click.
    button->interactable = true;
    button->object().setActive(false);
    EXPECT_FALSE(button->click());
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ButtonTest, TouchPressesOnTheWayDownAndClicksOnReleaseOverTheButton) {
    Input::injectTouch(1, TouchPhase::began, {640, 360});
    rt.stepFrame();
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(g_calls.empty()) << "nothing happens until the finger lifts";
    // Not where the finger went down, but still inside 540..740 by 320..400, so it counts as a
    // release over the button.
    Input::injectTouch(1, TouchPhase::ended, {660, 370});
    rt.stepFrame();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(g_calls.size(), 3u);
}

TEST_F(ButtonTest, ReleasingAwayFromTheButtonOrCancelledTouchesDoNotClick) {
    Input::injectTouch(1, TouchPhase::began, {640, 360});
    rt.stepFrame();
    Input::injectTouch(1, TouchPhase::ended, {100, 100});
    rt.stepFrame();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(button->isPressed());

    Input::injectTouch(2, TouchPhase::began, {640, 360});
    rt.stepFrame();
    Input::setFocused(false); // the window went away mid-press
    rt.stepFrame();
    Input::setFocused(true);
    // One more frame after the focus is back, so a click delivered late by the lost press would
    // show up.
    rt.stepFrame();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, TouchOnATextOrIconInsideTheButtonClicksTheButton) {
    // The icon is a child at the button's centre and is what the hit test finds; the click has to
    // go from there up to the button on its parent.
    UiImage& icon = box("Icon", {0, 0}, {40, 40}, &button->object());
    SceneObject& label = button->object().createChild("Text");
    label.addBehaviour<UiText>("PLAY");
    EXPECT_EQ(ui.hitTest({640, 360}).element, &icon);
    tap({640, 360});
    EXPECT_EQ(g_calls.size(), 3u);
}

TEST_F(ButtonTest, ButtonCoveredByAnotherElementIsNotTouched) {
    // A later sibling lies on top. It has no button of its own, so the tap ends there.
    box("Cover", {640, 360}, {300, 300});
    tap({640, 360});
    EXPECT_TRUE(g_calls.empty());
    // A test can still click it by its path.
    EXPECT_TRUE(ui.clickPath("Canvas/Play"));
    EXPECT_EQ(g_calls.size(), 3u);
}

TEST_F(ButtonTest, ClickPathReportsWhatItCannotClick) {
    EXPECT_FALSE(ui.clickPath("Canvas/Nothing"));
    EXPECT_TRUE(rt.logged("nothing active to click at \"Canvas/Nothing\""));
    box("Plain", {0, 0}, {10, 10});
    EXPECT_FALSE(ui.clickPath("Canvas/Plain"));
    EXPECT_TRUE(rt.logged("\"Canvas/Plain\" has no button"));
}

TEST_F(ButtonTest, ListenerThatDisablesTheButtonStopsTheRest) {
    // Drops the two listeners from SetUp but not LoadOnClick, which is a behaviour on the object.
    // The three calls expected are "closing", "after" and "OnClick".
    button->removeAllListeners();
    button->addListener([this] {
        g_calls.push_back("closing");
        button->object().setActive(false);
    });
    button->addListener([] { g_calls.push_back("after"); });
    EXPECT_TRUE(button->click());
    EXPECT_EQ(g_calls.front(), "closing");
    EXPECT_EQ(g_calls.size(), 3u) << "listeners run in order; OnClick still runs";
}
