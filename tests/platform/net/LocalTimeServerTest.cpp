/*
 * Tests the time server's text format by itself, then the running server over loopback
 * connections. HttpClient makes the ordinary requests, while RawConnection sends exact bytes,
 * including malformed or unfinished requests, and shows when the server closes. The fixture
 * injects a clock that moves on one second per call, which makes successive answers predictable.
 */
#include "platform/net/LocalTimeServer.h"

#include "platform/net/HttpClient.h"
#include "platform/runtime/Debug.h"
#include "platform/net/NetTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

namespace pw {
namespace {

using namespace std::chrono;
using nettest::PollUntilDone;
using nettest::RawConnection;

// sys_days counts in UTC, so the result doesn't depend on the time zone of the machine.
system_clock::time_point Utc(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms = 0) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

TEST(LocalTimeServerFormat, WritesUtcMonthFirstWithoutLeadingZeros) {
    struct Case {
        system_clock::time_point moment;
        const char* text;
    };
    // Fractions are dropped towards the earlier second, so 23:59:59.999 stays in 2023. The last
    // case lies 500 ms before the epoch: rounding down gives second -1, which is 23:59:59 in 1969,
    // whereas cutting towards zero would give 1-1-1970/0:0:0.
    const Case cases[] = {
        {Utc(2024, 3, 1, 10, 0, 0), "3-1-2024/10:0:0"},
        {Utc(2024, 3, 1, 10, 5, 9), "3-1-2024/10:5:9"},
        {Utc(2023, 12, 31, 23, 59, 59, 999), "12-31-2023/23:59:59"},
        {Utc(2024, 2, 29, 0, 0, 0), "2-29-2024/0:0:0"},
        {Utc(1970, 1, 1, 0, 0, 0), "1-1-1970/0:0:0"},
        {Utc(1969, 12, 31, 23, 59, 59, 500), "12-31-1969/23:59:59"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalTimeServer::FormatTime(c.moment), c.text);
}

class LocalTimeServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Much shorter than the client's total timeout: waiting out two stuck connections one
        // after the other takes about 600 ms of its 2000.
        server.SetReadTimeout(milliseconds(300));
        ASSERT_TRUE(server.Start());
        client.SetConnectTimeout(milliseconds(1000));
        client.SetTotalTimeout(milliseconds(2000));
    }

    // Reads until the connection ends, so it depends on the server closing after its reply.
    // Without a line break the whole reply is returned, and an empty reply gives an empty string.
    std::string StatusLineFor(std::string_view request) {
        RawConnection connection(server.Port());
        EXPECT_TRUE(connection.Connected());
        connection.Send(request);
        const std::string reply = connection.ReadToEnd();
        return reply.substr(0, reply.find("\r\n"));
    }

    // Atomic because the server calls the clock while the test's own thread is waiting for the
    // answer. Declared before the server so that it outlives it.
    std::atomic<int> tick{0};
    // Each request sees a later second, so consecutive answers are told apart.
    LocalTimeServer server{[this] { return Utc(2024, 3, 1, 10, 5, 9) + seconds(tick++); }};
    HttpClient client;
};

TEST_F(LocalTimeServerTest, AnswersTheTimePageWithTheInjectedClockForEachClientInTurn) {
    EXPECT_EQ(server.Url(), "http://127.0.0.1:" + std::to_string(server.Port()) + LocalTimeServer::kTimePath);
    // The clock has to be read once per answer: the first request gets 9 + 0 seconds, the next 9 +
    // 1. A second read would skip a value.
    for (int second : {9, 10, 11}) {
        auto request = client.Get(server.Url());
        ASSERT_TRUE(PollUntilDone(client, *request));
        ASSERT_TRUE(request->Succeeded()) << request->Error();
        EXPECT_EQ(request->Status(), 200);
        int month = 0, dayOfMonth = 0, yearNumber = 0, h = 0, m = 0, s = 0;
        // Catches trailing text: sscanf returns 6 when the body ends after the seconds, and 7 if
        // another character follows.
        char rest = 0;
        ASSERT_EQ(std::sscanf(request->Body().c_str(), "%d-%d-%d/%d:%d:%d%c", &month, &dayOfMonth,
                              &yearNumber, &h, &m, &s, &rest),
                  6)
            << request->Body();
        EXPECT_EQ(std::vector<int>({month, dayOfMonth, yearNumber, h, m, s}),
                  std::vector<int>({3, 1, 2024, 10, 5, second}));
    }
}

TEST_F(LocalTimeServerTest, AnswersEachKindOfRequestWithItsStatus) {
    const std::string path = LocalTimeServer::kTimePath;
    struct Case {
        std::string request;
        const char* statusLine;
    };
    // A query string doesn't affect the path match, and an HTTP/1.0 request is answered with an
    // HTTP/1.1 status line. A missing version, a doubled space or a full address as target gives
    // 400. The 431 cases put the excess length once in the request line and once in a header. The
    // binary request states its length of 11 because it contains zero bytes.
    const Case cases[] = {
        {"GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200 OK"},
        {"GET " + path + "?cache=1 HTTP/1.0\r\n\r\n", "HTTP/1.1 200 OK"},
        {"GET /wp-content/uploads/Other.php HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found"},
        {"GET / HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found"},
        {"POST " + path + " HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
        {"DELETE " + path + " HTTP/1.1\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
        {"hello\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"GET " + path + "\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"GET " + path + " HTTP/2.0\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"GET http://127.0.0.1" + path + " HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"GET  " + path + " HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11), "HTTP/1.1 400 Bad Request"},
        {"GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n", "HTTP/1.1 431 Request Header Fields Too Large"},
        {"GET " + path + " HTTP/1.1\r\nX-Pad: " + std::string(9000, 'p') + "\r\n\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
    };
    for (const Case& c : cases) {
        // The failure message shows at most 60 characters, as some requests are over 9000 bytes
        // long.
        EXPECT_EQ(StatusLineFor(c.request), c.statusLine) << c.request.substr(0, 60);
    }
}

TEST_F(LocalTimeServerTest, NamesTheAllowedMethodWhenRefusingOne) {
    RawConnection connection(server.Port());
    connection.Send("PUT " + std::string(LocalTimeServer::kTimePath) + " HTTP/1.1\r\n\r\n");
    // The line breaks on both sides make this match a whole header line, not part of another one.
    EXPECT_NE(connection.ReadToEnd().find("\r\nAllow: GET\r\n"), std::string::npos);
}

TEST_F(LocalTimeServerTest, DropsAStuckClientWithoutHoldingUpOthers) {
    // Both connections are opened before the client's request: one sends nothing, the other stops
    // before the blank line that ends the headers.
    RawConnection silent(server.Port());
    RawConnection halfRequest(server.Port());
    ASSERT_TRUE(silent.Connected());
    halfRequest.Send("GET /wp-content");

    auto request = client.Get(server.Url());
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();

    // The empty reads show that a request which times out is dropped without any reply, not
    // answered with a 400.
    EXPECT_EQ(silent.ReadToEnd(), "");
    EXPECT_TRUE(silent.ClosedByPeer());
    EXPECT_EQ(halfRequest.ReadToEnd(), "");
    EXPECT_TRUE(halfRequest.ClosedByPeer());
}

TEST_F(LocalTimeServerTest, StopsWithAClientConnectedAndCanStartAgainOnTheSamePort) {
    // Saved before Stop so that the restart can ask for the very same port, even though a client
    // was connected to it a moment ago.
    const std::uint16_t port = server.Port();
    RawConnection lingering(port);
    ASSERT_TRUE(lingering.Connected());
    server.Stop();
    EXPECT_FALSE(server.IsRunning());
    EXPECT_TRUE(lingering.ReadToEnd().empty());
    EXPECT_TRUE(lingering.ClosedByPeer());
    EXPECT_FALSE(RawConnection(port).Connected());

    ASSERT_TRUE(server.Start(port));
    EXPECT_EQ(server.Port(), port);
    auto request = client.Get(server.Url());
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
}

TEST_F(LocalTimeServerTest, RefusesAPortAlreadyInUseAndSaysWhich) {
    // Has to exist before Start is called, since the error is logged during that call.
    LogCapture log;
    LocalTimeServer second;
    EXPECT_FALSE(second.Start(server.Port()));
    EXPECT_FALSE(second.IsRunning());
    EXPECT_TRUE(log.ContainsError("127.0.0.1:" + std::to_string(server.Port())));
}

} // namespace
} // namespace pw
