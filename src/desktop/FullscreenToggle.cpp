/*
 * Toggles by one of two routes and remembers which was taken: SDL's desktop full screen leaves its
 * state in the window's flags, while the borderless resize is known only from ownFullscreen_.
 * Toggle therefore tests that flag first, and windowed_ is read only while it is set. Builds
 * without X11 use SDL's route alone.
 */
#include "desktop/FullscreenToggle.h"

#if defined(PW_HAS_X11) && !defined(__EMSCRIPTEN__)
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace pw {

bool FullscreenToggle::on(SDL_Window* window) const {
    // The SDL constant holds the plain full-screen bit as well, so either kind of SDL full screen
    // counts.
    return ownFullscreen_ || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void FullscreenToggle::Toggle(SDL_Window* window) {
    if (ownFullscreen_) {
        ownFullscreen_ = false;
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
        return;
    }
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (full || WindowManagerRuns(window)) {
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) return;
    SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
    ownFullscreen_ = true;
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
}

bool FullscreenToggle::WindowManagerRuns([[maybe_unused]] SDL_Window* window) {
#if defined(PW_HAS_X11) && !defined(__EMSCRIPTEN__)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // A window that is not on X11 counts as managed, which sends Toggle down SDL's route.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // A running manager names its check window on the root window (the EWMH convention).
    Display* display = info.info.x11.display;
    // True asks only for an existing atom: None means no client has named it on this server.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    const bool found = status == Success && count > 0;
    if (data) XFree(data);
    return found;
#else
    return true;
#endif
}

}  // namespace pw
