#pragma once

#include "platform/net/HttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

namespace pw::nettest {

// Polls like the frame loop does, with a bound so a transfer that never ends fails the test
// instead of hanging it.
inline bool PollUntilDone(HttpClient& client, const HttpRequest& request, int maxPolls = 1000) {
    for (int i = 0; i < maxPolls && !request.IsDone(); ++i) {
        client.Poll();
        if (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return request.IsDone();
}

// A connected loopback TCP socket whose reads give up after a few seconds.
class RawConnection final {
public:
    explicit RawConnection(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        timeval timeout{3, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }
    void Send(std::string_view bytes) { (void)::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    // Everything the server sends until it closes; stops early if the read times out.
    std::string ReadToEnd() {
        std::string all;
        char buffer[4096];
        ssize_t n;
        while ((n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0) all.append(buffer, static_cast<size_t>(n));
        // A connection still queued when the listener goes away is reset rather than closed.
        closedByPeer_ = n == 0 || (n < 0 && errno == ECONNRESET);
        return all;
    }
    bool ClosedByPeer() const { return closedByPeer_; }

private:
    int fd_;
    bool connected_ = false;
    bool closedByPeer_ = false;
};

// A loopback port with nothing listening on it.
inline std::uint16_t ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace pw::nettest
