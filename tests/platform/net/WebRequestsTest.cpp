/*
 * Drives HTTP requests through real engine frames and checks that the frame loop alone brings them
 * to an end. A local server with a fixed clock supplies an answer known in advance. The second run
 * repeats this after an engine reset.
 */
#include "platform/net/WebRequests.h"

#include "platform/net/LocalTimeServer.h"
#include "support/RuntimeTest.h"

#include <chrono>
#include <thread>

using namespace pw;
using namespace std::chrono;

class WebRequestsTest : public RuntimeTest {
protected:
    // Frames only: nothing but the engine's frame hook polls the client.
    bool FramesUntilDone(const HttpRequest& request) {
        for (int i = 0; i < 2000 && !request.IsDone(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(milliseconds(1));
        }
        return request.IsDone();
    }

    // The clock stands at 1 March 2024, 10:00, which the server writes as 3-1-2024/10:0:0: month
    // first, no padding.
    LocalTimeServer server{[] { return sys_days{year{2024} / 3 / 1} + hours{10}; }};
};

TEST_F(WebRequestsTest, TheFrameLoopPollsTheRunsClientAlsoAfterAnEngineReset) {
    ASSERT_TRUE(server.Start());
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const auto request = WebRequests::Get(server.Url());
        EXPECT_FALSE(request->IsDone()) << "a request never finishes outside a frame";
        ASSERT_TRUE(FramesUntilDone(*request));
        EXPECT_EQ(request->Body(), "3-1-2024/10:0:0") << request->Error();
        Engine::Instance().Reset();
    }
    EXPECT_EQ(&WebRequests::Client(), &WebRequests::Client()) << "one client for the run";
}
