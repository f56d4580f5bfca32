/*
 * Turns a text script into a list of events sorted by frame and plays it into a run. parse cuts
 * the text into lines and words, and stops at the first bad line with its number. During the run
 * two cursors walk the same list: injectInput hands over keys and touches one frame ahead, from
 * endFrame, and applyFrame carries out clicks, states and quit from beginFrame. Nothing is played
 * and no frame is counted until the start-up scene has handed over.
 */
#include "game/flow/PlayScript.h"

#include "game/flow/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Storage.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

namespace game {

using namespace platform;

namespace {

// Indexed by the numeric value of GameController::State, in both directions, so the order here
// must be that of the enum.
constexpr std::array<std::string_view, 6> kStateNames = {"start", "play",     "pause",
                                                         "win",   "gameover", "rewards"};

// The words are views into the caller's line, not copies, so the script text must outlive them.
// Counting '\r' as a blank lets files with CRLF line ends parse; a blank line gives an empty list.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Succeeds only if the whole word is used up: "12" passes, but "12x", "+5" and a value too large
// for T fail.
template <class T> bool number(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

/// One line's event, or the reason it is wrong.
std::optional<ScriptEvent> parseLine(const std::vector<std::string_view>& w, std::string& why) {
    ScriptEvent e;
    // w[0] exists because parse skips lines without words.
    if (!number(w[0], e.frame) || e.frame < 1) {
        why = "\"" + std::string(w[0]) + "\" is not a frame number of at least 1";
        return std::nullopt;
    }
    const std::string_view verb = w.size() > 1 ? w[1] : "";
    // n counts every word of the line, the frame included: "5 key down Space" has 4.
    auto arity = [&](std::size_t n, const char* form) {
        if (w.size() == n)
            return true;
        why = std::string("expected \"") + form + "\"";
        return false;
    };
    if (verb == "key") {
        if (!arity(4, "FRAME key down|up NAME"))
            return std::nullopt;
        if (w[2] != "down" && w[2] != "up") {
            why = "a key goes \"down\" or \"up\", not \"" + std::string(w[2]) + "\"";
            return std::nullopt;
        }
        const auto key = Input::keyFromName(w[3]);
        if (!key) {
            why = "\"" + std::string(w[3]) + "\" is not a key name";
            return std::nullopt;
        }
        e.kind = ScriptEvent::Kind::key;
        e.down = w[2] == "down";
        e.key = *key;
    } else if (verb == "touch") {
        if (!arity(6, "FRAME touch down|move|up ID X Y"))
            return std::nullopt;
        if (w[2] == "down")
            e.phase = TouchPhase::began;
        else if (w[2] == "move")
            e.phase = TouchPhase::moved;
        else if (w[2] == "up")
            e.phase = TouchPhase::ended;
        else {
            why = "a touch goes \"down\", \"move\" or \"up\", not \"" + std::string(w[2]) + "\"";
            return std::nullopt;
        }
        if (!number(w[3], e.touchId) || !number(w[4], e.position.x) || !number(w[5], e.position.y)) {
            why = "a touch needs a whole-number ID and X Y in screen points";
            return std::nullopt;
        }
        e.kind = ScriptEvent::Kind::touch;
    } else if (verb == "click") {
        if (w.size() < 3) {
            why = "expected \"FRAME click UI/PATH\"";
            return std::nullopt;
        }
        // The rest of the line: object names may hold spaces ("Canvas/Start Panel/Play").
        e.kind = ScriptEvent::Kind::click;
        // The path is rebuilt from the split words with one space between each, so a run of spaces
        // or tabs in the script becomes a single space.
        e.path = std::string(w[2]);
        for (std::size_t i = 3; i < w.size(); ++i)
            e.path += " " + std::string(w[i]);
    } else if (verb == "state") {
        if (!arity(3, "FRAME state NAME"))
            return std::nullopt;
        const auto state = PlayScript::stateByName(w[2]);
        if (!state) {
            why = "\"" + std::string(w[2]) +
                  "\" is not a game state (start, play, pause, win, gameover, rewards)";
            return std::nullopt;
        }
        e.kind = ScriptEvent::Kind::state;
        e.state = *state;
    } else if (verb == "quit") {
        if (!arity(2, "FRAME quit"))
            return std::nullopt;
        e.kind = ScriptEvent::Kind::quit;
    } else {
        why = verb.empty() ? "a frame without an event" : "unknown event \"" + std::string(verb) + "\"";
        return std::nullopt;
    }
    return e;
}

} // namespace

std::optional<PlayScript> PlayScript::parse(std::string_view text, std::string_view file,
                                            std::string& error) {
    PlayScript script;
    int lineNo = 0;
    std::size_t at = 0;
    // The last line needs no '\n': for "1 quit", find returns npos, min makes end 6, and at
    // becomes 7, which ends the loop.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        // Cut before the split into words, so a '#' ends the line even inside a click path.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const auto w = words(line);
        if (w.empty())
            continue;
        std::string why;
        auto event = parseLine(w, why);
        if (!event) {
            error = std::string(file) + ":" + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
        script.m_events.push_back(std::move(*event));
    }
    // Both cursors stop at the first event of a later frame, so the list must be in frame order.
    // The sort is stable to keep events of one frame in the order of the file, such as a key's
    // down before its up.
    std::stable_sort(script.m_events.begin(), script.m_events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

std::optional<PlayScript> PlayScript::load(const std::filesystem::path& file, std::string& error) {
    const auto text = Storage::readText(file);
    if (!text) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    return parse(*text, file.string(), error);
}

void PlayScript::begin() {}

bool PlayScript::handedOver() {
    // Once true it stays true, so later scene loads do not pause the frame count.
    if (!m_handedOver)
        m_handedOver = !SceneManager::isLoading() && SceneManager::activeSceneName() != kStartupScene;
    return m_handedOver;
}

void PlayScript::beginFrame() {
    if (!handedOver())
        return;
    ++m_frame;
    // Frame 1 has no earlier endFrame to inject its input, since endFrame returns while m_frame is
    // 0.
    if (m_frame == 1)
        injectInput(1);
    applyFrame(m_frame);
}

void PlayScript::endFrame() {
    if (m_frame == 0)
        return;
    // Injected input is applied at the next frame's start, like a device's events.
    injectInput(m_frame + 1);
}

void PlayScript::injectInput(int frame) {
    // The cursor also passes the kinds it does not handle, leaving them to applyFrame's own
    // cursor. With a key and a click on frame 1 and a touch on frame 3, injectInput(1) ends at
    // index 2, and the touch goes in at the end of frame 2.
    for (; m_nextInput < m_events.size() && m_events[m_nextInput].frame <= frame; ++m_nextInput) {
        const ScriptEvent& e = m_events[m_nextInput];
        if (e.kind == ScriptEvent::Kind::key)
            Input::injectKey(e.key, e.down);
        else if (e.kind == ScriptEvent::Kind::touch)
            Input::injectTouch(e.touchId, e.phase, e.position);
    }
}

void PlayScript::applyFrame(int frame) {
    for (; m_nextAction < m_events.size() && m_events[m_nextAction].frame <= frame; ++m_nextAction) {
        const ScriptEvent& e = m_events[m_nextAction];
        switch (e.kind) {
        case ScriptEvent::Kind::click:
            // Without a current UiSystem the click is dropped and not tried again, as the cursor
            // moves on.
            if (UiSystem* ui = UiSystem::current())
                ui->clickPath(e.path);
            break;
        case ScriptEvent::Kind::state:
            if (GameController* gc = GameController::s.get())
                gc->state = e.state;
            else
                log::warn("play script, frame {}: no game state holder here; state {} ignored", frame,
                          stateName(e.state));
            break;
        case ScriptEvent::Kind::quit:
            Runtime::requestQuit();
            break;
        // Keys and touches land here; injectInput deals with them.
        default:
            break;
        }
    }
}

std::optional<GameController::State> PlayScript::stateByName(std::string_view name) {
    for (std::size_t i = 0; i < kStateNames.size(); ++i)
        if (kStateNames[i] == name)
            return static_cast<GameController::State>(i);
    return std::nullopt;
}

std::string_view PlayScript::stateName(GameController::State state) {
    // No range check: the state's value must be below 6, the size of the table.
    return kStateNames[static_cast<std::size_t>(state)];
}

} // namespace game
