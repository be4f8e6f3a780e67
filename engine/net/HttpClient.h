// HTTP client on libcurl.
//
// Requests run on a worker thread; every answer or failure is delivered on
// the main thread through engine::MainThreadQueue, so callbacks may touch
// game state. A refused or unreachable host fails quickly with a clear
// error text instead of hanging: connect and total time-outs always apply.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;                  // POST body
    std::string tag;                   // handed back in the response
    long connectTimeoutSeconds = 20;
    long totalTimeoutSeconds = 60;
    // Largest answer body taken; a longer one (announced or arriving) ends
    // the transfer as a failure "answer larger than N bytes", so a server
    // cannot fill the game's memory. The default suits the game's small
    // JSON answers; downloads ask for more.
    static constexpr std::size_t kDefaultMaxBodyBytes = 1 << 20;
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
};

struct HttpResponse {
    bool succeed = false;   // transfer completed with a 2xx status
    long responseCode = 0;  // HTTP status, 0 when no answer arrived
    std::string body;
    std::string error;  // curl's reason, or "HTTP <code>"
    std::string tag;
    // Header lines of the final answer ("Name: value", line ends removed);
    // after a redirect only those of the last answer.
    std::vector<std::string> headers;

    // The value of the first header of that name (any case), blanks around
    // it removed; "" when there is none.
    std::string header(const std::string& name) const;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient {
public:
    static HttpClient& getInstance();
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues a request; the callback runs on the main thread at a later drain.
    void send(HttpRequest request, HttpCallback callback);

    // Requests queued or running (not yet handed to the main thread).
    std::size_t inFlight() const;

    // Performs a request on the calling thread (used by the worker; handy in tools).
    static HttpResponse perform(const HttpRequest& request);

private:
    void workerLoop();

    struct Job {
        HttpRequest request;
        HttpCallback callback;
    };
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Job> m_jobs;
    std::size_t m_running = 0;
    bool m_stop = false;
    std::thread m_worker;
};

}  // namespace engine
