/*
 * Runs web requests against a small HTTP server on this machine and checks how each one ends.
 * WebRequest::get hands back a request at once; a test then polls it through finishes and only
 * afterwards reads its text, error and status. A server made with a third argument of true holds
 * its answer until release(), which lets a test look at a request still under way. The last test
 * replaces the configuration and captures the log, both shared with other tests, so it restores
 * them before it ends.
 */
#include "platform/services/Web.h"

#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestAccess.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using platform::web::WebRequest;
using testsupport::LocalHttpServer;

namespace {

/// Polls as a routine does, one "frame" at a time, up to about 10 s.
bool finishes(const WebRequest& request) {
    for (int i = 0; i < 1000 && !request.isDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asked once more after the loop, so a request that finishes during the last sleep still
    // counts. False means the time ran out.
    return request.isDone();
}

} // namespace

TEST(WebAddress, OnlyHttpAndHttpsWithoutBlanksAreWebAddresses) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {{"https://nightguard.example/rate", true},
                          {"http://127.0.0.1:8080/news.txt", true},
                          {"https://", false},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"--help", false},
                          {"HTTPS-like text", false},
                          {"https://a.example/x y", false},
                          {"https://a.example/\nrm", false},
                          {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::web::isWebAddress(c.url), c.web) << c.url;
}

TEST(WebRequest, ReadsTheTextAtALocalAddress) {
    LocalHttpServer server("200 OK", "Tonight: double coins!");
    auto request = WebRequest::get(server.url());
    ASSERT_TRUE(finishes(*request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "Tonight: double coins!");
    EXPECT_EQ(request->status(), 200);
}

TEST(WebRequest, NotFoundAndARefusedConnectionAreFailures) {
    LocalHttpServer server("404 Not Found", "no such page");
    auto missing = WebRequest::get(server.url());
    // Both requests are started before either is waited for, so they are under way together.
    auto refused = WebRequest::get("http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/");
    ASSERT_TRUE(finishes(*missing));
    ASSERT_TRUE(finishes(*refused));
    EXPECT_NE(missing->error().find("404"), std::string::npos) << missing->error();
    // The body of an error page is not handed out as text; the caller gets only the error.
    EXPECT_EQ(missing->text(), "");
    EXPECT_FALSE(refused->error().empty());
}

TEST(WebRequest, ASlowServerLeavesTheCallerFreeUntilItAnswers) {
    LocalHttpServer server("200 OK", "late news", true);
    auto request = WebRequest::get(server.url());
    // The request is on its way and held by the server: the caller is not waiting on it.
    for (int i = 0; i < 200 && server.requests() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Must hold before the next check means anything: a request that never reached the server
    // would not be done either.
    ASSERT_EQ(server.requests(), 1);
    EXPECT_FALSE(request->isDone());
    server.release();
    ASSERT_TRUE(finishes(*request));
    EXPECT_EQ(request->text(), "late news");
}

TEST(WebRequest, AServerThatNeverAnswersTimesOut) {
    LocalHttpServer server("200 OK", "never sent in time", true);
    // 0.3 s is far below the 10 s that finishes allows, so it is the request's own limit that ends
    // it.
    auto request = WebRequest::get(server.url(), {.timeoutSeconds = 0.3f});
    ASSERT_TRUE(finishes(*request));
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(request->error().find("imed out"), std::string::npos) << request->error();
    server.release();
}

TEST(WebRequest, AnAnswerLongerThanTheLimitFailsAndOtherSchemesAreNotFetched) {
    LocalHttpServer server("200 OK", std::string(5000, 'x'));
    // The body has 5000 bytes against a limit of 1000, and the error names the limit.
    auto tooLong = WebRequest::get(server.url(), {.timeoutSeconds = 5.0f, .maxBytes = 1000});
    ASSERT_TRUE(finishes(*tooLong));
    EXPECT_NE(tooLong->error().find("longer than 1000"), std::string::npos) << tooLong->error();
    auto file = WebRequest::get("file:///etc/hostname");
    // No polling here: the scheme is refused inside get, so the request is done when it is
    // returned.
    EXPECT_TRUE(file->isDone());
    EXPECT_FALSE(file->error().empty());
    EXPECT_EQ(file->text(), "");
}

TEST(OpenUrl, RefusesWhatIsNotAWebAddressAndLogsAnOpenerThatCannotStart) {
    platform::Log::startCapture();
    platform::TestAccess::setConfig(platform::Json{{"web", {{"opener", "/nonexistent/opener"}}}});
    EXPECT_FALSE(platform::web::openUrl("file:///etc/passwd"));
    EXPECT_TRUE(platform::Log::capturedContains("not an http or https address"));
    EXPECT_FALSE(platform::web::openUrl("https://nightguard.example/rate"));
    EXPECT_TRUE(platform::Log::capturedContains("/nonexistent/opener did not start"));

    // "true" is the standard command that does nothing and succeeds, so the opener starts without
    // a browser appearing.
    platform::TestAccess::setConfig(platform::Json{{"web", {{"opener", "true"}}}});
    EXPECT_TRUE(platform::web::openUrl("https://nightguard.example/rate"));
    platform::TestAccess::resetConfig();
    platform::Log::stopCapture();
}
