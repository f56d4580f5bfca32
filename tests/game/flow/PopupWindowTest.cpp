/*
 * Opens and closes the windows of the one popup object and checks which of its five children are
 * active. The children are a backdrop and four windows, addressed by index. Opening a window
 * leaves others open, while close() shuts them all together with the backdrop. The fixture builds
 * the popup through the game's own scene code and picks it up from its static pointer.
 */
#include "game/flow/PopupWindow.h"

#include "game/content/LevelScene.h"
#include "game/content/UiKit.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using game::PopupWindow;
using platform::SceneObject;

namespace {

class PopupFixture : public testing::Test {
  protected:
    // The runtime is a member, so it is already running when this body spawns objects. The popup's
    // static pointer is set during the build, with no frame stepped.
    PopupFixture() {
        SceneObject& canvas = game::ui::canvas(SceneObject::spawn(std::make_unique<SceneObject>("Canvas")));
        popupObject = &game::addPopupWindow(canvas);
        popup = PopupWindow::s.get();
    }
    bool on(std::size_t child) const { return popupObject->child(child)->activeSelf(); }
    platform::TestRuntime rt;
    SceneObject* popupObject = nullptr;
    PopupWindow* popup = nullptr;
};

} // namespace

TEST_F(PopupFixture, StartsClosed) {
    ASSERT_NE(popup, nullptr);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FALSE(on(i)) << i;
}

TEST_F(PopupFixture, ASecondMessageReplacesTheFirstInTheOneMessageWindow) {
    popup->show("a");
    popup->show("b");
    EXPECT_TRUE(on(PopupWindow::kBackdrop));
    EXPECT_TRUE(on(PopupWindow::kMessage));
    // Child 1 of the message window is its text.
    EXPECT_EQ(popupObject->child(1)->child(1)->getBehaviour<platform::UiText>()->text(), "b");
    EXPECT_FALSE(on(PopupWindow::kExit));
}

TEST_F(PopupFixture, WindowsStackAndCloseShutsAllFive) {
    popup->show("Not enough coins");
    popup->rateWindow();
    EXPECT_TRUE(on(PopupWindow::kMessage));
    EXPECT_TRUE(on(PopupWindow::kRate));
    popup->exitWindow();
    popup->rewardsVideoWindow();
    EXPECT_TRUE(on(PopupWindow::kExit));
    EXPECT_TRUE(on(PopupWindow::kRewardsVideo));
    // By now the backdrop and all four windows have been opened, so each of the five checks below
    // tests a real change.
    popup->close();
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FALSE(on(i)) << i;
}

TEST_F(PopupFixture, AWindowsOwnButtonClosesThePopup) {
    popup->show("x");
    // The frame lets the behaviours start before the button is clicked.
    rt.stepFrame();
    ASSERT_TRUE(popupObject->find("Message Window/OK")->getBehaviour<platform::UiButton>()->click());
    EXPECT_FALSE(on(PopupWindow::kBackdrop));
    EXPECT_FALSE(on(PopupWindow::kMessage));
}

TEST(PopupWindow, AMissingWindowOpensNothingAndIsLoggedOnce) {
    platform::TestRuntime rt;
    auto& o = SceneObject::spawn(std::make_unique<SceneObject>("Bare Popup"));
    // Only a hidden backdrop exists, so both calls below ask for windows that are not there.
    o.createChild("Backdrop").setActive(false);
    auto& popup = o.addBehaviour<PopupWindow>();
    popup.rateWindow();
    popup.rewardsVideoWindow();
    EXPECT_FALSE(o.child(0)->activeSelf()); // no backdrop over nothing
    int lines = 0;
    for (const auto& l : rt.logLines())
        lines += l.find("has no window") != std::string::npos;
    // Two different windows were missing, yet the popup logs one line in total and not one for
    // each window.
    EXPECT_EQ(lines, 1);
}
