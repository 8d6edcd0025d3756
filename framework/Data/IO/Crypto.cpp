/*
 * Encrypts save texts with DES in CBC mode and wraps the result in Base64; Decrypt undoes the same
 * steps in reverse and checks each one. Both constructors let a key in only through isUsableKey,
 * and the block helpers rely on that for its length.
 */
#include "framework/Data/IO/Crypto.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <stdexcept>

#include "framework/Common/Exceptions.h"
#include "framework/Data/IO/Base64.h"
#include "framework/Data/SecretSettings.h"

namespace OskUtils::Data::IO {

namespace {
constexpr std::string_view BOM = "\xEF\xBB\xBF";

des_ctx keyed(const std::string& key) {
    des_ctx ctx;
    des_set_key(&ctx, reinterpret_cast<const uint8_t*>(key.data()));
    return ctx;
}

// Works in place and needs data to be a whole number of blocks, which the padding in Encrypt
// provides.
void encryptBlocks(const des_ctx& ctx, const std::string& key, std::string& data) {
    // A local copy per call, because nettle overwrites the iv while chaining. The buffer has 8
    // bytes, so a longer key would overrun it.
    uint8_t iv[DES_BLOCK_SIZE];
    std::copy(key.begin(), key.end(), iv);
    auto* bytes = reinterpret_cast<uint8_t*>(data.data());
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, iv, data.size(), bytes, bytes);
}

void decryptBlocks(const des_ctx& ctx, const std::string& key, std::string& data) {
    uint8_t iv[DES_BLOCK_SIZE];
    std::copy(key.begin(), key.end(), iv);
    auto* bytes = reinterpret_cast<uint8_t*>(data.data());
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, iv, data.size(), bytes, bytes);
}
}  // namespace

// A missing or unusable key does not throw here; key_ stays empty and the first Encrypt or Decrypt
// reports it.
Crypto::Crypto() {
    std::optional<std::string> key = SecretSettings::saveFileKey();
    if (key && isUsableKey(*key)) key_ = std::move(key);
}

Crypto::Crypto(const std::string& key) {
    if (!isUsableKey(key)) throw std::invalid_argument("The save-file key must be 8 ASCII characters and not a weak DES key.");
    key_ = key;
}

bool Crypto::isUsableKey(const std::string& key) {
    // The length comes first because des_set_key reads 8 bytes whatever the string holds. It
    // returns 0 for a weak key.
    if (key.size() != DES_KEY_SIZE) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c > 0x7E) return false;
    des_ctx ctx;
    return des_set_key(&ctx, reinterpret_cast<const uint8_t*>(key.data())) == 1;
}

std::string Crypto::Encrypt(const std::string& text) const {
    if (text.empty()) throw Common::ArgumentException("The string which needs to be encrypted can not be null.", "text");
    if (!key_) throw std::runtime_error("No save-file key is configured.");
    std::string data = text;
    // Each padding byte holds the padding's length: 13 bytes get three bytes of value 3, and 16
    // bytes get a whole block of eight 8s. There is thus always a last byte that tells Decrypt how
    // much to remove.
    size_t pad = DES_BLOCK_SIZE - data.size() % DES_BLOCK_SIZE;
    data.append(pad, char(pad));
    encryptBlocks(keyed(*key_), *key_, data);
    return Base64::encode(data);
}

std::string Crypto::Decrypt(const std::string& text) const {
    if (text.empty()) throw Common::ArgumentException("The string which needs to be decrypted can not be null.", "text");
    if (!key_) throw std::runtime_error("No save-file key is configured.");
    std::optional<std::string> decoded = Base64::decode(text);
    if (!decoded) throw std::runtime_error("The stored text is not Base64.");
    std::string data = std::move(*decoded);
    // Also guarantees the last byte read below, and that subtracting at most 8 from the size
    // cannot go under zero.
    if (data.empty() || data.size() % DES_BLOCK_SIZE != 0)
        throw std::runtime_error("The length of the data to decrypt is invalid.");
    decryptBlocks(keyed(*key_), *key_, data);
    auto pad = static_cast<unsigned char>(data.back());
    if (pad < 1 || pad > DES_BLOCK_SIZE) throw std::runtime_error("Padding is invalid and cannot be removed.");
    size_t length = data.size() - pad;
    // A last byte of 3 is accepted only if the last three bytes are all 3; a wrong key usually
    // fails here or at the range check.
    for (size_t i = length; i < data.size(); ++i)
        if (static_cast<unsigned char>(data[i]) != pad) throw std::runtime_error("Padding is invalid and cannot be removed.");
    std::string_view plain(data.data(), length);
    // Encrypt adds no byte order mark itself; one found at the start of a stored text is dropped.
    if (plain.starts_with(BOM)) plain.remove_prefix(BOM.size());
    return std::string(plain);
}

}  // namespace OskUtils::Data::IO
