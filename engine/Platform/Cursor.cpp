/*
 * Keeps one process-wide reset callback; until a non-empty one is installed, a reset does nothing.
 */
#include "engine/Platform/Cursor.h"

namespace engine {

namespace {
std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void Cursor::reset() {
    if (handler()) handler()();
}

void Cursor::setResetHandler(std::function<void()> h) { handler() = std::move(h); }

}  // namespace engine
