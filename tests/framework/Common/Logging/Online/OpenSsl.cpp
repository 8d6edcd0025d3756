/*
 * Runs the openssl command with the given text on its standard input and returns what it prints.
 * Keys are turned into hex first, since the tool takes them in that form on its command line.
 */
#include "tests/framework/Common/Logging/Online/OpenSsl.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Unsigned, because a negative char would index outside the digits. Byte 75 gives 75 >> 4 = 4
    // and 75 & 15 = 11, so "4b".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string run(const std::string& command, const std::string& input) {
    // The process id keeps parallel test processes apart, but calls within one process share the
    // file and must not overlap.
    auto file = std::filesystem::temp_directory_path() / ("osk-openssl-" + std::to_string(getpid()));
    // The temporary stream is closed at the end of this statement, so the input is on disk before
    // the command starts.
    std::ofstream(file, std::ios::binary) << input;
    std::string out;
    if (FILE* pipe = popen((command + " < " + file.string()).c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    std::filesystem::remove(file);
    return out;
}
}  // namespace

namespace OpenSsl {
std::string decryptAes256Cbc(const std::string& base64Cipher, const std::string& key, const std::string& iv) {
    // -A makes openssl read the Base64 as a single line.
    return run("openssl enc -d -aes-256-cbc -base64 -A -K " + hex(key) + " -iv " + hex(iv), base64Cipher);
}

std::string hmacSha256(const std::string& text, const std::string& key) {
    std::string out = run("openssl dgst -sha256 -mac HMAC -macopt hexkey:" + hex(key) + " -r", text);
    // With -r the digest comes first, followed by a space and the input name, which is cut off.
    return out.substr(0, out.find(' '));
}
}  // namespace OpenSsl
