#pragma once
#include "framework/Interface/LanguageTable.h"

namespace OskUtils::Interface {

// The English texts of the interface.
class EnglishLanguageProvider : public LanguageTable {
public:
    EnglishLanguageProvider();
};

}  // namespace OskUtils::Interface
