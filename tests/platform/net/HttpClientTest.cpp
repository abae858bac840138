/*
 * Runs HttpClient against servers on the loopback address and checks what its request handles and
 * the log report. Get returns a shared handle, polling the client moves the transfer on, and the
 * handle then carries status, body and error. The time server supplies good pages, while the
 * canned server supplies broken, oversized, redirecting or silent replies. Failures are compared
 * with the captured warnings, so those tests create the LogCapture before the request.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/LocalTimeServer.h"
#include "platform/net/LoopbackHttpServer.h"
#include "platform/runtime/Debug.h"
#include "platform/net/NetTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace pw {
namespace {

using namespace std::chrono;
using nettest::PollUntilDone;
using Reply = LoopbackHttpServer::Reply;

// Month, day, minute and second have one digit each, so the expected "3-1-2024/10:5:9" also shows
// that nothing is padded with zeros.
const system_clock::time_point kFixedNow = sys_days{year{2024} / 3 / 1} + hours{10} + minutes{5} + seconds{9};

// With no Content-Length the body ends where the connection closes, so the client can't learn the
// size from the headers and has to count what arrives.
Reply BodyWithoutLength(std::size_t size) {
    return Reply{"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(size, 'x')};
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(timeServer.Start());
        client.emplace();
        client->SetConnectTimeout(milliseconds(1000));
        client->SetTotalTimeout(milliseconds(2000));
    }

    // A server that sends the same reply to every request.
    LoopbackHttpServer& Canned(Reply reply) {
        // Another call destroys the previous server and builds the new one in its place. The check
        // below is an EXPECT because a fatal ASSERT can't be used in a function that returns a
        // value.
        canned.emplace([reply](const LoopbackHttpServer::Request&) { return reply; });
        EXPECT_TRUE(canned->Start());
        return *canned;
    }

    std::shared_ptr<HttpRequest> Fetch(const std::string& url) {
        auto request = client->Get(url);
        EXPECT_TRUE(PollUntilDone(*client, *request)) << url;
        return request;
    }

    // The rules shared by failed requests: the body reads as empty even if the server sent one,
    // such as "boom" with status 500, and the error quotes the address. The log must hold exactly
    // one warning, with the same text as the error.
    static void ExpectFailure(const HttpRequest& request, int status, std::string_view reason,
                              const LogCapture& log) {
        EXPECT_TRUE(request.IsDone());
        EXPECT_FALSE(request.Succeeded());
        EXPECT_EQ(request.Status(), status);
        EXPECT_EQ(request.Body(), "");
        EXPECT_NE(request.Error().find("'" + request.Url() + "'"), std::string::npos) << request.Error();
        EXPECT_NE(request.Error().find(reason), std::string::npos) << request.Error();
        EXPECT_EQ(log.Warnings(), std::vector<std::string>{request.Error()});
    }

    // Members are destroyed in reverse order, so the client goes before the servers it may still
    // be connected to.
    LocalTimeServer timeServer{[] { return kFixedNow; }};
    std::optional<LoopbackHttpServer> canned;
    // Optional so that a test can destroy the client while request handles are still held.
    std::optional<HttpClient> client;
};

TEST_F(HttpClientTest, FetchesTheTimePage) {
    LogCapture log;
    auto request = Fetch(timeServer.Url());
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Body(), "3-1-2024/10:5:9");
    EXPECT_EQ(request->Error(), "");
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(client->PendingCount(), 0u);
}

TEST_F(HttpClientTest, RunsSeveralRequestsSideBySide) {
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int i = 0; i < 4; ++i) requests.push_back(client->Get(timeServer.Url()));
    // Get doesn't complete a valid request by itself, so the four are still pending before the
    // first poll.
    EXPECT_EQ(client->PendingCount(), 4u);
    for (auto& request : requests) {
        ASSERT_TRUE(PollUntilDone(*client, *request));
        EXPECT_EQ(request->Body(), "3-1-2024/10:5:9") << request->Error();
    }
}

TEST_F(HttpClientTest, AcceptsAReplyOfExactlyTheLimit) {
    // The limit is inclusive: 4096 bytes pass here, and 4097 fail in the "one byte over" case
    // below.
    LoopbackHttpServer& server = Canned(BodyWithoutLength(HttpClient::kMaxReplyBytes));
    auto request = Fetch(server.Origin() + "/page");
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body().size(), HttpClient::kMaxReplyBytes);
}

TEST_F(HttpClientTest, FollowsARedirectToAnotherHttpPage) {
    LoopbackHttpServer& server = Canned(LoopbackHttpServer::Respond(302, "", "Location: " + timeServer.Url() + "\r\n"));
    auto request = Fetch(server.Origin() + "/moved");
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body(), "3-1-2024/10:5:9");
}

TEST_F(HttpClientTest, ReportsAFailingServerWithTheAddressAndCause) {
    struct Case {
        const char* name;
        Reply reply;
        int status;
        const char* reason;
    };
    // Status 0 means that no status arrived, as with the hang-up. Oversized replies keep 200
    // because the status line comes before the body that is refused, and refused redirects keep
    // their 302. The canned server answers "/again" with the same redirect, which makes the loop
    // endless.
    const Case cases[] = {
        {"server error", LoopbackHttpServer::Respond(500, "boom"), 500, "HTTP status 500"},
        {"hang-up", Reply{}, 0, "failed"},
        {"over-size, streamed", BodyWithoutLength(10 * 1024), 200, "larger than 4096 bytes"},
        {"over-size, with length", LoopbackHttpServer::Respond(200, std::string(10 * 1024, 'x')), 200,
         "larger than 4096 bytes"},
        {"one byte over", BodyWithoutLength(HttpClient::kMaxReplyBytes + 1), 200, "larger than 4096 bytes"},
        {"redirect to a file", LoopbackHttpServer::Respond(302, "", "Location: file:///etc/passwd\r\n"), 302, "file"},
        {"redirect to ftp", LoopbackHttpServer::Respond(302, "", "Location: ftp://127.0.0.1/x\r\n"), 302, "ftp"},
        {"endless redirects", LoopbackHttpServer::Respond(302, "", "Location: /again\r\n"), 302, "redirects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer& server = Canned(c.reply);
        LogCapture log;
        // The temporary handle lives until the end of this full expression, so the reference stays
        // valid throughout the checks.
        ExpectFailure(*Fetch(server.Origin() + "/page"), c.status, c.reason, log);
    }
}

TEST_F(HttpClientTest, ReportsAMissingPage) {
    LogCapture log;
    ExpectFailure(*Fetch(timeServer.Url() + ".bak"), 404, "HTTP status 404", log);
}

TEST_F(HttpClientTest, ReportsARefusedConnection) {
    LogCapture log;
    ExpectFailure(*Fetch("http://127.0.0.1:" + std::to_string(nettest::ClosedPort()) + "/x"), 0, "connect", log);
}

TEST_F(HttpClientTest, GivesUpOnAServerThatNeverAnswers) {
    // The true flag keeps the connection open without an answer. Connecting succeeds, so it is the
    // total timeout that has to end the wait, cut here from 2000 to 200 ms.
    LoopbackHttpServer& server = Canned(Reply{"", true});
    client->SetTotalTimeout(milliseconds(200));
    LogCapture log;
    ExpectFailure(*Fetch(server.Origin() + "/page"), 0, "timed out", log);
}

TEST_F(HttpClientTest, InsistsOnTlsForHttpsAddresses) {
    // The time server speaks plain HTTP only, so a client that really starts TLS must fail here.
    std::string url = timeServer.Url();
    // Swaps the four letters of "http" and keeps host, port and path, so the request still reaches
    // the plain server.
    url.replace(0, 4, "https");
    LogCapture log;
    ExpectFailure(*Fetch(url), 0, "failed", log);
}

TEST_F(HttpClientTest, RefusesAddressesItMustNotFetchAtOnce) {
    // Among these are addresses without a scheme or host, a port above 65535, and schemes other
    // than HTTP. Nothing polls the client below, so Get itself has to finish the request and log
    // the warning.
    const std::string addresses[] = {
        "",
        "not an address",
        "127.0.0.1/wp-content/uploads/Timer.php",
        "http://",
        "http://127.0.0.1:99999/x",
        "ftp://127.0.0.1/x",
        "file:///etc/passwd",
    };
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        LogCapture log;
        auto request = client->Get(address);
        EXPECT_EQ(client->PendingCount(), 0u);
        EXPECT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Status(), 0);
        EXPECT_NE(request->Error().find("HTTP GET '" + address + "' failed: "), std::string::npos)
            << request->Error();
        EXPECT_EQ(log.Warnings().size(), 1u);
    }
}

TEST_F(HttpClientTest, ShowsControlBytesOfAnAddressEscaped) {
    // The explicit length of 19 covers the 17 characters up to the last slash, the zero byte and
    // the x; without it the string would end at the zero byte. Escaping the line break in the
    // second address keeps the message on one line.
    for (const auto& [address, shown] : {std::pair{std::string("http://127.0.0.1/\0x", 19), "'http://127.0.0.1/\\x00x'"},
                                         std::pair{std::string("http://127.0.0.1/\r\nERROR: forged"),
                                                   "'http://127.0.0.1/\\x0d\\x0aERROR: forged'"}}) {
        auto request = client->Get(address);
        EXPECT_FALSE(request->Succeeded());
        EXPECT_NE(request->Error().find(shown), std::string::npos) << request->Error();
    }
}

TEST_F(HttpClientTest, AHandleOutlivingItsClientReadsAsCancelled) {
    LoopbackHttpServer& server = Canned(Reply{"", true});
    auto finished = Fetch(timeServer.Url());
    auto pending = client->Get(server.Origin() + "/page");
    // One poll gets the transfer going, so the client is destroyed with a request under way and
    // not merely queued.
    client->Poll();
    ASSERT_FALSE(pending->IsDone());

    client.reset();
    EXPECT_TRUE(pending->IsDone());
    EXPECT_FALSE(pending->Succeeded());
    EXPECT_NE(pending->Error().find("cancelled"), std::string::npos) << pending->Error();
    EXPECT_NE(pending->Error().find(pending->Url()), std::string::npos) << pending->Error();
    // A finished handle keeps its result after the client is gone.
    EXPECT_EQ(finished->Body(), "3-1-2024/10:5:9");
}

TEST_F(HttpClientTest, DroppingTheLastHandleAbortsTheTransfer) {
    LoopbackHttpServer& server = Canned(Reply{"", true});
    auto request = client->Get(server.Origin() + "/page");
    client->Poll();
    ASSERT_EQ(client->PendingCount(), 1u);
    // The client doesn't keep an abandoned request going: once the last handle is dropped, the
    // next Poll removes it from the pending count.
    request.reset();
    client->Poll();
    EXPECT_EQ(client->PendingCount(), 0u);
}

TEST_F(HttpClientTest, KeepsItsTimeoutsWhenGivenOnesThatAreNotPositive) {
    LogCapture log;
    client->SetConnectTimeout(milliseconds(0));
    client->SetTotalTimeout(milliseconds(-5));
    // Zero is refused like a negative value, and the 1000 and 2000 ms from SetUp stay in force.
    EXPECT_EQ(client->ConnectTimeout(), milliseconds(1000));
    EXPECT_EQ(client->TotalTimeout(), milliseconds(2000));
    EXPECT_TRUE(log.ContainsError("connect timeout must be positive, got 0 ms"));
    EXPECT_TRUE(log.ContainsError("total timeout must be positive, got -5 ms"));
}

} // namespace
} // namespace pw
