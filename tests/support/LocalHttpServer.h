// A tiny HTTP server on 127.0.0.1 for tests of web requests: it answers every GET with one
// canned response, optionally held back until release() is called.
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

// Answers HTTP requests one at a time on a background thread, so a test can make real web requests
// without leaving the machine. The constructor binds and listens before starting the thread, so
// url() works as soon as the object exists. With hold-back, the thread counts a request, then
// sleeps until release(). The destructor unblocks the thread wherever it waits for a connection or
// a release, then joins it.
class LocalHttpServer {
  public:
    /// Serves `status` ("200 OK", "404 Not Found") with `body`. With `holdBack`, each answer waits
    /// until release().
    LocalHttpServer(std::string status, std::string body, bool holdBack = false)
        : m_status(std::move(status)), m_body(std::move(body)), m_holdBack(holdBack) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0; // any free port
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_listen, 8);
        // Port 0 let the system choose, so the real number has to be read back from the socket.
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~LocalHttpServer() {
        // Set before release(), so a held-back thread sends its answer, sees the flag and leaves
        // the loop. If it is blocked in accept instead, the shutdown makes that call fail, which
        // also ends serve().
        m_stopping = true;
        release();
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        m_thread.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string url(const std::string& path = "/news.txt") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    void release() {
        std::lock_guard lock(m_mutex);
        // Never set back to false: after one release, later requests are answered without waiting.
        m_released = true;
        m_cv.notify_all();
    }
    int requests() const { return m_requests.load(); }

    /// A port on 127.0.0.1 that nothing listens on (bound, then closed).
    static int closedPort() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

  private:
    void serve() {
        while (!m_stopping) {
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0)
                return;
            readRequest(client);
            // Counted before the wait, so a test can watch requests() to learn that a request has
            // arrived while its answer is still held.
            ++m_requests;
            if (m_holdBack) {
                std::unique_lock lock(m_mutex);
                m_cv.wait(lock, [this] { return m_released; });
            }
            // Content-Length counts the body's bytes: "hello" gives 5. MSG_NOSIGNAL below keeps a
            // client that has already hung up from killing the test process with SIGPIPE.
            const std::string answer =
                "HTTP/1.1 " + m_status +
                "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(m_body.size()) +
                "\r\nConnection: close\r\n\r\n" + m_body;
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }
    static void readRequest(int client) {
        std::string got;
        char buffer[1024];
        // A blank line ends a GET's headers. The search covers everything received so far, since
        // the mark may be split between two reads.
        while (got.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            got.append(buffer, static_cast<std::size_t>(n));
        }
    }

    std::string m_status, m_body;
    bool m_holdBack;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_released = false;
    std::thread m_thread;
};

} // namespace testsupport
