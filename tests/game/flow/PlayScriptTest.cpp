/*
 * Checks the parser that turns a text script of numbered frames into a list of state, key, touch,
 * click and quit events. One test reads a valid script back event by event, the other feeds it one
 * broken line at a time. On failure the parser returns an empty result and puts the reason in the
 * error string passed to it.
 */
#include "game/flow/PlayScript.h"

#include <gtest/gtest.h>

using game::PlayScript;
using game::ScriptEvent;

TEST(PlayScript, ReadsEveryEventKindInFrameOrderSkippingComments) {
    std::string error;
    // The click at frame 90 is written first but must come out fifth: the frames sort to 1, 30,
    // 31, 40, 90, 600.
    const auto script = PlayScript::parse("# a run\n90 click Canvas/Start Panel/Play\n1 state play\n"
                                          "  30 key down Space   # jump\n31 key up Space\n"
                                          "40 touch move 2 900.5 300\n600 quit\n",
                                          "s.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->events();
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].kind, ScriptEvent::Kind::state);
    EXPECT_EQ(e[0].state, game::GameController::State::play);
    EXPECT_EQ(e[1].kind, ScriptEvent::Kind::key);
    EXPECT_TRUE(e[1].down);
    EXPECT_EQ(e[3].phase, platform::TouchPhase::moved);
    EXPECT_EQ(e[3].touchId, 2);
    EXPECT_FLOAT_EQ(e[3].position.x, 900.5f);
    EXPECT_EQ(e[4].path, "Canvas/Start Panel/Play"); // names may hold spaces
    EXPECT_EQ(e[5].kind, ScriptEvent::Kind::quit);
}

TEST(PlayScript, ABadLineIsNamedByFileAndLine) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"0 quit", "s.txt:2: \"0\" is not a frame number of at least 1"},
        {"x quit", "s.txt:2: \"x\" is not a frame number"},
        {"5", "s.txt:2: a frame without an event"},
        {"5 jump", "s.txt:2: unknown event \"jump\""},
        {"5 key press A", "s.txt:2: a key goes \"down\" or \"up\""},
        {"5 key down Nope", "s.txt:2: \"Nope\" is not a key name"},
        {"5 touch down 1 2", "s.txt:2: expected \"FRAME touch down|move|up ID X Y\""},
        {"5 touch tap 1 2 3", "s.txt:2: a touch goes"},
        {"5 touch up a 2 3", "s.txt:2: a touch needs a whole-number ID"},
        {"5 state dancing", "s.txt:2: \"dancing\" is not a game state"},
        {"5 quit now", "s.txt:2: expected \"FRAME quit\""},
        {"5 click", "s.txt:2: expected \"FRAME click UI/PATH\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PlayScript::parse(std::string("1 state play\n") + c.line + "\n", "s.txt", error))
            << c.line;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It lets a case give just the opening of a longer message, as "a touch goes" does.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}
