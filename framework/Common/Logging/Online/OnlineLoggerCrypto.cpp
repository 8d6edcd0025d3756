/*
 * Encrypts and signs the upload text with nettle. The constructor decodes key and IV once and
 * checks their sizes, so the cipher methods can hand the raw bytes to nettle without further
 * checks. EncryptPayload pads, encrypts and encodes; DecryptPayload undoes these steps in reverse
 * order. SignPayload is independent of both and takes its own secret.
 */
#include "framework/Common/Logging/Online/OnlineLoggerCrypto.h"

#include <nettle/aes.h>
#include <nettle/cbc.h>
#include <nettle/hmac.h>

#include <stdexcept>

#include "framework/Common/Exceptions.h"
#include "framework/Data/IO/Base64.h"

namespace OskUtils::Common::Logging::Online {

using Data::IO::Base64;

namespace {
// A size of 0 accepts any length, which the signature secret uses; `what` names the bad value in
// the exception without showing it.
std::string decoded(const std::string& text, size_t size, const char* what) {
    std::optional<std::string> bytes = Base64::decode(text);
    if (!bytes || (size && bytes->size() != size))
        throw ArgumentException(std::string("The online log ") + what + " is not Base64 of the right length.", what);
    return *bytes;
}
}  // namespace

OnlineLoggerCrypto::OnlineLoggerCrypto(const std::string& key, const std::string& iv)
    : key_(decoded(key, AES256_KEY_SIZE, "key")), iv_(decoded(iv, AES_BLOCK_SIZE, "iv")) {}

std::string OnlineLoggerCrypto::EncryptPayload(const std::string& text) const {
    if (text.empty()) throw ArgumentNullException("originalString", "The string which needs to be encrypted can not be null.");
    std::string data = text;
    // Between 1 and 16 bytes are added, each holding the count: 20 bytes of text get 12 bytes of
    // value 12, and 16 bytes get a whole block of 16. Padding even a full block lets the last byte
    // tell the length without ambiguity.
    size_t pad = AES_BLOCK_SIZE - data.size() % AES_BLOCK_SIZE;
    data.append(pad, char(pad));
    aes256_ctx ctx;
    aes256_set_encrypt_key(&ctx, reinterpret_cast<const uint8_t*>(key_.data()));
    uint8_t iv[AES_BLOCK_SIZE];
    // cbc_encrypt overwrites the IV it is given with the last cipher block, so it works on a copy
    // and iv_ stays fit for the next call.
    std::copy(iv_.begin(), iv_.end(), iv);
    auto* bytes = reinterpret_cast<uint8_t*>(data.data());
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(aes256_encrypt), AES_BLOCK_SIZE, iv, data.size(), bytes, bytes);
    return Base64::encode(data);
}

std::string OnlineLoggerCrypto::DecryptPayload(const std::string& cipherText) const {
    std::optional<std::string> decodedText = Base64::decode(cipherText);
    // Padded cipher text is at least one block long and a multiple of 16 bytes; the check also
    // keeps data.back() below valid.
    if (!decodedText || decodedText->empty() || decodedText->size() % AES_BLOCK_SIZE)
        throw std::runtime_error("The length of the data to decrypt is invalid.");
    std::string data = std::move(*decodedText);
    aes256_ctx ctx;
    aes256_set_decrypt_key(&ctx, reinterpret_cast<const uint8_t*>(key_.data()));
    uint8_t iv[AES_BLOCK_SIZE];
    std::copy(iv_.begin(), iv_.end(), iv);
    auto* bytes = reinterpret_cast<uint8_t*>(data.data());
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(aes256_decrypt), AES_BLOCK_SIZE, iv, data.size(), bytes, bytes);
    auto pad = static_cast<unsigned char>(data.back());
    if (pad < 1 || pad > AES_BLOCK_SIZE) throw std::runtime_error("Padding is invalid and cannot be removed.");
    // Every padding byte must repeat the count, which is how a wrong key or damaged text usually
    // shows.
    for (size_t i = data.size() - pad; i < data.size(); ++i)
        if (static_cast<unsigned char>(data[i]) != pad) throw std::runtime_error("Padding is invalid and cannot be removed.");
    data.resize(data.size() - pad);
    return data;
}

std::string OnlineLoggerCrypto::SignPayload(const std::string& textToSign, const std::string& secret) {
    std::string key = decoded(secret, 0, "secret");
    hmac_sha256_ctx ctx;
    hmac_sha256_set_key(&ctx, key.size(), reinterpret_cast<const uint8_t*>(key.data()));
    hmac_sha256_update(&ctx, textToSign.size(), reinterpret_cast<const uint8_t*>(textToSign.data()));
    uint8_t digest[SHA256_DIGEST_SIZE];
    hmac_sha256_digest(&ctx, SHA256_DIGEST_SIZE, digest);
    static const char* hex = "0123456789abcdef";
    std::string out;
    // The high half of the byte comes first, so 0xA7 becomes "a7" and the 32-byte digest 64
    // characters.
    for (uint8_t byte : digest) {
        out += hex[byte >> 4];
        out += hex[byte & 15];
    }
    return out;
}

}  // namespace OskUtils::Common::Logging::Online
