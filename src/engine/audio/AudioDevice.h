#pragma once
// Where the mix goes. A real device renders from its own thread (it calls AudioSystem::Mix)
// and does nothing per frame; the silent device stands in when there is no sound card.
namespace pw {

class AudioSystem;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Called once a frame from the frame loop with the frame's real time.
    virtual void Update(AudioSystem& system, float unscaledDt) = 0;
};

}  // namespace pw
