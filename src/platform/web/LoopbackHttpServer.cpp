#include "platform/net/LoopbackHttpServer.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

#include "platform/runtime/Debug.h"

namespace pw {
namespace {

// A page cannot listen on a socket: the host that served it answers the game's own service pages
// beside the page (scripts/web-serve.js does), and an answer missing there reads as an unreachable
// service, whose failure path the game already has.
EM_JS(char*, PageOrigin, (), { return allocateUTF8(location.origin); });

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {}

LoopbackHttpServer::~LoopbackHttpServer() = default;

bool LoopbackHttpServer::Start(std::uint16_t) {
    Debug::Log("LoopbackHttpServer: the page's host answers at " + Origin());
    return true;
}

void LoopbackHttpServer::Stop() {}

std::string LoopbackHttpServer::Origin() const {
    char* origin = PageOrigin();
    std::string result = origin;
    std::free(origin);
    return result;
}

LoopbackHttpServer::Reply LoopbackHttpServer::Respond(int, std::string_view, std::string_view) { return {}; }

} // namespace pw
