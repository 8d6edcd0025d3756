/*
 * Answers HTTP requests over real sockets from threads of its own. The constructor binds, listens
 * and starts acceptLoop, which gives each accepted client a thread in serve; that reads one
 * request, records it, looks up the reply and closes the connection. lock_ guards the routes and
 * requests, which tests use while those threads run. The loops poll for 20 ms at a time so that
 * they notice stopping_, which the destructor sets before it joins the threads.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace {
int bindLoopback(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one.
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) throw std::runtime_error("bind failed");
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    return fd;
}

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

bool sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL makes a client that hung up an error here, where SIGPIPE would end the
        // whole test process. send may take only part of the data, so the loop goes on from sent.
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += size_t(n);
    }
    return true;
}
// Like sendAll, but gives up when the server stops even if the client no longer reads.
bool sendWhileOpen(int fd, const std::string& data, const std::atomic<bool>& stopping) {
    size_t sent = 0;
    while (sent < data.size()) {
        if (stopping) return false;
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        if (p.revents & (POLLERR | POLLHUP)) return false;
        // MSG_DONTWAIT keeps a full socket buffer from blocking the thread past the check of
        // stopping. A full buffer is no failure, so the loop polls again.
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n <= 0) return false;
        sent += size_t(n);
    }
    return true;
}
}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = bindLoopback(port_);
    // Listening starts before the constructor returns, so a client may connect at once; it waits
    // in the queue until the thread accepts it.
    listen(listener_, 64);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    // The acceptor must end first: after that nothing adds to connections_, and the loop below can
    // walk it without lock_. Holding lock_ there could deadlock with a serve that still waits for
    // it.
    acceptor_.join();
    close(listener_);
    for (std::thread& t : connections_) t.join();
}

int LoopbackHttpServer::closedPort() {
    int port = 0;
    int fd = bindLoopback(port);
    close(fd);
    return port;
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::route(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> guard(lock_);
    routes_[path] = std::move(reply);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> guard(lock_);
    return requests_;
}

int LoopbackHttpServer::count(const std::string& path) const {
    int n = 0;
    for (const Request& r : requests())
        if (r.target.substr(0, r.target.find('?')) == path) ++n;
    return n;
}

LoopbackHttpServer::Reply LoopbackHttpServer::replyFor(const std::string& target) const {
    std::lock_guard<std::mutex> guard(lock_);
    // The query is cut off, so "/a?x=1" looks up "/a". The reply is returned by value, which lets
    // serve send it without holding lock_.
    auto it = routes_.find(target.substr(0, target.find('?')));
    if (it != routes_.end()) return it->second;
    return Reply{404, "not here", {}, false};
}

void LoopbackHttpServer::acceptLoop() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::lock_guard<std::mutex> guard(lock_);
        connections_.emplace_back([this, client] { serve(client); });
    }
}

void LoopbackHttpServer::serve(int client) {
    std::string data;
    size_t headerEnd = std::string::npos;
    size_t wanted = 0;
    char buffer[4096];
    while (!stopping_) {
        // The request is complete once the headers, the 4 bytes of the blank line and the body are
        // in: with headerEnd at 60 and a length of 5, that is 69 bytes. Without a length, wanted
        // stays 0.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + wanted) break;
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        data.append(buffer, size_t(n));
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            std::string head = data.substr(0, headerEnd);
            // 15 is the length of either spelling, and strtoul skips the space that follows.
            for (const char* name : {"Content-Length:", "content-length:"})
                if (size_t at = head.find(name); at != std::string::npos) wanted = std::strtoul(head.c_str() + at + 15, nullptr, 10);
        }
    }
    if (headerEnd == std::string::npos) {
        close(client);
        return;
    }
    Request request;
    std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    std::string line = head.substr(0, lineEnd);
    size_t space = line.find(' ');
    request.method = line.substr(0, space);
    // In "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 10 - 3 - 1 = 6
    // characters from 4 on: "/a?b=1".
    request.target = line.substr(space + 1, line.rfind(' ') - space - 1);
    request.headers = lineEnd == std::string::npos ? "" : head.substr(lineEnd + 2);
    request.body = data.substr(headerEnd + 4, wanted);
    {
        // Recorded before any reply goes out, so a client that has its answer finds the request in
        // requests().
        std::lock_guard<std::mutex> guard(lock_);
        requests_.push_back(request);
    }
    Reply reply = replyFor(request.target);
    if (reply.silent) {
        // Holds the connection until the client gives up or the server stops.
        while (!stopping_) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0 && recv(client, buffer, sizeof buffer, 0) <= 0) break;
        }
    } else if (reply.endless) {
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\nConnection: close\r\n";
        for (auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
        sendAll(client, out + "\r\n");
        const std::string chunk(64 * 1024, 'x');
        while (!stopping_ && sendWhileOpen(client, chunk, stopping_)) {
        }
    } else {
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
        out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
        for (auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
        out += "\r\n" + reply.body;
        sendAll(client, out);
    }
    close(client);
}
