/*
 * Fetches a start-up message and puts it in the popup window. start launches the request and then
 * the routine that waits for it; the routine passes a good answer through shownText before showing
 * it. An empty address, a failed request or a blank text ends the path without a popup.
 */
#include "game/rewards/GetWebData.h"

#include "game/flow/PopupWindow.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/services/Web.h"

namespace game {

namespace {
constexpr float kDefaultTimeout = 10.0f; // seconds
}

void GetWebData::start() {
    const std::string url = platform::Config::getString("web/startupAddress", "");
    if (url.empty()) {
        platform::log::debug("no start-up web address is set; nothing is fetched");
        return;
    }
    platform::web::WebRequest::Options options;
    options.timeoutSeconds =
        static_cast<float>(platform::Config::getNumber("web/timeoutSeconds", kDefaultTimeout));
    m_request = platform::web::WebRequest::get(url, options);
    startRoutine(waitForAnswer());
}

platform::Routine GetWebData::waitForAnswer() {
    // m_request keeps ownership, so it must not be reset or replaced while the routine waits on
    // this pointer.
    platform::web::WebRequest* request = m_request.get();
    co_await platform::waitUntil([request] { return request->isDone(); });
    if (!request->error().empty()) {
        platform::log::warn("WWW Error: {}", request->error());
        co_return;
    }
    platform::log::info("WWW Ok!: {}", request->text());
    const auto maxShown = static_cast<std::size_t>(
        platform::Config::getInt("web/maxShownChars", static_cast<int>(kDefaultMaxShown)));
    const std::string shown = shownText(request->text(), maxShown);
    if (shown.empty())
        co_return; // an empty window tells the player nothing
    if (PopupWindow* popup = PopupWindow::s.get())
        popup->show(shown);
    else
        platform::log::warn("the start-up message has no popup window to show it in");
}

std::string GetWebData::shownText(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 3);
    bool blank = true;
    for (const char c : text) {
        // Bytes of multi-byte UTF-8 characters are negative where char is signed; unsigned, they
        // are 0x80 or more and do not pass for control characters.
        const auto u = static_cast<unsigned char>(c);
        const char kept = (u < 0x20 && c != '\n') || u == 0x7f ? ' ' : c;
        if (kept != ' ' && kept != '\n')
            blank = false;
        out += kept;
    }
    if (blank)
        return {};
    if (out.size() <= maxBytes)
        return out;
    // Cut before a UTF-8 continuation byte never splits a character.
    std::size_t cut = maxBytes;
    // With maxBytes 4, "abcé" has 5 bytes and out[4] is the second byte of the last letter, so cut
    // steps back to 3 and the result is "abc...". The dots come on top of maxBytes, hence the 3
    // extra bytes reserved.
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
        --cut;
    out.resize(cut);
    out += "...";
    return out;
}

} // namespace game
