#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>

// An HTTPS server on 127.0.0.1 (the openssl tool's s_server), serving the files of its
// own folder. The test's certificate authority signs its certificate for 127.0.0.1, or,
// for a server that must be refused, it signs its own.
class LoopbackHttpsServer {
public:
    enum class Certificate { SignedByTestAuthority, SelfSigned };

    explicit LoopbackHttpsServer(Certificate certificate = Certificate::SignedByTestAuthority);
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    bool ready() const { return ready_; }
    // "https://127.0.0.1:<port>" + path
    std::string url(const std::string& path) const;
    void serve(const std::string& name, const std::string& body) const;
    // The test authority's certificate, for the clients' bundle.
    std::filesystem::path authority() const { return folder_ / "ca.pem"; }

private:
    std::filesystem::path folder_;
    int port_ = 0;
    pid_t child_ = -1;
    bool ready_ = false;
};
