/*
 * Checks web addresses, hands them to an external opener program, and fetches text over HTTP with
 * libcurl. Both jobs pass the address through isWebAddress first and leave the waiting to a
 * detached thread. A request and its worker share one reference-counted Shared block: the worker
 * fills it in perform() and sets done last. No lock guards the results, so the game thread must
 * see isDone() return true before it reads error(), text() or status().
 */
#include "platform/services/Web.h"

#include "platform/core/Config.h"
#include "platform/core/Log.h"

#include <cstring>
#include <curl/curl.h>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform::web {

bool isWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("http://"))
        rest = url.substr(7);
    else if (url.starts_with("https://"))
        rest = url.substr(8);
    else
        return false;
    if (rest.empty())
        return false;
    // The cast matters where char is signed: a byte such as 0xC3 would be negative, compare as
    // less than a space, and get a non-ASCII address refused.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return false;
    return true;
}

namespace {

/// Waits for the opener on a worker thread, so it never lingers as a zombie and a failure is told.
void collectOpener(pid_t pid, std::string program) {
    std::thread([pid, program = std::move(program)] {
        int status = 0;
        if (waitpid(pid, &status, 0) < 0)
            return;
        // An opener killed by a signal has no exit status, so it is reported as -1.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            log::warn("web: {} could not open the address (exit status {})", program,
                      WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }).detach();
}

} // namespace

bool openUrl(std::string_view url) {
    if (!isWebAddress(url)) {
        log::warn("web: refused to open \"{}\": not an http or https address", url);
        return false;
    }
    // argv needs writable, null-terminated strings, which a string_view does not promise, hence
    // two owned copies that live until the spawn has returned.
    std::string program = Config::getString("web/opener", "xdg-open");
    std::string address(url);
    char* argv[] = {program.data(), address.data(), nullptr};

    // The opener's own chatter stays out of the game's terminal.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself instead of setting errno, so strerror is given
    // rc.
    if (rc != 0) {
        log::warn("web: could not open \"{}\": {} did not start ({})", url, program, std::strerror(rc));
        return false;
    }
    log::info("web: opening \"{}\" with {}", url, program);
    collectOpener(pid, program);
    return true;
}

struct WebRequest::Shared {
    std::string url;
    Options options;
    std::atomic<bool> done{false};
    std::atomic<bool> abandoned{false};
    // Written by the worker before done is set, read by the game thread only after.
    std::string text;
    std::string error;
    long status = 0;
    bool tooLong = false;
};

namespace {

// curl_easy_init would otherwise do this set-up on whichever worker came first. get() calls it
// before starting a thread, so workers do not race through it.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The limit is inclusive and a chunk is taken whole or not at all: with maxBytes 65536 and 65000
// bytes held, a chunk of 536 fits and one of 537 ends the transfer.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& shared = *static_cast<WebRequest::Shared*>(user);
    const std::size_t n = size * count;
    if (shared.text.size() + n > shared.options.maxBytes) {
        shared.tooLong = true;
        return 0; // ends the transfer with a write error
    }
    shared.text.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<WebRequest::Shared*>(user)->abandoned.load() ? 1 : 0;
}

void perform(WebRequest::Shared& shared) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        shared.error = "the web library could not start a request";
        return;
    }
    char message[CURL_ERROR_SIZE] = {};
    // 10.0 seconds becomes 10000 ms. A value that truncates to 0 means "no overall limit" to
    // libcurl.
    const long timeoutMs = static_cast<long>(shared.options.timeoutSeconds * 1000.0f);
    curl_easy_setopt(curl, CURLOPT_URL, shared.url.c_str());
    // isWebAddress saw only the first address; the targets of redirects come from the server, so
    // libcurl has to hold them to the same schemes.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // no SIGALRM in a threaded program
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L); // a 404 is a failure, not a page to show
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &shared);
    // Progress calls are off by default in libcurl; without this, onProgress would not run and
    // abandoning a request would not stop it.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &shared);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &shared.status);
    curl_easy_cleanup(curl);
    if (rc == CURLE_OK)
        return;
    // Part of a body may have arrived before the failure; clearing it keeps a failed request from
    // showing half an answer.
    shared.text.clear();
    if (shared.tooLong)
        shared.error = "the answer is longer than " + std::to_string(shared.options.maxBytes) + " bytes";
    else
        shared.error = message[0] ? message : curl_easy_strerror(rc);
}

} // namespace

std::unique_ptr<WebRequest> WebRequest::get(std::string url, Options options) {
    auto shared = std::make_shared<Shared>();
    shared->url = std::move(url);
    shared->options = options;
    if (!isWebAddress(shared->url)) {
        shared->error = "not an http or https address";
        // A refused address is done from the start, with no thread, so callers poll it like any
        // other request.
        shared->done = true;
        return std::unique_ptr<WebRequest>(new WebRequest(shared));
    }
    initCurlOnce();
    // The worker holds the state too, so an abandoned request finishes into memory of its own.
    std::thread([shared] {
        perform(*shared);
        // This release store pairs with the acquire load in isDone(), which makes the worker's
        // plain writes visible to the thread that sees true.
        shared->done.store(true, std::memory_order_release);
    }).detach();
    return std::unique_ptr<WebRequest>(new WebRequest(shared));
}

WebRequest::~WebRequest() {
    m_shared->abandoned = true;
}

bool WebRequest::isDone() const {
    return m_shared->done.load(std::memory_order_acquire);
}

const std::string& WebRequest::error() const {
    return m_shared->error;
}

const std::string& WebRequest::text() const {
    return m_shared->text;
}

long WebRequest::status() const {
    return m_shared->status;
}

const std::string& WebRequest::url() const {
    return m_shared->url;
}

} // namespace platform::web
