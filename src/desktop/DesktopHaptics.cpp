/*
 * Forwards a pulse to the current DesktopInput, if there is one.
 */
#include "desktop/DesktopHaptics.h"

#include "desktop/DesktopInput.h"

namespace pw {

void DesktopHaptics::Pulse() {
    if (DesktopInput* input = DesktopInput::Current()) input->Rumble();
}

}  // namespace pw
