/*
 * Copies the remote switch into the neighbouring Emoji on each update; without one it idles.
 */
#include "content/EmojiSwitch.h"

#include "analytics/RemoteValues.h"
#include "engine/core/GameObject.h"
#include "racers/Emoji.h"

namespace content {

void EmojiSwitch::Update() {
    if (auto* emoji = GetComponent<Emoji>()) emoji->isUseEmoji = RemoteValues::Current().isUseEmoji;
}

}  // namespace content
