/*
 * Turns a step's target text into the identity of a chapter-screen element and gives enum values
 * their readable names. An action hands itself to its parser, which picks the element type from
 * type and subType and takes the id from the number at the end of the target. Steps without an
 * element come back as null, so callers of parseName must check for it.
 */
#include "framework/Interface/InterfacePlayList/InterfaceAction.h"

#include <charconv>

namespace OskUtils::Interface::InterfacePlayList {

// Falls back to "GAME", the name of value 0, for a value outside the table. The returned pointer
// outlives the temporary array because it points at a string literal.
const char* actionTypeName(ActionType t) {
    for (auto& [name, value] : enumEntries(ActionType{}))
        if (value == t) return name;
    return "GAME";
}

const char* actionSubTypeName(ActionSubType t) {
    for (auto& [name, value] : enumEntries(ActionSubType{}))
        if (value == t) return name;
    return "NONE";
}

std::string InterfaceAction::ToString() const {
    return target + " - " + actionTypeName(type) + " - " + actionSubTypeName(subType);
}

// Creates the parser on first use, even on a const action. Copies taken afterwards share it, while
// copies taken before create their own.
const IInterfaceActionNameParser& InterfaceAction::parser() const {
    if (!parser_) parser_ = std::make_shared<InterfaceActionNameParser>();
    return *parser_;
}

std::unique_ptr<IElement> InterfaceAction::parseName() const { return parser().parse(*this); }

// A tail reads as a number when it is an optional blank, an optional sign and digits.
static bool readsAsInteger(const std::string& tail, long& value) {
    size_t i = 0;
    while (i < tail.size() && tail[i] == ' ') ++i;
    if (i < tail.size() && (tail[i] == '+' || tail[i] == '-')) ++i;
    // Rejects a tail of blanks or a lone sign; past this point a non-blank character exists, so
    // the search for start cannot fail.
    if (i == tail.size()) return false;
    for (size_t k = i; k < tail.size(); ++k)
        if (tail[k] < '0' || tail[k] > '9') return false;
    size_t start = tail.find_first_not_of(' ');
    // from_chars accepts a minus but not a plus, so the plus is stepped over.
    const char* first = tail.data() + start + (tail[start] == '+' ? 1 : 0);
    auto [ptr, ec] = std::from_chars(first, tail.data() + tail.size(), value);
    return ec == std::errc() && ptr == tail.data() + tail.size();
}

// Tries ever longer tails and keeps the last that reads as a number. For "Cap-12" the tails "2",
// "12" and "-12" give 2, 12 and -12, and "p-12" fails, so the result is -12: a hyphen before the
// digits counts as a sign.
int InterfaceActionNameParser::elementId(const std::string& target) {
    long found = -1;
    for (size_t len = 1; len <= target.size(); ++len) {
        long v;
        if (readsAsInteger(target.substr(target.size() - len), v)) found = v;
    }
    return int(found);
}

std::unique_ptr<IElement> InterfaceActionNameParser::parse(const InterfaceAction& action) const {
    if (action.type == ActionType::NONE || action.subType == ActionSubType::NON_VISUAL) return nullptr;
    // Only MOVIE with PART is a lesson. A MOVIE with GAME_INTRO, or a JUMPER, becomes a GAME
    // element.
    CapElementType type = action.type == ActionType::MOVIE && action.subType == ActionSubType::PART ? CapElementType::LESSON
                                                                                                     : CapElementType::GAME;
    return std::make_unique<VirtualElement>(type, elementId(action.target));
}

}  // namespace OskUtils::Interface::InterfacePlayList
