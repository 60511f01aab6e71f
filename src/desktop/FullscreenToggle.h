#pragma once
// Switches a window between its own size and the whole display. Under a window manager SDL's
// desktop full screen asks the manager; with none (a bare X server) nobody would act on that
// request, so the window is made borderless and resized over the display itself, and given back
// its place and size on the way out.
#include <SDL.h>

namespace pw {

class FullscreenToggle {
public:
    void Toggle(SDL_Window* window);
    bool on(SDL_Window* window) const;

private:
    static bool WindowManagerRuns(SDL_Window* window);

    bool ownFullscreen_ = false;  // the window covers the display by our own resize
    SDL_Rect windowed_{};         // its place and size before that
};

}  // namespace pw
