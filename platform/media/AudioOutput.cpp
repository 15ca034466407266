#include "platform/media/AudioOutput.h"

#include "platform/foundation/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace platform::media {

namespace {

constexpr int kChannels = 16;

int mixVolume(float volume) {
    if (!std::isfinite(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// The sound device is one per process and outlives test environments (players of an environment being torn down
// still halt their channels through it); it keeps no state that code could observe beyond being open.
AudioOutput& AudioOutput::shared() {
    static AudioOutput output;
    return output;
}

bool AudioOutput::tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool AudioOutput::open() {
    if (open_ || tried_) return open_;
    tried_ = true;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    bool opened = tryOpen();
    if (!opened) {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        if (driver == nullptr || std::string(driver) != "dummy") {
            Log::write(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
            SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
            opened = tryOpen();
        }
    }
    if (!opened) {
        Log::write(std::string("audio: the output could not open: ") + SDL_GetError());
        return false;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&rate_, &format, &channels_);
    bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    Mix_AllocateChannels(kChannels);
    open_ = rate_ > 0 && channels_ > 0 && bytesPerSample_ > 0;
    return open_;
}

AudioOutput::Sound AudioOutput::decode(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty() || !open()) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    if (chunk == nullptr) return nullptr;
    if (chunk->alen == 0) {
        Mix_FreeChunk(chunk);
        return nullptr;
    }
    return Sound(chunk, Mix_FreeChunk);
}

double AudioOutput::duration(const Sound& sound) const {
    if (!sound || !open_) return 0;
    return static_cast<double>(sound->alen) / (static_cast<double>(rate_) * channels_ * bytesPerSample_);
}

AudioOutput::Sound AudioOutput::tail(const Sound& sound, double seconds) const {
    if (!sound || !open_) return nullptr;
    const std::size_t frame = static_cast<std::size_t>(channels_) * bytesPerSample_;
    const auto frames = static_cast<std::size_t>(std::max(0.0, seconds) * rate_);
    const std::size_t offset = std::min<std::size_t>(frames * frame, sound->alen);
    if (offset >= sound->alen) return nullptr;
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(sound->abuf + offset, static_cast<Uint32>(sound->alen - offset));
    if (chunk == nullptr) return nullptr;
    return Sound(chunk, Mix_FreeChunk);
}

int AudioOutput::play(const Sound& sound, float volume) {
    if (!sound || !open_) return -1;
    const int channel = Mix_PlayChannel(-1, sound.get(), 0);
    if (channel < 0) {
        Log::write(std::string("audio: no channel to play on: ") + Mix_GetError());
        return -1;
    }
    Mix_Volume(channel, mixVolume(volume));
    return channel;
}

void AudioOutput::halt(int channel, const Sound& sound) {
    if (channel < 0 || !sound || !open_) return;
    if (Mix_GetChunk(channel) == sound.get()) Mix_HaltChannel(channel);
}

void AudioOutput::setVolume(int channel, const Sound& sound, float volume) {
    if (channel < 0 || !sound || !open_) return;
    if (Mix_GetChunk(channel) == sound.get()) Mix_Volume(channel, mixVolume(volume));
}

}  // namespace platform::media
