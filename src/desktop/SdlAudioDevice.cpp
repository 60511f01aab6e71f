#include "desktop/SdlAudioDevice.h"

#include <string>

#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"

namespace pw {
namespace {

void NoDevice() {
    Log::Warning(std::string("[audio] no sound device (") + SDL_GetError() + "); playing silently");
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    // Returns once a running callback has finished, so the audio model is never read after.
    if (device_ && (SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO)) SDL_CloseAudioDevice(device_);
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioSystem& audio) {
    if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        NoDevice();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> dev(new SdlAudioDevice(0, audio));
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = dev.get();
    dev->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev->device_ == 0) {
        NoDevice();
        return nullptr;
    }
    SDL_PauseAudioDevice(dev->device_, 0);
    return dev;
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* dev = static_cast<SdlAudioDevice*>(self);
    dev->audio_->Mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

}  // namespace pw
