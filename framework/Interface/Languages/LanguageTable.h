#pragma once
#include <map>
#include <string>

#include "framework/Interface/Languages/ILanguageTable.h"

namespace OskUtils::Interface {

// A language table kept as a map that its constructor fills once.
class LanguageTable : public ILanguageTable {
public:
    // An unknown key gives "" and the warning "Invalid language label!".
    std::string getText(const std::string& key) const override;
    const std::map<std::string, std::string>& allTexts() const { return texts; }

protected:
    std::map<std::string, std::string> texts;
};

}  // namespace OskUtils::Interface
