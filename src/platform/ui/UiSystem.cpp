/*
 * Gives pointer routing an empty body, so the Input is left untouched.
 */
#include "platform/ui/UiSystem.h"

namespace pw {
UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;
void UiSystem::RoutePointer(Input&) {}
}  // namespace pw
