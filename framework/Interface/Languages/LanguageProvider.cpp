/*
 * Builds the Romanian table once and hands out that same object on each call.
 */
#include "framework/Interface/Languages/LanguageProvider.h"

#include <memory>

#include "framework/Interface/Languages/RomanianLanguageProvider.h"

namespace OskUtils::Interface {

ILanguageTable& LanguageProvider::currentLanguage() {
    // A function-local static is initialised only once, even if threads race for the first call.
    static const std::unique_ptr<ILanguageTable> current = std::make_unique<RomanianLanguageProvider>();
    return *current;
}

}  // namespace OskUtils::Interface
