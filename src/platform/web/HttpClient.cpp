/*
 * Performs HTTP GETs through the browser's fetch. Get starts a transfer and files the request
 * under the id that FetchStart returns; Poll later collects finished transfers and completes their
 * requests. Requests therefore make no progress in the caller's eyes unless Poll is called
 * regularly. The client holds them only weakly, so the caller's pointer is what keeps a transfer
 * going.
 */
#include "platform/net/HttpClient.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "platform/runtime/Debug.h"

namespace pw {
namespace {

// The browser's fetch does the transfer; its outcome waits in a table on the JavaScript side until
// Poll collects it, so no callback ever runs game code in the middle of a frame. The browser itself
// follows redirects and verifies TLS; the page may only read what the other site allows it to.
EM_JS(int, FetchStart, (const char* url, int totalMs, int maxBytes), {
    const table = Module.puffworksFetches || (Module.puffworksFetches = {next : 1, items : {}});
    const id = table.next++;
    const item = {done : false, status : 0, body : "", error : "", abort : new AbortController()};
    table.items[id] = item;
    const text = UTF8ToString(url);
    let parsed = null;
    try {
        // The URL constructor throws on text it cannot parse, including a relative address since
        // no base is given; parsed then stays null.
        parsed = new URL(text);
    } catch (e) {
    }
    if (!parsed || (parsed.protocol !== "http:" && parsed.protocol !== "https:")) {
        // A refused address becomes a finished item in the table, so it is reported by the next
        // Poll like a failed transfer. No timer or fetch is started for it.
        item.done = true;
        // URL.protocol ends in a colon, which slice removes: "ftp:" is reported as "ftp".
        item.error = parsed ? "only http and https addresses are allowed, not '" + parsed.protocol.slice(0, -1) + "'"
                            : "the address does not parse";
        return id;
    }
    const timer = setTimeout(() => item.abort.abort(), totalMs);
    fetch(parsed.href, {signal : item.abort.signal, cache : "no-store"})
        .then(async (reply) => {
            const body = await reply.text();
            item.status = reply.status;
            if (body.length > maxBytes) item.error = "the reply is larger than " + maxBytes + " bytes";
            else if (!reply.ok) item.error = "status " + reply.status;
            else item.body = body;
        })
        .catch((e) => { item.error = item.abort.signal.aborted ? "timed out after " + totalMs + " ms" : String(e); })
        .finally(() => {
            clearTimeout(timer);
            item.done = true;
        });
    return id;
});

// 1 and the reply's parts when the transfer is over (then it is forgotten), 0 while it runs.
EM_JS(int, FetchCollect, (int id, int* status, char** body, char** error), {
    const table = Module.puffworksFetches;
    const item = table && table.items[id];
    if (!item || !item.done) return 0;
    delete table.items[id];
    HEAP32[status >> 2] = item.status;
    HEAP32[body >> 2] = allocateUTF8(item.body);
    HEAP32[error >> 2] = allocateUTF8(item.error);
    return 1;
});

// Also serves for transfers that are already over. A fetch that settles after this writes only to
// the detached item, which no longer stands in the table.
EM_JS(void, FetchAbort, (int id), {
    const table = Module.puffworksFetches;
    const item = table && table.items[id];
    if (!item) return;
    item.abort.abort();
    delete table.items[id];
});

// Takes over a buffer that allocateUTF8 made on the C heap and frees it after copying, so the
// pointer must not be used again.
std::string TakeString(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

} // namespace

struct HttpClient::Impl {
    // Keyed by the JavaScript side's id. An entry stays until Poll removes it.
    std::map<int, std::weak_ptr<HttpRequest>> transfers;
    std::chrono::milliseconds connectTimeout = kDefaultConnectTimeout;
    std::chrono::milliseconds totalTimeout = kDefaultTotalTimeout;
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
    // Requests still held elsewhere are failed, or their owners would wait for an answer that no
    // Poll can bring.
    for (const auto& [id, request] : impl_->transfers) {
        FetchAbort(id);
        if (const auto r = request.lock()) r->Fail("HTTP GET " + r->Url() + " failed: the client was closed");
    }
}

// The caller gets a request object even for a bad address; that one has already failed and is
// never entered in transfers.
std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(url));
    // The address crosses to JavaScript as a C string, so a NUL would cut it short and a different
    // address would be fetched.
    if (url.empty() || url.find('\0') != std::string::npos) {
        request->Fail("HTTP GET '" + url + "' failed: the address is empty or holds a NUL byte");
        return request;
    }
    const int id = FetchStart(url.c_str(), static_cast<int>(impl_->totalTimeout.count()), static_cast<int>(kMaxReplyBytes));
    // Only a weak reference is stored. A caller that drops the returned pointer cancels the
    // transfer at the next Poll.
    impl_->transfers.emplace(id, request);
    return request;
}

void HttpClient::Poll() {
    for (auto it = impl_->transfers.begin(); it != impl_->transfers.end();) {
        const auto request = it->second.lock();
        // Nobody holds the request any more, so the download is stopped instead of running to its
        // end unread.
        if (!request) {
            FetchAbort(it->first);
            it = impl_->transfers.erase(it);
            continue;
        }
        int status = 0;
        char* body = nullptr;
        char* error = nullptr;
        if (!FetchCollect(it->first, &status, &body, &error)) {
            ++it;
            continue;
        }
        std::string bodyText = TakeString(body);
        const std::string errorText = TakeString(error);
        // The error text decides, not the status. A 404 reply arrives with an error and fails with
        // status 404, its body dropped; a transfer that got no reply fails with status 0.
        if (errorText.empty()) request->Succeed(status, std::move(bodyText));
        else request->Fail("HTTP GET '" + request->Url() + "' failed: " + errorText, status);
        it = impl_->transfers.erase(it);
    }
}

// Counts finished transfers too until Poll has collected them, and dropped requests until Poll has
// noticed.
std::size_t HttpClient::PendingCount() const { return impl_->transfers.size(); }

void HttpClient::SetConnectTimeout(std::chrono::milliseconds timeout) {
    if (timeout.count() <= 0) Debug::LogError("HttpClient: connect timeout must be positive, got " + std::to_string(timeout.count()) + " ms");
    else impl_->connectTimeout = timeout;
}

// Zero and negative values are refused and the old limit stays. A new limit applies to later Get
// calls only, since each transfer receives its limit at the start; it covers the whole exchange,
// reading the body included.
void HttpClient::SetTotalTimeout(std::chrono::milliseconds timeout) {
    if (timeout.count() <= 0) Debug::LogError("HttpClient: total timeout must be positive, got " + std::to_string(timeout.count()) + " ms");
    else impl_->totalTimeout = timeout;
}

std::chrono::milliseconds HttpClient::ConnectTimeout() const { return impl_->connectTimeout; }
std::chrono::milliseconds HttpClient::TotalTimeout() const { return impl_->totalTimeout; }

} // namespace pw
