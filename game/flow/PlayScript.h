// Timed input for a run, read from a text file: one event a line, '#' starts a comment.
//
//   FRAME key down|up NAME             an SDL key name ("Space", "A", "Left")
//   FRAME touch down|move|up ID X Y    a finger at a point of the 1280x720 screen, y up
//   FRAME click UI/PATH                clicks the button of the object at that path (the rest
//                                      of the line: names may hold spaces)
//   FRAME state NAME                   sets the level's game state (start, play, pause, ...)
//   FRAME quit                         ends the run after that frame
//
// Frames count from 1, the first frame after the start-up scene has handed over (to "Menu" or the
// scene of --scene), so a script does not depend on how long the start-up takes. Keys and touches go through
// the input layer like a device's events and are seen in their frame; clicks, states and quit are applied at
// the start of their frame.
#pragma once

#include "game/flow/GameController.h"
#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ScriptEvent {
    enum class Kind { key, touch, click, state, quit };
    int frame = 0;
    Kind kind = Kind::quit;
    platform::Key key{};
    bool down = false;
    platform::TouchPhase phase = platform::TouchPhase::began;
    std::int64_t touchId = 0;
    platform::Vec2 position{};
    std::string path;
    GameController::State state = GameController::State::start;
};

class PlayScript : public platform::System {
  public:
    /// The events of `text`, in frame order; nothing with `error` = "FILE:LINE: what is wrong".
    static std::optional<PlayScript> parse(std::string_view text, std::string_view file, std::string& error);
    static std::optional<PlayScript> load(const std::filesystem::path& file, std::string& error);

    const std::vector<ScriptEvent>& events() const { return m_events; }

    /// Hands the events of the first frame to the input layer; call once before the run.
    void begin();
    void beginFrame() override;
    void endFrame() override;

    /// A state name as scripts and reports spell it, and back.
    static std::optional<GameController::State> stateByName(std::string_view name);
    static std::string_view stateName(GameController::State state);

  private:
    bool handedOver();
    void injectInput(int frame);
    void applyFrame(int frame);

    std::vector<ScriptEvent> m_events;
    bool m_handedOver = false;
    int m_frame = 0; // the frame running now, from 1; 0 until the start-up has handed over
    std::size_t m_nextInput = 0;
    std::size_t m_nextAction = 0;
};

} // namespace game
