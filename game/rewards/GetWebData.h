// Fetches the text at the start-up web address (setting "web/startupAddress") when its object
// starts, and shows it in the popup window as plain text. The request runs on a worker thread;
// a routine polls it once a frame, so no frame waits for the network.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/services/Web.h"

#include <memory>
#include <string>
#include <string_view>

namespace game {

class GetWebData : public platform::Behaviour {
  public:
    /// Longest text the popup shows, in bytes (setting "web/maxShownChars").
    static constexpr std::size_t kDefaultMaxShown = 280;

    void start() override;

    /// What the popup shows for a fetched `text`: control characters become blanks (line breaks
    /// stay), cut to `maxBytes` on a character boundary with "..." after; "" for a blank text.
    static std::string shownText(std::string_view text, std::size_t maxBytes);

  private:
    platform::Routine waitForAnswer();
    std::unique_ptr<platform::web::WebRequest> m_request;
};

} // namespace game
