#pragma once
// The emoji catalogue every racer's display draws from: happy and sad bubbles, and the master
// switch that the remote settings turn on at start-up.
#include <vector>

#include "core/SingletonComponent.h"

namespace pw {
struct Template;
}

class Emoji : public SingletonComponent<Emoji> {
public:
    std::vector<const pw::Template*> emojiFun;
    std::vector<const pw::Template*> emojiSad;
    bool isUseEmoji = false;

    // A template drawn uniformly from its list; null when the list is empty.
    const pw::Template* GetFun() const { return Draw(emojiFun); }
    const pw::Template* GetSad() const { return Draw(emojiSad); }

private:
    static const pw::Template* Draw(const std::vector<const pw::Template*>& list);
};
