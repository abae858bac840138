/*
 * Plugs a fixed handler into a LoopbackHttpServer; the path is checked before the method, so a
 * POST to an unknown path gets 404, not 405.
 */
#include "platform/net/LocalAnalyticsServer.h"

#include "platform/runtime/Debug.h"

namespace pw {

LocalAnalyticsServer::LocalAnalyticsServer()
    : server_([](const LoopbackHttpServer::Request& request) {
          // Without a '?', find returns npos and substr keeps the whole target.
          const std::string path = request.target.substr(0, request.target.find('?'));
          if (path != kOptOutPath) return LoopbackHttpServer::Respond(404, "Not Found");
          if (request.method != "GET") return LoopbackHttpServer::Respond(405, "Method Not Allowed", "Allow: GET\r\n");
          return LoopbackHttpServer::Respond(200, kOptOutPage);
      }) {}

bool LocalAnalyticsServer::Start(std::uint16_t port) {
    if (!server_.Start(port)) return false;
    Debug::Log("Local analytics service serving " + Url());
    return true;
}

} // namespace pw
