/*
 * Gives the per-frame tween update an empty body, so calling it changes nothing.
 */
#include "platform/tween/TweenManager.h"

namespace pw {
TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;
void TweenManager::Update(float, float) {}
}  // namespace pw
