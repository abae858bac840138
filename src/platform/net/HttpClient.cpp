/*
 * Fetches http and https addresses without blocking the caller, using libcurl's multi interface.
 * Get checks the address, configures a handle and adds it to the transfer set. Poll moves the
 * transfers forward, and each completed one goes through Finish, which settles the request, and
 * then Release, which frees the handle. The caller shares the HttpRequest with the client and
 * learns the outcome from it, so Poll has to be called regularly for answers to arrive. A bad
 * address, a network error or an oversized reply ends in the request's Fail.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/PrintableText.h"
#include "platform/runtime/Debug.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace pw {
namespace {

constexpr const char* kAllowedProtocols = "http,https";
// A proxy can never reach this machine's loopback, so loopback addresses always go direct.
constexpr const char* kNoProxyHosts = "localhost,127.0.0.1,::1";

// libcurl keeps raw pointers to this struct and its error buffer while the transfer runs. It is
// therefore held by unique_ptr, so its address stays the same when the vector of transfers grows
// or shrinks.
struct Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    std::string body;
    bool overLimit = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// libcurl's global setup has to come before its other calls, and all clients share this single
// run. A failure is logged and not tried again.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
            Debug::LogError(std::string("HttpClient: libcurl failed to initialise (") +
                            curl_easy_strerror(rc) + ")");
        }
    });
}

std::string FailureText(const std::string& url, const std::string& reason) {
    return "HTTP GET " + PrintableText::Quote(url) + " failed: " + reason;
}

// Returns why the address cannot be fetched, or an empty string when it can.
std::string CheckUrl(const std::string& url) {
    if (url.empty()) return "the address is empty";
    // libcurl reads the address as a C string and would stop at the NUL, fetching something other
    // than what the request names.
    if (url.find('\0') != std::string::npos) return "the address contains a NUL byte";
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    if (!parsed) return "out of memory";
    // With no flags given, an address without a scheme is refused here instead of being given a
    // default one.
    CURLUcode rc = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0);
    if (rc != CURLUE_OK) return std::string("the address does not parse (") + curl_url_strerror(rc) + ")";
    char* scheme = nullptr;
    rc = curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0);
    const std::string schemeText = (rc == CURLUE_OK && scheme) ? scheme : "";
    // The scheme string was allocated by libcurl, so it is copied first and then released with
    // libcurl's own function.
    curl_free(scheme);
    if (schemeText != "http" && schemeText != "https") {
        return "only http and https addresses are allowed, not '" + schemeText + "'";
    }
    return {};
}

// Called by libcurl for each piece of the body. The size is checked before appending, so the body
// never grows past the limit: with 10 bytes of room left, a piece of 10 is stored and a piece of
// 11 aborts the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > HttpClient::kMaxReplyBytes) {
        // libcurl reports the abort only as a write error; this flag lets Finish name the real
        // cause.
        transfer->overLimit = true;
        return 0; // anything but `bytes` makes libcurl abort the transfer now
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// A zero timeout means "wait forever" to libcurl, which is exactly what the limits are there to prevent.
void StoreTimeout(const char* which, std::chrono::milliseconds value, std::chrono::milliseconds& slot) {
    if (value.count() <= 0) {
        Debug::LogError(std::string("HttpClient: ") + which + " timeout must be positive, got " +
                        std::to_string(value.count()) + " ms; keeping " +
                        std::to_string(slot.count()) + " ms");
        return;
    }
    slot = value;
}

template <typename Value>
void SetOption(CURL* easy, CURLoption option, Value value, CURLcode& firstError) {
    const CURLcode rc = curl_easy_setopt(easy, option, value);
    // Later options are still applied after a failure, but the first error code is the one kept.
    if (firstError == CURLE_OK) firstError = rc;
}

} // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    // An entry whose `easy` is null has been released and waits for EraseReleased.
    std::vector<std::unique_ptr<Transfer>> transfers;
    std::chrono::milliseconds connectTimeout = kDefaultConnectTimeout;
    std::chrono::milliseconds totalTimeout = kDefaultTotalTimeout;

    // A libcurl that cannot honour one of these must not run the transfer with a weaker setting,
    // so the first failed option fails the request.
    CURLcode Configure(Transfer& t) const {
        CURLcode error = CURLE_OK;
        CURL* easy = t.easy;
        SetOption(easy, CURLOPT_URL, t.request->Url().c_str(), error);
        SetOption(easy, CURLOPT_HTTPGET, 1L, error);
        SetOption(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols, error);
        // Redirect targets are checked against the same list, so a reply cannot lead the transfer
        // on to a file or ftp address.
        SetOption(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols, error);
        SetOption(easy, CURLOPT_FOLLOWLOCATION, 1L, error);
        SetOption(easy, CURLOPT_MAXREDIRS, kMaxRedirects, error);
        SetOption(easy, CURLOPT_SSL_VERIFYPEER, 1L, error);
        SetOption(easy, CURLOPT_SSL_VERIFYHOST, 2L, error);
        SetOption(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()), error);
        // This limit covers the whole transfer, connecting and redirects included, so it also caps
        // the connect time.
        SetOption(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout.count()), error);
        // Keeps libcurl from using signals for its timeouts, which matters in a program with
        // several threads.
        SetOption(easy, CURLOPT_NOSIGNAL, 1L, error);
        SetOption(easy, CURLOPT_NOPROXY, kNoProxyHosts, error);
        SetOption(easy, CURLOPT_WRITEFUNCTION, &WriteBody, error);
        SetOption(easy, CURLOPT_WRITEDATA, static_cast<void*>(&t), error);
        SetOption(easy, CURLOPT_ERRORBUFFER, t.errorText, error);
        // Lets Poll get from a finished handle back to its Transfer.
        SetOption(easy, CURLOPT_PRIVATE, static_cast<void*>(&t), error);
        return error;
    }

    void Finish(Transfer& t, CURLcode result) {
        const std::string& url = t.request->Url();
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        // Tested before `result`, because the abort in WriteBody also sets an error there whose
        // text would hide the reason. `status` stays 0 when no response arrived.
        if (t.overLimit) {
            Fail(*t.request, FailureText(url, "the reply is larger than " +
                                                  std::to_string(kMaxReplyBytes) + " bytes"),
                 static_cast<int>(status));
        } else if (result != CURLE_OK) {
            // The error buffer usually says more than the generic text for the code, but libcurl
            // may leave it empty.
            const std::string detail = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
            Fail(*t.request, FailureText(url, detail), static_cast<int>(status));
        } else if (status < 200 || status > 299) {
            // Redirects are followed, so this is the status of the last reply: a 302 that leads to
            // a 200 counts as success.
            Fail(*t.request, FailureText(url, "HTTP status " + std::to_string(status)),
                 static_cast<int>(status));
        } else {
            t.request->Succeed(static_cast<int>(status), std::move(t.body));
        }
    }

    static void Fail(HttpRequest& request, std::string error, int status = 0) {
        Debug::LogWarning(error);
        request.Fail(std::move(error), status);
    }

    // The handle leaves the set before it is cleaned up, as libcurl requires. The entry itself
    // stays in the vector, so this can be called while looping over `transfers`.
    void Release(Transfer& t) {
        if (multi) curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    void EraseReleased() {
        std::erase_if(transfers, [](const std::unique_ptr<Transfer>& t) { return t->easy == nullptr; });
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->multi = curl_multi_init();
    if (!impl_->multi) Debug::LogError("HttpClient: libcurl could not create its transfer set");
}

// Requests still running are failed so that their holders see an end, and every handle leaves the
// set before the set itself is destroyed.
HttpClient::~HttpClient() {
    for (auto& t : impl_->transfers) {
        impl_->Release(*t);
        t->request->Fail("HTTP GET " + PrintableText::Quote(t->request->Url()) +
                         " cancelled: the HTTP client was shut down");
    }
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

// Returns a request on every path. When something goes wrong here it has already failed, so
// callers handle early and late errors alike.
std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(url));
    if (const std::string problem = CheckUrl(url); !problem.empty()) {
        Impl::Fail(*request, FailureText(url, problem));
        return request;
    }
    if (!impl_->multi) {
        Impl::Fail(*request, FailureText(url, "the HTTP client is unavailable"));
        return request;
    }
    // Transfer has no destructor that frees its handle, so until the entry is stored each early
    // return below cleans it up itself.
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        Impl::Fail(*request, FailureText(url, "libcurl could not create a transfer"));
        return request;
    }
    if (const CURLcode rc = impl_->Configure(*transfer); rc != CURLE_OK) {
        curl_easy_cleanup(transfer->easy);
        Impl::Fail(*request, FailureText(url, std::string("the transfer cannot be set up (") +
                                                  curl_easy_strerror(rc) + ")"));
        return request;
    }
    if (const CURLMcode rc = curl_multi_add_handle(impl_->multi, transfer->easy); rc != CURLM_OK) {
        curl_easy_cleanup(transfer->easy);
        Impl::Fail(*request, FailureText(url, std::string("the transfer cannot be started (") +
                                                  curl_multi_strerror(rc) + ")"));
        return request;
    }
    impl_->transfers.push_back(std::move(transfer));
    return request;
}

void HttpClient::Poll() {
    if (!impl_->multi || impl_->transfers.empty()) return;
    // Nobody can read the answer of a request whose last handle is gone, so stop fetching it.
    for (auto& t : impl_->transfers) {
        // The Transfer holds one reference itself, so a count of 1 means that the caller's are
        // gone.
        if (t->request.use_count() == 1) impl_->Release(*t);
    }
    impl_->EraseReleased();

    int running = 0;
    // Does the work that is possible right now and returns without waiting for the network.
    curl_multi_perform(impl_->multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Handle and result are copied out first, because removing the handle from the set makes
        // the message invalid.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        void* owner = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
        auto* transfer = static_cast<Transfer*>(owner);
        impl_->Finish(*transfer, result);
        impl_->Release(*transfer);
    }
    impl_->EraseReleased();
}

// A finished transfer leaves the count in the Poll that completes it; an abandoned one is counted
// until the next Poll.
std::size_t HttpClient::PendingCount() const { return impl_->transfers.size(); }

// Configure reads the limits when Get is called, so a change affects later requests and not those
// already running.
void HttpClient::SetConnectTimeout(std::chrono::milliseconds timeout) {
    StoreTimeout("connect", timeout, impl_->connectTimeout);
}

void HttpClient::SetTotalTimeout(std::chrono::milliseconds timeout) {
    StoreTimeout("total", timeout, impl_->totalTimeout);
}

std::chrono::milliseconds HttpClient::ConnectTimeout() const { return impl_->connectTimeout; }
std::chrono::milliseconds HttpClient::TotalTimeout() const { return impl_->totalTimeout; }

} // namespace pw
