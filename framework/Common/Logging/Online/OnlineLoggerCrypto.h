#pragma once
#include <string>

namespace OskUtils::Common::Logging::Online {

// AES-256-CBC with PKCS#7 padding over UTF-8 text, Base64 out; HMAC-SHA256 signatures
// in lower-case hex. Key and IV are Base64 texts of 32 and 16 bytes.
class OnlineLoggerCrypto {
public:
    // Throws ArgumentException when the key or the IV does not decode to its size.
    OnlineLoggerCrypto(const std::string& key, const std::string& iv);

    // Throws ArgumentNullException ("originalString") for an empty text.
    std::string EncryptPayload(const std::string& text) const;
    // The reverse, for the server's side and the tests; throws on a bad cipher text.
    std::string DecryptPayload(const std::string& cipherText) const;

    // `secret` is Base64; throws ArgumentException when it is not.
    static std::string SignPayload(const std::string& textToSign, const std::string& secret);

private:
    std::string key_;
    std::string iv_;
};

}  // namespace OskUtils::Common::Logging::Online
