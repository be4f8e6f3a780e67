/*
 * Runs HTTP requests through libcurl, one at a time, on a single worker thread. A queued request
 * waits in m_jobs until the worker takes it, performs it with the lock released, and posts the
 * response with its callback to the main-thread queue. The mutex guards the queue, the running
 * count and the stop flag. A transfer gathers its body and headers through the two append
 * functions, which write straight into the response being built, and its outcome is then sorted
 * into success or an error text.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {
namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

// A function-local static makes the set-up run once even when several threads arrive together. The
// HttpClient constructor calls this too, so for the shared instance curl's clean-up comes after
// the client's destructor has joined the worker.
void ensureCurlGlobal() {
    static CurlGlobal global;
}

// The answer body being received, with its cap.
struct BodySink {
    std::string* body;
    std::size_t max;
    bool overflow = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t n = size * count;
    // Subtracting from max, with the body size clamped to it, cannot wrap around. With max 10 and
    // 8 bytes held, 2 remain: a block of 2 is taken, a block of 3 stops the transfer.
    if (n > sink->max - std::min(sink->max, sink->body->size())) {
        sink->overflow = true;
        return 0;  // ends the transfer with a write error
    }
    sink->body->append(data, n);
    return n;
}

// One header line; a status line starts the headers of a new answer.
size_t appendHeader(char* data, size_t size, size_t count, void* user) {
    auto* lines = static_cast<std::vector<std::string>*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.compare(0, 5, "HTTP/") == 0) {
        lines->clear();
    } else if (!line.empty()) {
        lines->push_back(line);
    }
    // curl treats any other count as a failure, so the full size is returned even for lines that
    // were not kept.
    return size * count;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

HttpClient& HttpClient::getInstance() {
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient() {
    ensureCurlGlobal();
    m_worker = std::thread([this] { workerLoop(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_cv.notify_all();
    // A transfer already running is finished first, so this can block for as long as that
    // request's time-outs allow.
    if (m_worker.joinable()) m_worker.join();
}

void HttpClient::send(HttpRequest request, HttpCallback callback) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back({std::move(request), std::move(callback)});
    }
    m_cv.notify_one();
}

std::size_t HttpClient::inFlight() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_jobs.size() + m_running;
}

void HttpClient::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_cv.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            // Stop is tested before the queue, so requests still waiting at shutdown are dropped
            // and their callbacks never run.
            if (m_stop) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            ++m_running;
        }
        // The lock is not held during the transfer, so send() and inFlight() stay quick on the
        // main thread.
        auto response = std::make_shared<HttpResponse>(perform(job.request));
        auto callback = std::make_shared<HttpCallback>(std::move(job.callback));
        MainThreadQueue::getInstance().post([response, callback] {
            if (*callback) (*callback)(*response);
        });
        // The count falls only after the post, so a request leaves inFlight() once its answer is
        // already in the main-thread queue.
        std::lock_guard<std::mutex> lock(m_mutex);
        --m_running;
    }
}

HttpResponse HttpClient::perform(const HttpRequest& request) {
    ensureCurlGlobal();
    HttpResponse response;
    response.tag = request.tag;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = "curl_easy_init failed";
        return response;
    }
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    for (const auto& h : request.headers) {
        curl_slist* grown = curl_slist_append(headers.get(), h.c_str());
        // A failed append returns null and leaves the old list intact, so only that header is
        // lost. On success the old head must be released before the reset, as it is usually the
        // same pointer and would be freed while in use.
        if (grown != nullptr) {
            (void)headers.release();
            headers.reset(grown);
        }
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    // Keeps curl from using signals for time-outs, which is unsuitable off the main thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, request.totalTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    BodySink sink{&response.body, request.maxBodyBytes};
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    // An announced length over the cap fails before any byte is taken.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, appendHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &response.headers);
    // Only plain web protocols; never file:// or others from a configured URL.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        // The explicit size lets a body hold zero bytes. curl does not copy the data, so
        // request.body must stay unchanged until the transfer ends.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    }
    CURLcode rc = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.responseCode);
    // Tested first because stopping in appendBody surfaces as a plain write error, which would
    // hide the real reason. The partial body is discarded, but the status code and headers stay.
    if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
        response.body.clear();
        response.body.shrink_to_fit();
        response.error = "answer larger than " + std::to_string(request.maxBodyBytes) + " bytes";
        response.succeed = false;
    } else if (rc != CURLE_OK) {
        response.error = errbuf[0] != '\0' ? errbuf : curl_easy_strerror(rc);
        response.succeed = false;
    } else if (response.responseCode < 200 || response.responseCode >= 300) {
        response.error = "HTTP " + std::to_string(response.responseCode);
        response.succeed = false;
    } else {
        response.succeed = true;
    }
    return response;
}

}  // namespace engine
