// The world outside the game: opening an address in the system's browser, and reading the text
// at an address.
//
// Neither ever blocks a frame. Opening spawns the opener and returns; the opener's exit is
// collected by a worker thread. A request runs on its own worker thread and is polled with
// isDone() from the game thread (a routine's waitUntil).
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform::web {

/// True for an "http://" or "https://" address with something after the scheme, and no blank or
/// control character anywhere in it.
bool isWebAddress(std::string_view url);

/// Opens `url` with the opener program (setting "web/opener", "xdg-open" by default), the address
/// as its one argument of an exec, never through a shell. Refused (logged, false) for anything
/// but a web address, and logged (false) when the opener cannot be started. True once it runs;
/// an opener that then exits with a failure is logged from its worker thread.
bool openUrl(std::string_view url);

/// An HTTP GET on a worker thread.
class WebRequest {
  public:
    struct Options {
        float timeoutSeconds = 10.0f;     // the whole request, connection included
        std::size_t maxBytes = 64 * 1024; // a longer answer fails instead of growing without end
    };

    /// Starts the request at once. Only http and https addresses are fetched.
    static std::unique_ptr<WebRequest> get(std::string url, Options options);
    static std::unique_ptr<WebRequest> get(std::string url) { return get(std::move(url), Options{}); }

    /// Abandons a request still running (its worker stops at its next progress check); never
    /// waits for it.
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool isDone() const;
    /// Once done: the failure (empty on success), the body, and the HTTP status (0 when none).
    const std::string& error() const;
    const std::string& text() const;
    long status() const;
    const std::string& url() const;

    struct Shared;

  private:
    explicit WebRequest(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
    std::shared_ptr<Shared> m_shared;
};

} // namespace platform::web
