#include "desktop/SdlAudioDevice.h"

#include <dlfcn.h>

#include <string>

#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"

namespace pw {
namespace {

void NoDevice() {
    Log::Warning(std::string("[audio] no sound device (") + SDL_GetError() + "); playing silently");
}

#ifdef __EMSCRIPTEN__
// The browser's audio has no ALSA (and a dlopen there would stop the page).
void QuietAlsa() {}
#else
// alsa-lib's error hook; its type is declared here so no ALSA headers are needed.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card alsa-lib prints several lines of its own to stderr while SDL probes it;
// our one-line warning says all that matters. The library stays loaded (SDL opens the same
// one), so the quiet handler holds for SDL's calls too.
void QuietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaError);
}
#endif

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    // Returns once a running callback has finished, so the audio model is never read after.
    if (device_ && (SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO)) SDL_CloseAudioDevice(device_);
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioSystem& audio) {
    QuietAlsa();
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
