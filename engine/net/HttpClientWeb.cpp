// HttpClient in the browser: requests go through the page's fetch
// (emscripten_fetch); answers arrive on the main thread and are handed on at
// the next drain, as on the desktop. There is no worker thread.
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {
namespace {

// What one fetch keeps alive until its answer: the callback and the texts
// the fetch attributes point at.
struct Pending {
    HttpClient* client = nullptr;
    HttpCallback callback;
    std::string tag;
    std::string body;
    std::vector<std::string> headerTexts;  // "Name", "value", ...
    std::vector<const char*> headers;      // into headerTexts, null-ended
};

std::size_t g_inFlight = 0;

// The answer's header lines ("Name: value") the page lets us see.
void readHeaders(emscripten_fetch_t* fetch, std::vector<std::string>& lines) {
    const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return;
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, &text[0], text.size());
    text.resize(std::strlen(text.c_str()));
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
}

void finish(emscripten_fetch_t* fetch, bool ok) {
    std::unique_ptr<Pending> pending(static_cast<Pending*>(fetch->userData));
    auto response = std::make_shared<HttpResponse>();
    response->tag = pending->tag;
    response->responseCode = fetch->status;
    if (fetch->data != nullptr && fetch->numBytes > 0)
        response->body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    readHeaders(fetch, response->headers);
    response->succeed = ok && fetch->status >= 200 && fetch->status < 300;
    if (!response->succeed)
        response->error = fetch->status == 0 ? std::string("no answer (") + fetch->statusText + ")"
                                             : "HTTP " + std::to_string(fetch->status);
    emscripten_fetch_close(fetch);
    auto callback = std::make_shared<HttpCallback>(std::move(pending->callback));
    MainThreadQueue::getInstance().post([response, callback] {
        --g_inFlight;
        if (*callback) (*callback)(*response);
    });
}

void onSuccess(emscripten_fetch_t* fetch) {
    finish(fetch, true);
}
void onError(emscripten_fetch_t* fetch) {
    finish(fetch, false);
}

}  // namespace

HttpClient& HttpClient::getInstance() {
    static HttpClient instance;
    return instance;
}

// The page's fetches have no thread to stop: the desktop's worker fields
// only mark the client closed here.
HttpClient::HttpClient() {
    m_running = 0;
}
HttpClient::~HttpClient() {
    m_stop = true;
}

void HttpClient::send(HttpRequest request, HttpCallback callback) {
    auto pending = std::make_unique<Pending>();
    pending->client = this;
    pending->callback = std::move(callback);
    pending->tag = request.tag;
    pending->body = std::move(request.body);
    for (const std::string& h : request.headers) {
        const std::size_t colon = h.find(':');
        if (colon == std::string::npos) {
            log("HttpClient: header without a colon dropped: %s", h.c_str());
            continue;
        }
        std::size_t v = colon + 1;
        while (v < h.size() && h[v] == ' ') ++v;
        pending->headerTexts.push_back(h.substr(0, colon));
        pending->headerTexts.push_back(h.substr(v));
    }
    for (const std::string& t : pending->headerTexts) pending->headers.push_back(t.c_str());
    pending->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.method == HttpRequest::Method::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(request.totalTimeoutSeconds) * 1000UL;
    attr.requestHeaders = pending->headers.data();
    if (request.method == HttpRequest::Method::Post) {
        attr.requestData = pending->body.data();
        attr.requestDataSize = pending->body.size();
    }
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    attr.userData = pending.release();
    ++g_inFlight;
    emscripten_fetch(&attr, request.url.c_str());
}

std::size_t HttpClient::inFlight() const {
    return m_stop ? m_running : g_inFlight + m_running;
}

// A blocking transfer would stall the page; the browser has none.
HttpResponse HttpClient::perform(const HttpRequest& request) {
    HttpResponse response;
    response.tag = request.tag;
    response.error = "blocking requests are not available in the browser";
    return response;
}

void HttpClient::workerLoop() {}

}  // namespace engine
