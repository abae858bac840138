/*
 * Records how a request ended: Succeed alone fills body_, Fail alone fills error_, and both store
 * the HTTP status alongside.
 */
#include "platform/net/HttpRequest.h"

#include <utility>

namespace pw {

HttpRequest::HttpRequest(std::string url) : url_(std::move(url)) {}

void HttpRequest::Succeed(int status, std::string body) {
    state_ = State::Succeeded;
    status_ = status;
    body_ = std::move(body);
}

void HttpRequest::Fail(std::string error, int status) {
    state_ = State::Failed;
    status_ = status;
    error_ = std::move(error);
}

} // namespace pw
