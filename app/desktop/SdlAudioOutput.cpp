/*
 * Opens a mono float output device whose callback pulls samples from a mixer that the engine also
 * plays through. Open sets up SDL, the device, the mixer and the engine's back end in that order,
 * and starts the callback last. WAV files are read when the mixer first asks for a clip and are
 * kept by clip name.
 */
#include "app/desktop/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace desktop {

namespace {

// The device's thread.
void Feed(void* user, Uint8* stream, int bytes) {
    // With one channel a frame is one float, so a buffer of 2048 bytes asks for 512 frames.
    static_cast<SdlAudioOutput*>(user)->MixInto(reinterpret_cast<float*>(stream),
                                                bytes / static_cast<int>(sizeof(float)));
}

}  // namespace

std::shared_ptr<const std::vector<float>> SdlAudioOutput::LoadWav(const std::string& path, int rate) {
    SDL_AudioSpec source;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &source, &data, &length)) return nullptr;
    // One conversion of the whole file (SDL's streaming converter hands back only part of a short file).
    SDL_AudioCVT cvt;
    std::shared_ptr<std::vector<float>> samples;
    if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_F32SYS, 1, rate) >= 0) {
        // The conversion runs in place and the data may grow on the way, so the buffer is len_mult
        // times the source's length.
        std::vector<Uint8> buffer(static_cast<size_t>(length) *
                                  static_cast<size_t>(std::max(cvt.len_mult, 1)));
        std::copy(data, data + length, buffer.begin());
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) == 0 && cvt.len_cvt > 0) {
            const auto* f = reinterpret_cast<const float*>(buffer.data());
            // len_cvt counts bytes: 2000 of them are 500 samples.
            samples =
                std::make_shared<std::vector<float>>(f, f + static_cast<size_t>(cvt.len_cvt) / sizeof(float));
        }
    }
    SDL_FreeWAV(data);
    return samples;
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() +
                             "); the game is silent");
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    SDL_AudioSpec want{}, have{};
    want.freq = 22050;
    // Only the rate may come back different from what is asked; SDL converts format and channels
    // itself, so the callback can count on mono floats.
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = Feed;
    want.userdata = out.get();
    // A device opens paused, so the mixer can be made for the rate it got before the first callback.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (out->device_ == 0) {
        engine::Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() +
                             "); the game is silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SdlAudioOutput* self = out.get();
    // The lookup holds a bare pointer to this object, so the engine must let go of the mixer
    // before the object dies. Clips are converted to the rate the device got, which need not be
    // 22050.
    out->mixer_ = std::make_shared<ToneMixer>(have.freq, [self,
                                                          rate = have.freq](const engine::AudioClip& clip) {
        auto it = self->files_.find(clip.Name());
        if (it == self->files_.end()) {
            const std::string file = engine::Resources::Root() + "/" + clip.Name() + ".wav";
            std::error_code ec;
            it = self->files_
                     .emplace(clip.Name(), std::filesystem::exists(file, ec) ? LoadWav(file, rate) : nullptr)
                     .first;
        }
        return it->second;
    });
    engine::Audio::SetBackend(out->mixer_);
    // From here the callback can run at any moment, and MixInto uses mixer_ unchecked, so it has
    // to be set by now.
    SDL_PauseAudioDevice(out->device_, 0);
    engine::Log::Info("Audio: playing at " + std::to_string(have.freq) + " Hz");
    return out;
}

void SdlAudioOutput::MixInto(float* out, int frames) { mixer_->Mix(out, frames); }

SdlAudioOutput::~SdlAudioOutput() {
    engine::Audio::SetBackend(nullptr);
    // Closing ends the callback while mixer_ still exists; members are destroyed after this body.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace desktop
