#pragma once
// Makes the music loops a slice each frame after start (a loop is many times the work of every
// effect together), the track the holiday switch picks first, and starts the music as soon as
// its track is ready, as the controller would have at its first frame. Removes itself when done.
#include <memory>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/core/Component.h"

struct SoundInfo;

class MusicMaker : public pw::Component {
public:
    // About 5 ms a frame on a desktop, so a phone's loading screen keeps moving.
    static constexpr int64_t kWorkPerFrame = 400000;

    void Start() override;
    void Update() override;
    bool done() const { return jobs_.empty(); }

private:
    struct Job {
        SoundInfo* record;
        std::unique_ptr<pw::SynthJob> job;
    };
    std::vector<Job> jobs_;
};
