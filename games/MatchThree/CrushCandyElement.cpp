/*
 * Formats a piece's type and position, not its target, as text.
 */
#include "games/MatchThree/CrushCandyElement.h"

std::string CrushCandyElement::ToString() const { return "Type=" + std::to_string(type) + " Location=" + position.ToString(); }
