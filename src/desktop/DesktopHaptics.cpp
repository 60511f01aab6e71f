/*
 * Passes a pulse to the live DesktopInput, if there is one.
 */
#include "desktop/DesktopHaptics.h"

#include "desktop/DesktopInput.h"

namespace pw {

void DesktopHaptics::Pulse() {
    if (DesktopInput* input = DesktopInput::Instance()) input->Rumble();
}

}  // namespace pw
