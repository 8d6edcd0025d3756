/*
 * Translates key names to KeyCode values and back. Both directions share one table, which is built
 * on first use and constant from then on. Irregular names are listed by hand, while letters,
 * digits and function keys are filled in by loops.
 */
#include "engine/Input/KeyCode.h"

#include <map>

namespace engine {

namespace {
const std::map<std::string, KeyCode>& table() {
    static const std::map<std::string, KeyCode> t = [] {
        std::map<std::string, KeyCode> m = {
            {"None", KeyCode::None}, {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
            {"Return", KeyCode::Return}, {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space},
            {"Delete", KeyCode::Delete}, {"KeypadPeriod", KeyCode::KeypadPeriod},
            {"KeypadEnter", KeyCode::KeypadEnter}, {"UpArrow", KeyCode::UpArrow},
            {"DownArrow", KeyCode::DownArrow}, {"RightArrow", KeyCode::RightArrow},
            {"LeftArrow", KeyCode::LeftArrow}, {"Insert", KeyCode::Insert}, {"Home", KeyCode::Home},
            {"End", KeyCode::End}, {"PageUp", KeyCode::PageUp}, {"PageDown", KeyCode::PageDown},
            {"RightShift", KeyCode::RightShift}, {"LeftShift", KeyCode::LeftShift},
            {"RightControl", KeyCode::RightControl}, {"LeftControl", KeyCode::LeftControl},
            {"RightAlt", KeyCode::RightAlt}, {"LeftAlt", KeyCode::LeftAlt},
        };
        // The loops need the enumerators of each run to be consecutive: "Alpha3" becomes Alpha0 +
        // 3. Reordering KeyCode would silently give wrong keys.
        for (int i = 0; i < 10; ++i) {
            m["Alpha" + std::to_string(i)] = KeyCode(int(KeyCode::Alpha0) + i);
            m["Keypad" + std::to_string(i)] = KeyCode(int(KeyCode::Keypad0) + i);
        }
        for (int i = 0; i < 26; ++i) m[std::string(1, char('A' + i))] = KeyCode(int(KeyCode::A) + i);
        // Names count from 1 and offsets from 0: i = 11 gives "F12" as F1 + 11.
        for (int i = 0; i < 12; ++i) m["F" + std::to_string(i + 1)] = KeyCode(int(KeyCode::F1) + i);
        return m;
    }();
    return t;
}
}  // namespace

// The match is exact, case included: "escape" is unknown. Unknown names and "None" give the same
// result, so callers can't tell them apart.
KeyCode keyCodeFromName(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? KeyCode::None : it->second;
}

// Searches the whole table, as it is ordered by name. A code without a name comes back as its
// decimal number, which keyCodeFromName doesn't read.
std::string keyCodeName(KeyCode key) {
    for (auto& [name, code] : table())
        if (code == key) return name;
    return std::to_string(int(key));
}

}  // namespace engine
