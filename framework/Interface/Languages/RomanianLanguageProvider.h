#pragma once
#include "framework/Interface/Languages/LanguageTable.h"

namespace OskUtils::Interface {

// The Romanian texts of the interface.
class RomanianLanguageProvider : public LanguageTable {
public:
    RomanianLanguageProvider();
};

}  // namespace OskUtils::Interface
