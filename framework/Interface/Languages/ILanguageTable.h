#pragma once
#include <string>

namespace OskUtils::Interface {

// The texts of one language, looked up by key.
class ILanguageTable {
public:
    virtual ~ILanguageTable() = default;
    virtual std::string getText(const std::string& key) const = 0;
};

}  // namespace OskUtils::Interface
