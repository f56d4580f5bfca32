/*
 * Checks the offer to rate the game, the buttons that open a web address and the message fetched
 * at start-up, stepping frames by hand through TestRuntime. The rate tests load a scene that holds
 * the SceneController, which then loads "Menu" and has to live on through that and later loads.
 * Its playing clock decides when the offer is due, and the menu's popup is where it appears. The
 * link tests add a button to that popup's rate window and click it. The message tests fetch over a
 * local connection, so they wait in real time as well as in frames.
 */
#include "game/flow/PopupWindow.h"
#include "game/flow/SceneController.h"
#include "game/rewards/GetWebData.h"
#include "game/rewards/OpenUrlOnClick.h"
#include "platform/core/Config.h"
#include "platform/core/Settings.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRuntime.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using game::PopupWindow;
using game::SceneController;
using platform::SceneManager;
using testsupport::LocalHttpServer;

namespace {

/// A popup window laid out as the game's: backdrop, message (text at child 1), exit, rate, video.
void addPopup(platform::Scene& scene) {
    auto& popup = scene.createRoot("Popup");
    popup.addBehaviour<PopupWindow>();
    // The order matters: the popup's windows are looked up by child index (kMessage, kRate). All
    // start off, so an active one was opened by the code under test.
    for (const char* name : {"Backdrop", "Message", "Exit", "Rate", "Rewards Video"})
        popup.createChild(name).setActive(false);
    auto* message = popup.child(PopupWindow::kMessage);
    message->createChild("Title");
    message->createChild("Text").addBehaviour<platform::UiText>();
}

bool rateWindowOpen() {
    return PopupWindow::s && PopupWindow::s->object().child(PopupWindow::kRate)->activeSelf();
}

bool messageShown() {
    return PopupWindow::s && PopupWindow::s->object().child(PopupWindow::kMessage)->activeSelf();
}

/// Steps frames while the worker thread gets real time to answer, up to about 5 s.
template <class Pred> bool stepUntilAnswered(platform::TestRuntime& rt, Pred pred) {
    for (int i = 0; i < 1000; ++i) {
        if (pred())
            return true;
        rt.stepFrame();
        // Without this pause the 1000 frames could run out before a socket answers.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}

std::string messageText() {
    return PopupWindow::s->object()
        .child(PopupWindow::kMessage)
        ->child(1)
        ->getBehaviour<platform::UiText>()
        ->text();
}

class RatePrompt : public testing::Test {
  protected:
    // Settings and config are reached through static calls, not owned by the fixture, so each test
    // begins by clearing them; a "Rate" of 1 left behind would suppress the offer.
    void SetUp() override {
        platform::TestAccess::resetSettings();
        platform::TestAccess::setConfig(platform::Json::object());
        SceneManager::registerScene(
            "Rate Start", [](platform::Scene& s) { s.createRoot("Loader").addBehaviour<SceneController>(); });
        SceneManager::registerScene("Menu", addPopup);
        SceneManager::registerScene("Level-2", [](platform::Scene& s) { s.createRoot("Level"); });
    }
    void TearDown() override { platform::TestAccess::resetConfig(); }

    /// The start-up scene, then "Menu" as the loader's first start asks.
    void startInMenu() {
        ASSERT_TRUE(rt.loadScene("Rate Start"));
        ASSERT_TRUE(goTo("Menu"));
    }
    // Waits for both signs of a finished load, the active scene's name and the cleared operation,
    // so that a test does not step on while the loader is still busy.
    bool goTo(const char* scene) {
        SceneController::s->loadLevelName(scene);
        return rt.stepUntil(
            [&] { return SceneManager::activeSceneName() == scene && !SceneController::s->operation; }, 120);
    }
    SceneController& loader() { return *SceneController::s; }

    platform::TestRuntime rt;
};

} // namespace

TEST_F(RatePrompt, APlayerWhoRatedNeverSeesItAndTheClockStaysAtZero) {
    platform::Settings::setInt("Rate", 1);
    startInMenu();
    rt.stepSeconds(5.0f);
    EXPECT_EQ(loader().playingTime, 0.0f);
    // Pushed past the 300 s limit, so what holds the offer back here is the stored rating and not
    // just the stopped clock.
    loader().playingTime = 301.0f;
    rt.stepSeconds(3.0f);
    EXPECT_FALSE(loader().showRateWindow);
    EXPECT_FALSE(rateWindowOpen());
}

TEST_F(RatePrompt, ExactlyThreeHundredSecondsKeepsCountingAndOnlyMoreOpensItTwoSecondsLater) {
    startInMenu();
    loader().playingTime = 300.0f;
    rt.stepFrame();
    EXPECT_FALSE(loader().showRateWindow); // 300 is not above 300: this frame still counts
    EXPECT_GT(loader().playingTime, 300.0f);
    rt.stepFrame();
    EXPECT_TRUE(loader().showRateWindow);
    rt.stepSeconds(1.9f);
    EXPECT_FALSE(rateWindowOpen());
    rt.stepSeconds(0.2f);
    EXPECT_TRUE(rateWindowOpen());
}

TEST_F(RatePrompt, PausedTimeDoesNotCount) {
    startInMenu();
    const float before = loader().playingTime;
    platform::Time::timeScale = 0.0f;
    rt.stepSeconds(2.0f);
    EXPECT_EQ(loader().playingTime, before);
    platform::Time::timeScale = 1.0f;
}

TEST_F(RatePrompt, PassedDuringALevelItOpensBackInTheMenuAndOnlyOncePerRun) {
    startInMenu();
    ASSERT_TRUE(goTo("Level-2"));
    loader().playingTime = 301.0f;
    rt.stepSeconds(5.0f);
    EXPECT_FALSE(loader().showRateWindow);

    ASSERT_TRUE(goTo("Menu"));
    rt.stepSeconds(2.1f);
    EXPECT_TRUE(rateWindowOpen());
    PopupWindow::s->close();

    // Leaving and returning repeats the step that brought the offer up the first time; 5 s would
    // be ample for a second one.
    ASSERT_TRUE(goTo("Level-2"));
    ASSERT_TRUE(goTo("Menu"));
    rt.stepSeconds(5.0f);
    EXPECT_FALSE(rateWindowOpen());
}

TEST_F(RatePrompt, MenuLeftBeforeTheWindowOpensDefersTheOfferToTheNextMenu) {
    startInMenu();
    loader().playingTime = 301.0f;
    rt.stepFrame();
    ASSERT_TRUE(loader().showRateWindow);
    ASSERT_TRUE(goTo("Level-2")); // within the two seconds
    rt.stepSeconds(3.0f);
    // Leaving withdraws the flag, and the offer that never showed is not spent: the next menu
    // starts its two seconds anew.
    EXPECT_FALSE(loader().showRateWindow);

    ASSERT_TRUE(goTo("Menu"));
    rt.stepSeconds(2.1f);
    EXPECT_TRUE(rateWindowOpen());
}

namespace {

struct LinkCase {
    const char* name;
    const char* opener;
    const char* url;
    bool isRate;
    int rateStored; // -1: the key stays absent
};

// WithParamInterface and not TestWithParam, because RatePrompt already brings testing::Test and a
// second copy of that base would be ambiguous.
class LinkButton : public RatePrompt, public testing::WithParamInterface<LinkCase> {};

} // namespace

TEST_P(LinkButton, OpensTheAddressClosesThePopupAndRecordsARatingOnlyWhenOpened) {
    const LinkCase& c = GetParam();
    platform::TestAccess::setConfig(platform::Json{{"web", {{"opener", c.opener}}}});
    startInMenu();
    auto& button = PopupWindow::s->object().child(PopupWindow::kRate)->createChild("Rate Button");
    button.addBehaviour<platform::UiButton>();
    auto& link = button.addBehaviour<game::OpenUrlOnClick>();
    link.url = c.url;
    link.isRate = c.isRate;
    PopupWindow::s->rateWindow();
    rt.stepFrame(); // the link's start adds its listener
    ASSERT_TRUE(button.getBehaviour<platform::UiButton>()->click());

    EXPECT_EQ(platform::Settings::hasKey("Rate"), c.rateStored >= 0);
    if (c.rateStored >= 0) {
        EXPECT_EQ(platform::Settings::getInt("Rate"), c.rateStored);
    }
    // The loader's own copy has to agree with the setting: 1 after a recorded rating, otherwise 0.
    EXPECT_EQ(loader().rate, c.rateStored == 1 ? 1 : 0);
    for (const auto& child : PopupWindow::s->object().children())
        EXPECT_FALSE(child->activeSelf()) << child->name;
}

// Only the first row meets all three conditions for a rating. Each other row breaks one: not a
// rate link, an opener that does not exist, an address that is not a web one. The names become
// test name suffixes, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkButton,
    testing::Values(LinkCase{"RateOpened", "true", "https://nightguard.example/rate", true, 1},
                    LinkCase{"LinkLeavesRate", "true", "https://nightguard.example/news", false, -1},
                    LinkCase{"RateNotOpened", "/nonexistent/opener", "https://nightguard.example/rate", true,
                             -1},
                    LinkCase{"RateToANonWebAddress", "true", "file:///etc/passwd", true, -1}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST(StartupMessageText, ShownTextIsPlainBoundedAndNeverBlank) {
    struct Case {
        const char* text;
        std::size_t max;
        const char* shown;
    };
    // `max` counts bytes, and the dots come on top of it: "abcdef" at 4 gives 4 + 3 characters. At
    // 2 the cut would fall between the two bytes of the e-acute, so it moves back to 1. A tab and
    // a carriage return each become a space while the line feed stays.
    const Case cases[] = {{"Double coins tonight!", 280, "Double coins tonight!"},
                          {"", 280, ""},
                          {" \n\t \r\n", 280, ""},
                          {"tab\there\r\nnext", 280, "tab here \nnext"},
                          {"abcdef", 4, "abcd..."},
                          {"h\xc3\xa9llo", 2, "h..."}, // never half of the e-acute
                          {"<b>bold</b>", 280, "<b>bold</b>"}};
    for (const auto& c : cases)
        EXPECT_EQ(game::GetWebData::shownText(c.text, c.max), c.shown) << c.text;
}

namespace {

class StartupMessage : public testing::Test {
  protected:
    void start(const std::string& url) {
        // Set before the load, which builds GetWebData. The 2 s timeout is shorter than the
        // roughly 5 s that stepUntilAnswered() waits, so a request that times out can still be
        // seen as a logged error.
        platform::TestAccess::setConfig(
            platform::Json{{"web", {{"startupAddress", url}, {"timeoutSeconds", 2}}}});
        SceneManager::registerScene("Web Menu", [](platform::Scene& s) {
            addPopup(s);
            s.createRoot("Web").addBehaviour<game::GetWebData>();
        });
        ASSERT_TRUE(rt.loadScene("Web Menu"));
    }
    void expectFailure(const std::string& url) {
        start(url);
        ASSERT_TRUE(stepUntilAnswered(rt, [&] { return rt.logged("WWW Error: "); }));
        rt.stepFrames(2);
        EXPECT_FALSE(messageShown());
        EXPECT_FALSE(rt.logged("WWW Ok!"));
    }
    void TearDown() override { platform::TestAccess::resetConfig(); }
    platform::TestRuntime rt;
};

} // namespace

TEST_F(StartupMessage, TheFetchedTextIsShownInThePopup) {
    LocalHttpServer server("200 OK", "Full moon tonight: the dead walk faster.");
    start(server.url());
    ASSERT_TRUE(stepUntilAnswered(rt, messageShown));
    EXPECT_EQ(messageText(), "Full moon tonight: the dead walk faster.");
    EXPECT_TRUE(rt.logged("WWW Ok!: Full moon tonight"));
}

TEST_F(StartupMessage, ANotFoundPageIsLoggedAndShowsNoPopup) {
    // The exchange itself succeeds here, so the status has to be what makes it a failure.
    LocalHttpServer server("404 Not Found", "gone");
    expectFailure(server.url());
}

TEST_F(StartupMessage, ARefusedConnectionIsLoggedAndShowsNoPopup) {
    expectFailure("http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/news.txt");
}

TEST_F(StartupMessage, ASlowServerDoesNotHoldTheFramesBack) {
    LocalHttpServer server("200 OK", "late news", true);
    start(server.url());
    // Frames go on while the server holds its answer.
    ASSERT_TRUE(stepUntilAnswered(rt, [&] { return server.requests() == 1; }));
    // Taken only once the request has arrived, so the 30 frames run while the answer is
    // outstanding.
    const int frame = platform::Time::frameCount;
    rt.stepFrames(30);
    EXPECT_EQ(platform::Time::frameCount, frame + 30);
    EXPECT_FALSE(messageShown());
    server.release();
    ASSERT_TRUE(stepUntilAnswered(rt, messageShown));
    EXPECT_EQ(messageText(), "late news");
}

TEST_F(StartupMessage, ABlankAnswerIsLoggedButShowsNothing) {
    LocalHttpServer server("200 OK", "  \n ");
    start(server.url());
    // A body of white space comes out of shownText() empty. Waiting for the log line first proves
    // that the answer came; otherwise the missing popup could just mean it was still on its way.
    ASSERT_TRUE(stepUntilAnswered(rt, [&] { return rt.logged("WWW Ok!: "); }));
    rt.stepFrames(2);
    EXPECT_FALSE(messageShown());
}
