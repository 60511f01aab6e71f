/*
 * Supplies Input's defaulted constructor and destructor, and an empty BeginFrame.
 */
#include "platform/input/Input.h"

namespace pw {
Input::Input() = default;
Input::~Input() = default;
void Input::BeginFrame() {}
}  // namespace pw
