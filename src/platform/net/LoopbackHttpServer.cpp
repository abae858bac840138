/*
 * Serves HTTP on loopback from one thread that multiplexes non-blocking sockets with poll. Start
 * opens the listener and a wake pipe on the caller's thread, then hands the listener and the
 * pipe's read end to a ServerLoop, which owns and closes them. Each connection moves from Reading
 * through Examine and Answer to Writing and then Draining, and is dropped at its deadline whatever
 * its phase. Stop writes to the pipe and joins the thread. The handler is the only state the loop
 * shares by reference; the read timeout is copied at Start.
 */
#include "platform/net/LoopbackHttpServer.h"

#include "platform/runtime/Debug.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace pw {
namespace {

using SteadyClock = std::chrono::steady_clock;

enum class Phase {
    Reading,  // collecting the request head
    Writing,  // sending the reply
    Draining, // reply sent (or withheld): discard input until the client closes or time runs out
};

// One client socket. An fd of -1 marks a closed entry that Run erases at the end of its turn, and
// sent counts the output bytes the kernel has already taken.
struct Connection {
    int fd = -1;
    Phase phase = Phase::Reading;
    std::string input;
    std::string output;
    std::size_t sent = 0;
    // Set on accept and renewed only once the reply is fully sent. Arriving bytes do not extend
    // it, so a client trickling its request is still cut off.
    SteadyClock::time_point deadline;
};

const char* ReasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Unknown";
    }
}

bool IsTokenChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Bytes from 0x80 up fail whether char is signed (they are negative) or unsigned (they exceed
// 0x7e).
bool IsPrintable(char c) { return c >= 0x20 && c <= 0x7e; }

// "METHOD /target HTTP/1.x"; anything else (a TLS handshake, a stray protocol) is junk.
std::optional<LoopbackHttpServer::Request> ParseRequestLine(std::string_view line) {
    // Exactly two spaces are required. For "GET /a HTTP/1.1", first is 3 and second is 6, so the
    // target is the two characters from index 4 and the version starts at 7.
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view method = line.substr(0, first);
    const std::string_view target = line.substr(first + 1, second - first - 1);
    const std::string_view version = line.substr(second + 1);
    if (method.empty() || !std::all_of(method.begin(), method.end(), IsTokenChar)) return std::nullopt;
    if (target.empty() || target.front() != '/') return std::nullopt;
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return std::nullopt;
    return LoopbackHttpServer::Request{std::string(method), std::string(target)};
}

// Resetting the caller's variable makes a second Close harmless, which matters because a
// descriptor number can be reused as soon as it is closed.
void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

class ServerLoop final {
public:
    ServerLoop(const LoopbackHttpServer::Handler& handler, int listenFd, int wakeFd,
               std::chrono::milliseconds readTimeout)
        : handler_(handler), listenFd_(listenFd), wakeFd_(wakeFd), readTimeout_(readTimeout) {}

    // Runs on the server thread as soon as Run returns, so every socket is closed by the time the
    // join in Stop completes.
    ~ServerLoop() {
        for (Connection& c : connections_) Close(c.fd);
        Close(listenFd_);
        Close(wakeFd_);
    }

    ServerLoop(const ServerLoop&) = delete;
    ServerLoop& operator=(const ServerLoop&) = delete;

    void Run() {
        std::vector<pollfd> fds;
        while (true) {
            fds.clear();
            fds.push_back({wakeFd_, POLLIN, 0});
            // While full or backing off, the listener is polled for nothing, since a waiting
            // client would otherwise make poll return at once, again and again. It still takes
            // slot 1, so connections begin at slot 2.
            const bool accepting =
                connections_.size() < LoopbackHttpServer::kMaxConnections && SteadyClock::now() >= acceptPausedUntil_;
            fds.push_back({listenFd_, static_cast<short>(accepting ? POLLIN : 0), 0});
            for (const Connection& c : connections_) {
                fds.push_back({c.fd, static_cast<short>(c.phase == Phase::Writing ? POLLOUT : POLLIN), 0});
            }
            const int ready = ::poll(fds.data(), fds.size(), PollTimeoutMs());
            // After an interrupted poll the revents are still the zeros pushed above, so the turn
            // goes on with nothing ready and only the deadlines are checked.
            if (ready < 0 && errno != EINTR) return;
            if (fds[0].revents != 0) return; // Stop() wrote to the wake pipe (or closed it)

            // fds[i + 2] belongs to connections_[i] only while the vector keeps its order and
            // size. That is why accepting comes after this loop and erasing comes last.
            const std::size_t existing = connections_.size();
            for (std::size_t i = 0; i < existing; ++i) {
                if (fds[i + 2].revents != 0) Service(connections_[i]);
            }
            if (fds[1].revents & POLLIN) AcceptAll();
            const auto now = SteadyClock::now();
            for (Connection& c : connections_) {
                if (now >= c.deadline) Close(c.fd);
            }
            std::erase_if(connections_, [](const Connection& c) { return c.fd < 0; });
        }
    }

private:
    // Gives the time to the nearest connection deadline or the end of an accept pause, and -1
    // (wait without limit) when there is neither.
    int PollTimeoutMs() const {
        std::optional<SteadyClock::time_point> next;
        for (const Connection& c : connections_) {
            if (!next || c.deadline < *next) next = c.deadline;
        }
        const auto now = SteadyClock::now();
        if (acceptPausedUntil_ > now && (!next || acceptPausedUntil_ < *next)) next = acceptPausedUntil_;
        if (!next) return -1;
        // Rounding up avoids waking just too early: 0.4 ms left becomes 1, where truncation would
        // give 0 and spin. Waits above 60000 ms are cut short, and Run simply polls again.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now).count();
        return static_cast<int>(std::clamp<long long>(wait, 0, 60000));
    }

    void AcceptAll() {
        while (connections_.size() < LoopbackHttpServer::kMaxConnections) {
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                // ECONNABORTED concerns only a client that gave up while queued, so the next one
                // is tried. EAGAIN below means the queue is empty.
                if (errno == EINTR || errno == ECONNABORTED) continue;
                // Out of descriptors or similar: back off instead of spinning on a listener that
                // stays readable.
                if (errno != EAGAIN && errno != EWOULDBLOCK) {
                    acceptPausedUntil_ = SteadyClock::now() + std::chrono::milliseconds(100);
                }
                return;
            }
            connections_.push_back({fd, Phase::Reading, {}, {}, 0, SteadyClock::now() + readTimeout_});
        }
    }

    void Service(Connection& c) {
        if (c.phase == Phase::Writing) {
            Send(c);
            return;
        }
        char buffer[4096];
        // One read per turn, so a client that sends a lot cannot keep the others waiting. While
        // Draining, the bytes are read and thrown away.
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            Close(c.fd);
            return;
        }
        if (n < 0 || c.phase == Phase::Draining) return;
        c.input.append(buffer, static_cast<std::size_t>(n));
        Examine(c);
    }

    // Answers as soon as the head is complete, or as soon as it is clearly junk or too large.
    void Examine(Connection& c) {
        // Runs again over the whole input after each read, since a head may arrive in pieces.
        // Until the first line ends, lineEnd is npos and the check covers everything received so
        // far, which lets binary input be refused without waiting for a line break.
        const std::size_t lineEnd = c.input.find("\r\n");
        const std::string_view line = std::string_view(c.input).substr(0, lineEnd);
        if (!std::all_of(line.begin(), line.end(), IsPrintable)) {
            Answer(c, LoopbackHttpServer::Respond(400, "Bad Request"));
            return;
        }
        std::optional<LoopbackHttpServer::Request> request;
        if (lineEnd != std::string::npos) {
            request = ParseRequestLine(line);
            if (!request) {
                Answer(c, LoopbackHttpServer::Respond(400, "Bad Request"));
                return;
            }
        }
        const std::size_t headEnd = c.input.find("\r\n\r\n");
        // The 4 counts the blank line's "\r\n\r\n": with headEnd at 8188 the head is 8192 bytes
        // and passes, at 8189 it is refused. An unfinished head is measured by all its bytes,
        // which bounds the buffer.
        const std::size_t headSize = headEnd == std::string::npos ? c.input.size() : headEnd + 4;
        if (headSize > LoopbackHttpServer::kMaxRequestHeadBytes) {
            Answer(c, LoopbackHttpServer::Respond(431, "Request Header Fields Too Large"));
            return;
        }
        if (headEnd == std::string::npos) return;
        // request is set here, because finding "\r\n\r\n" means a first line end was found and
        // parsed too.
        Answer(c, Handle(*request));
    }

    LoopbackHttpServer::Reply Handle(const LoopbackHttpServer::Request& request) const {
        // An exception leaving the thread function would terminate the whole process, so
        // everything thrown is turned into a reply.
        try {
            return handler_(request);
        } catch (const std::exception& e) {
            return LoopbackHttpServer::Respond(500, std::string("handler failed for ") + request.target +
                                                        ": " + e.what());
        } catch (...) {
            return LoopbackHttpServer::Respond(500, "handler failed for " + request.target);
        }
    }

    void Answer(Connection& c, LoopbackHttpServer::Reply reply) {
        c.input.clear();
        // The deadline from accept stays in force, so a stalled client is held only for what is
        // left of its read timeout.
        if (reply.stall) {
            c.phase = Phase::Draining;
            return;
        }
        if (reply.bytes.empty()) {
            Close(c.fd);
            return;
        }
        c.output = std::move(reply.bytes);
        c.phase = Phase::Writing;
        // Tries at once instead of waiting for a poll turn; whatever the socket does not take
        // stays in output and goes out when POLLOUT is reported.
        Send(c);
    }

    void Send(Connection& c) {
        while (c.sent < c.output.size()) {
            // MSG_NOSIGNAL turns a write to a departed client into an EPIPE error; by default it
            // would raise SIGPIPE, which ends the process.
            const ssize_t n = ::send(c.fd, c.output.data() + c.sent, c.output.size() - c.sent, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EINTR) continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK) Close(c.fd);
                return;
            }
            c.sent += static_cast<std::size_t>(n);
        }
        // Half-close and wait for the client to hang up: closing with unread input would reset the
        // connection and could destroy the reply before the client reads it.
        ::shutdown(c.fd, SHUT_WR);
        c.phase = Phase::Draining;
        // Draining gets a full timeout of its own, however long the request and reply took.
        c.deadline = SteadyClock::now() + readTimeout_;
    }

    const LoopbackHttpServer::Handler& handler_;
    int listenFd_;
    int wakeFd_;
    std::chrono::milliseconds readTimeout_;
    std::vector<Connection> connections_;
    SteadyClock::time_point acceptPausedUntil_{};
};

// Reads errno, so it has to run before any call that may change it; Start therefore logs before it
// closes the socket.
std::string SystemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

bool LoopbackHttpServer::Start(std::uint16_t port) {
    if (IsRunning()) {
        Debug::LogError("LoopbackHttpServer: already running on " + Origin());
        return false;
    }
    const std::string where = "127.0.0.1:" + std::to_string(port);
    int listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd < 0) {
        Debug::LogError("LoopbackHttpServer: cannot listen on " + where + ": " + SystemError("socket"));
        return false;
    }
    // Lets a fixed port be bound again while connections from an earlier run linger in TIME_WAIT.
    const int yes = 1;
    ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const char* failed = nullptr;
    if (::bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        failed = "bind";
    } else if (::listen(listenFd, SOMAXCONN) != 0) {
        failed = "listen";
    } else if (::getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        failed = "getsockname";
    }
    if (failed) {
        Debug::LogError("LoopbackHttpServer: cannot listen on " + where + ": " + SystemError(failed));
        Close(listenFd);
        return false;
    }
    int wake[2];
    if (::pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        Debug::LogError("LoopbackHttpServer: cannot listen on " + where + ": " + SystemError("pipe"));
        Close(listenFd);
        return false;
    }
    // getsockname has replaced the requested port with the real one, so a request for port 0 ends
    // up with the number the system picked.
    port_ = ntohs(address.sin_port);
    wakeWriteFd_ = wake[1];
    thread_ = std::thread([this, listenFd, wakeFd = wake[0], timeout = readTimeout_] {
        ServerLoop(handler_, listenFd, wakeFd, timeout).Run();
    });
    return true;
}

// Must not be called from the handler, as a thread cannot join itself. Repeated calls return at
// once, since IsRunning is false after the join.
void LoopbackHttpServer::Stop() {
    if (!IsRunning()) return;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeWriteFd_, &byte, 1);
    thread_.join();
    Close(wakeWriteFd_);
    port_ = 0;
}

std::string LoopbackHttpServer::Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

LoopbackHttpServer::Reply LoopbackHttpServer::Respond(int status, std::string_view body,
                                                      std::string_view extraHeaders) {
    std::string bytes = "HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status) + "\r\n";
    bytes += "Content-Type: text/plain; charset=utf-8\r\n";
    // The length counts body bytes, so "Not Found" gives 9. The empty line added after
    // extraHeaders is what ends the head.
    bytes += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    bytes += "Connection: close\r\n";
    bytes += extraHeaders;
    bytes += "\r\n";
    bytes += body;
    return Reply{std::move(bytes), false};
}

} // namespace pw
