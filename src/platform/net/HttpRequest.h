#pragma once

#include <string>

namespace pw {

// One GET started by HttpClient. Only the client fills it in (from Poll); the game reads it, and a
// frame task waits on it by asking IsDone each frame, which is a plain field read. A handle may
// outlive its client: a transfer the client never finished then reads as failed.
class HttpRequest final {
public:
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return url_; }
    bool IsDone() const { return state_ != State::Pending; }
    bool Succeeded() const { return state_ == State::Succeeded; }
    // The HTTP status of the final reply; 0 while pending or when no reply arrived.
    int Status() const { return status_; }
    // The reply body; empty unless the request succeeded.
    const std::string& Body() const { return body_; }
    // What went wrong, naming the address; empty unless the request failed.
    const std::string& Error() const { return error_; }

private:
    friend class HttpClient;
    enum class State { Pending, Succeeded, Failed };

    explicit HttpRequest(std::string url);
    void Succeed(int status, std::string body);
    void Fail(std::string error, int status = 0);

    std::string url_;
    State state_ = State::Pending;
    int status_ = 0;
    std::string body_;
    std::string error_;
};

} // namespace pw
