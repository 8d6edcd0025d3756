/*
 * Keeps ASCII letters and digits and capitalises each one that follows anything else, so "don't
 * stop" gives "DonTStop"; words without any give "Case".
 */
#include "tests/support/CaseName.h"

#include <cctype>

std::string caseName(const std::string& words) {
    std::string name;
    bool wordStart = true;
    for (unsigned char c : words) {
        if (c < 128 && std::isalnum(c)) {
            name += wordStart ? char(std::toupper(c)) : char(c);
            wordStart = false;
        } else {
            wordStart = true;  // spaces, punctuation and letters beyond ASCII
        }
    }
    return name.empty() ? "Case" : name;
}
