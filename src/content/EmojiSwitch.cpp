/*
 * Update copies the remote isUseEmoji onto the Emoji on the same object, if any.
 */
#include "content/EmojiSwitch.h"

#include "analytics/RemoteValues.h"
#include "platform/core/GameObject.h"
#include "racers/Emoji.h"

namespace content {

void EmojiSwitch::Update() {
    if (auto* emoji = GetComponent<Emoji>()) emoji->isUseEmoji = RemoteValues::Instance().isUseEmoji;
}

}  // namespace content
