/*
 * Passes size reads and writes on to the current Input; without one, reads give the defaults and
 * SetSize does nothing.
 */
#include "engine/input/Screen.h"

#include "engine/input/Input.h"

namespace pw {

int Screen::width() {
    Input* input = Input::Current();
    return input ? input->screenWidth() : kDefaultWidth;
}

int Screen::height() {
    Input* input = Input::Current();
    return input ? input->screenHeight() : kDefaultHeight;
}

void Screen::SetSize(int w, int h) {
    if (Input* input = Input::Current()) input->SetScreenSize(w, h);
}

}  // namespace pw
