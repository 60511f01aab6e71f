#pragma once
// The audio model: every audio source, mixed by an output device (silent when headless).
namespace pw {

class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    void Update(float unscaledDt);
};

}  // namespace pw
