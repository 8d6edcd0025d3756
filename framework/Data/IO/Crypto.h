#pragma once
#include <optional>
#include <string>

#include "framework/Data/IO/ICrypto.h"

namespace OskUtils::Data::IO {

// The save-file cipher: UTF-8 text, DES-CBC with PKCS#7 padding, key and IV both the
// 8 ASCII bytes of the save-file key, Base64 with padding. The format is fixed by files
// already on users' devices, so the cipher cannot be changed without breaking them.
class Crypto : public ICrypto {
public:
    // Keyed with the product's save-file key (SecretSettings). Without a usable key every
    // operation throws, so the save files report read and write failures and the
    // application goes on with settings kept in memory.
    Crypto();
    // Throws std::invalid_argument unless `key` is 8 ASCII characters and not a weak DES key.
    explicit Crypto(const std::string& key);

    std::string Encrypt(const std::string& text) const override;
    std::string Decrypt(const std::string& text) const override;

    static bool isUsableKey(const std::string& key);

private:
    std::optional<std::string> key_;
};

}  // namespace OskUtils::Data::IO
