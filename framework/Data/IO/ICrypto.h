#pragma once
#include <string>

namespace OskUtils::Data::IO {

// A text cipher for stored texts: the result of Encrypt is printable and Decrypt
// reverses it. Both throw on bad input.
class ICrypto {
public:
    virtual ~ICrypto() = default;
    virtual std::string Encrypt(const std::string& text) const = 0;
    virtual std::string Decrypt(const std::string& text) const = 0;
};

}  // namespace OskUtils::Data::IO
