#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "framework/Data/IO/ISaveFileIO.h"

namespace OskUtils::Data::IO {

// Base of the stores, over the cipher of their stored texts.
template <class TCrypto>
class AbstractSaveFileIO : public ISaveFileIO {
public:
    // True when `contents` is JSON text.
    static bool TryVerify(const std::string& contents) { return nlohmann::json::accept(contents); }

    // The plain text of a stored one: decrypted once, or twice when the writer encrypted
    // it again on a retry. Throws std::runtime_error(failure) when neither is JSON.
    std::string decodeStored(const std::string& stored, const std::string& failure) const {
        std::string once = crypto.Decrypt(stored);
        if (TryVerify(once)) return once;
        std::string twice;
        try {
            twice = crypto.Decrypt(once);
        } catch (const std::exception&) {
            throw std::runtime_error(failure);
        }
        if (TryVerify(twice)) return twice;
        throw std::runtime_error(failure);
    }

    const TCrypto& cipher() const { return crypto; }

protected:
    TCrypto crypto;
};

}  // namespace OskUtils::Data::IO
