#pragma once
#include <string>

// The openssl command-line tool, as an implementation independent of ours that checks
// what our cipher and signature produce.
namespace OpenSsl {
std::string decryptAes256Cbc(const std::string& base64Cipher, const std::string& key, const std::string& iv);
std::string hmacSha256(const std::string& text, const std::string& key);
}  // namespace OpenSsl
