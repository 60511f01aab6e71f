/*
 * Reads and sets the screen size kept by the current runtime's input. Without a runtime, reads
 * give the default size and SetSize does nothing.
 */
#include "platform/input/Screen.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

namespace pw {

int Screen::width() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->input().screenWidth() : kDefaultWidth;
}

int Screen::height() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->input().screenHeight() : kDefaultHeight;
}

void Screen::SetSize(int w, int h) {
    if (Runtime* rt = Runtime::Current()) rt->input().SetScreenSize(w, h);
}

}  // namespace pw
