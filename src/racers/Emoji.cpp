/*
 * Picks a list entry by random index, ruling out an empty list first because its last index would
 * be -1.
 */
#include "racers/Emoji.h"

#include "engine/Random.h"

const pw::Template* Emoji::Draw(const std::vector<const pw::Template*>& list) {
    if (list.empty()) return nullptr;
    return list[size_t(pw::Random::Int(0, int(list.size()) - 1))];
}
