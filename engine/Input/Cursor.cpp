/*
 * Sets and queries the SDL pointer cursor, but only once SDL video is initialized; otherwise the
 * setters do nothing and visible() is false.
 */
#include "engine/Input/Cursor.h"

#include <SDL.h>

namespace engine {

void Cursor::reset() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (SDL_Cursor* c = SDL_GetDefaultCursor()) SDL_SetCursor(c);
    SDL_ShowCursor(SDL_ENABLE);
}

void Cursor::setVisible(bool v) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(v ? SDL_ENABLE : SDL_DISABLE);
}

bool Cursor::visible() { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

}  // namespace engine
