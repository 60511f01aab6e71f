#pragma once
// Counts what the player met on the course: at the start of a match it notes where each
// animal, boss, doll stage, pass point, trap and booster stands along the course, then follows
// how far the player has come; a thing counts as met once the player reached its point.
#include <vector>

#include "app/MatchRecord.h"

namespace pelliwick {

class CourseTally {
public:
    static constexpr float kReach = 1.0f;  // world units short of a thing's point that count as reaching it

    // Notes the things of the running scene and starts from `startZ`.
    void Begin(float startZ);
    void Follow(float playerZ);
    std::array<int, size_t(MatchRecord::Met::Count)> Met() const;

private:
    struct Thing {
        MatchRecord::Met kind;
        float z;
    };
    void Note(MatchRecord::Met kind, float z) { things_.push_back({kind, z}); }

    std::vector<Thing> things_;
    float bestZ_ = 0;
};

}  // namespace pelliwick
