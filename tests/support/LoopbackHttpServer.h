// A tiny HTTP/1.0 server on 127.0.0.1 for tests, started and stopped by the
// test itself. Each route maps a path to (status, body, delay before reply).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace fishtest {

// One background thread answers connections one after another, while the test's thread sets routes
// and reads the last request. The mutex guards m_routes and m_last; m_port is written before the
// thread starts and needs no lock.
class LoopbackHttpServer {
public:
    struct Route {
        Route() = default;
        Route(int s, std::string b, int d, bool announce = true, std::string h = "")
            : status(s),
              body(std::move(b)),
              delayMs(d),
              announceLength(announce),
              headers(std::move(h)) {}
        int status = 200;
        std::string body;
        int delayMs = 0;
        bool announceLength = true;  // false: the body ends when the connection closes
        std::string headers;         // extra header lines, each ending in "\r\n"
    };

    LoopbackHttpServer() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, so tests running side by side do not collide.
        // getsockname then reads back the number chosen.
        addr.sin_port = 0;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        ::listen(m_fd, 16);
        // The thread starts last, when the socket already listens, so a client may connect as soon
        // as the constructor returns.
        m_thread = std::thread([this] { serve(); });
    }
    ~LoopbackHttpServer() {
        // The flag is set first so that a delayed reply stops waiting. Shutting the socket down
        // then wakes a blocked accept, and the join keeps the members alive until serve has
        // returned.
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        if (m_thread.joinable()) m_thread.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Routes may be added or replaced while the server runs. A request already being answered
    // keeps the copy it took.
    void route(const std::string& path, Route r) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_routes[path] = std::move(r);
    }
    int port() const { return m_port; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // The raw text of the last request received (request line and headers).
    std::string lastRequest() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_last;
    }

    // A port on which nothing listens (bound, then closed).
    static int refusedPort() {
        // The socket is bound to learn a free port number but never listens, and it is closed
        // before the number is returned.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    void serve() {
        while (!m_stop) {
            int c = ::accept(m_fd, nullptr, nullptr);
            // accept fails once the destructor has shut the socket down, which is the normal way
            // out of the thread.
            if (c < 0) return;
            std::string req;
            char buf[4096];
            // The headers may arrive in several pieces, so reading goes on to the blank line that
            // ends them, or until the client closes or an error occurs.
            while (req.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, static_cast<std::size_t>(n));
            }
            std::string path = "/";
            auto sp1 = req.find(' ');
            // For "GET /a HTTP/1.0" the spaces are at 3 and 6, so the path is the two characters
            // from 4. A query string stays part of the path and must be in the route's key.
            auto sp2 = sp1 == std::string::npos ? sp1 : req.find(' ', sp1 + 1);
            if (sp2 != std::string::npos) path = req.substr(sp1 + 1, sp2 - sp1 - 1);
            Route r{404, "not found", 0};
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_last = req;
                auto it = m_routes.find(path);
                // The route is copied so that the lock is not held during the delay and the send.
                if (it != m_routes.end()) r = it->second;
            }
            if (r.delayMs > 0) {
                auto until =
                    std::chrono::steady_clock::now() + std::chrono::milliseconds(r.delayMs);
                // Sleeping in slices of 10 ms lets the destructor cut a long delay short.
                while (!m_stop && std::chrono::steady_clock::now() < until) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            }
            // Without the length header the client can only tell the end of the body from the
            // close below.
            const std::string length =
                r.announceLength ? "Content-Length: " + std::to_string(r.body.size()) + "\r\n"
                                 : std::string();
            // The reason phrase is X for every status, so clients must go by the number. The
            // route's extra headers go in just before the blank line.
            std::string resp = "HTTP/1.0 " + std::to_string(r.status) +
                               " X\r\nContent-Type: application/json\r\n" + length +
                               "Connection: close\r\n" + r.headers + "\r\n" + r.body;
            ::send(c, resp.data(), resp.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    // Mutable so that the const lastRequest can lock it.
    mutable std::mutex m_mutex;
    std::map<std::string, Route> m_routes;
    std::string m_last;
    std::thread m_thread;
};

}  // namespace fishtest
