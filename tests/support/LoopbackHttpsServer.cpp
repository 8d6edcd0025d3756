/*
 * Makes throwaway certificates with the openssl command and runs its s_server as a child process.
 * The constructor works in a temporary folder: keys and certificates first, then a port, the fork,
 * and a wait until the port accepts connections. If a certificate command fails, it stops before
 * the fork and ready() stays false, so a test should check that first. serve only writes a file
 * into the folder, from which the child answers.
 */
#include "tests/support/LoopbackHttpsServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/support/LoopbackHttpServer.h"

namespace fs = std::filesystem;

namespace {
bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

bool accepts(int port) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(s);
    return ok;
}
}  // namespace

LoopbackHttpsServer::LoopbackHttpsServer(Certificate certificate) {
    std::string pattern = (fs::temp_directory_path() / "osk-https-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    const std::string at = "cd " + folder_.string() + " && ";
    const std::string key = "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
    // The address goes into the subject alternative name, where clients look when they verify an
    // IP address.
    std::ofstream(folder_ / "san.cnf") << "subjectAltName=IP:127.0.0.1\n";
    bool made = run(at + key + "-x509 -days 1 -subj /CN=OSK-Test-Authority -keyout ca.key -out ca.pem") &&
                run(at + key + "-subj /CN=127.0.0.1 -keyout server.key -out server.csr");
    if (certificate == Certificate::SignedByTestAuthority)
        made = made && run(at + "openssl x509 -req -days 1 -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial "
                                "-extfile san.cnf -out server.pem");
    else
        made = made && run(at + "openssl x509 -req -days 1 -in server.csr -signkey server.key -extfile san.cnf "
                                "-out server.pem");
    if (!made) return;
    port_ = LoopbackHttpServer::closedPort();
    child_ = fork();
    if (child_ == 0) {
        // With -WWW the server finds files relative to its working directory, and the certificate
        // names below are relative too. Failures leave through _exit, so the child does not run
        // the parent's exit handlers.
        if (chdir(folder_.c_str()) != 0) _exit(127);
        int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
        std::string accept = "127.0.0.1:" + std::to_string(port_);
        execlp("openssl", "openssl", "s_server", "-quiet", "-accept", accept.c_str(), "-cert", "server.pem", "-key",
               "server.key", "-WWW", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Up to 200 tries with 25 ms after each failure, about 5 s in all, since the child needs time
    // to start openssl and listen.
    for (int i = 0; i < 200 && !ready_; ++i) {
        ready_ = accepts(port_);
        if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    if (child_ > 0) {
        kill(child_, SIGTERM);
        // Waits for the child to be gone before its folder is deleted, and leaves no zombie
        // process.
        waitpid(child_, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

std::string LoopbackHttpsServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpsServer::serve(const std::string& name, const std::string& body) const {
    std::ofstream(folder_ / name, std::ios::binary) << body;
}
