#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A tiny HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests of the network
// clients. Every connection gets one answer and is closed. Unknown paths answer 404.
class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        bool silent = false;  // accept, read the request, never answer
        // Sends the status and headers (no length of its own), then body bytes for as long
        // as the client reads them.
        bool endless = false;
    };
    struct Request {
        std::string method;
        std::string target;  // path and query
        std::string headers;
        std::string body;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path
    std::string url(const std::string& path) const;

    // Answers requests for `path` (the target without its query).
    void route(const std::string& path, Reply reply);
    std::vector<Request> requests() const;
    int count(const std::string& path) const;

    // A port that nothing listens on (bound, then closed).
    static int closedPort();

private:
    void acceptLoop();
    void serve(int client);
    Reply replyFor(const std::string& target) const;

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex lock_;
    std::map<std::string, Reply> routes_;
    std::vector<Request> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};
