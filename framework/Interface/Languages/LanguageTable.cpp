/*
 * Answers text lookups by exact, case-sensitive key and returns a copy of the stored text.
 */
#include "framework/Interface/Languages/LanguageTable.h"

#include "engine/Platform/Console.h"

namespace OskUtils::Interface {

std::string LanguageTable::getText(const std::string& key) const {
    // Unlike operator[], find adds no entry for an unknown key and works on a const map.
    auto it = texts.find(key);
    if (it != texts.end()) return it->second;
    engine::Console::logWarning("Invalid language label!");
    return "";
}

}  // namespace OskUtils::Interface
