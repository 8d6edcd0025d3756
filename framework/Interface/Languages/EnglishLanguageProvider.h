#pragma once
#include "framework/Interface/Languages/LanguageTable.h"

namespace OskUtils::Interface {

// The English texts of the interface.
class EnglishLanguageProvider : public LanguageTable {
public:
    EnglishLanguageProvider();
};

}  // namespace OskUtils::Interface
