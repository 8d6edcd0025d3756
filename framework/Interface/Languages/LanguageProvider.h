#pragma once
#include "framework/Interface/Languages/ILanguageTable.h"

namespace OskUtils::Interface {

// The language of the process's texts: Romanian, chosen on first use.
class LanguageProvider {
public:
    static ILanguageTable& currentLanguage();
};

}  // namespace OskUtils::Interface
