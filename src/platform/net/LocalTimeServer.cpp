/*
 * Answers time requests on the loopback server's thread: Answer checks the path, then the method,
 * and only then reads clock_ and lets FormatTime build the body. Url is usable only after a
 * successful Start, because its port comes from the running server.
 */
#include "platform/net/LocalTimeServer.h"

#include "platform/runtime/Debug.h"

#include <utility>

namespace pw {

// The handler captures this, and server_ is declared after clock_, so it is destroyed first and
// its thread is joined while clock_ still exists.
LocalTimeServer::LocalTimeServer(Clock clock)
    : clock_(std::move(clock)),
      server_([this](const LoopbackHttpServer::Request& request) { return Answer(request); }) {}

bool LocalTimeServer::Start(std::uint16_t port) {
    if (!server_.Start(port)) return false;
    Debug::Log("Local time server serving " + Url());
    return true;
}

std::string LocalTimeServer::Url() const { return server_.Origin() + kTimePath; }

std::string LocalTimeServer::FormatTime(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    // floor rounds towards the past, so half a second before the epoch gives 12-31-1969/23:59:59
    // rather than a negative time of day.
    const auto seconds = floor<std::chrono::seconds>(moment);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss time{seconds - day};
    return std::to_string(static_cast<unsigned>(date.month())) + "-" +
           std::to_string(static_cast<unsigned>(date.day())) + "-" +
           std::to_string(static_cast<int>(date.year())) + "/" + std::to_string(time.hours().count()) +
           ":" + std::to_string(time.minutes().count()) + ":" + std::to_string(time.seconds().count());
}

LoopbackHttpServer::Reply LocalTimeServer::Answer(const LoopbackHttpServer::Request& request) const {
    // A query does not change what the page is, so it is ignored as a plain page would.
    const std::string path = request.target.substr(0, request.target.find('?'));
    if (path != kTimePath) return LoopbackHttpServer::Respond(404, "Not Found");
    if (request.method != "GET") return LoopbackHttpServer::Respond(405, "Method Not Allowed", "Allow: GET\r\n");
    return LoopbackHttpServer::Respond(200, FormatTime(clock_()));
}

} // namespace pw
