#include "platform/media/AudioOutput.h"

#include "platform/foundation/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

namespace platform::media {

namespace {

constexpr int kChannels = 16;

int mixVolume(float volume) {
    if (!std::isfinite(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

}  // namespace

struct AudioOutput::DecodedSound {
    // A long sound: its encoded bytes, read by the music stream as it plays (so declared before it: the stream
    // goes first).
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<Mix_Music, MusicDeleter> music;
    // A short sound: all its samples.
    std::shared_ptr<Mix_Chunk> chunk;
    double seconds = 0;
};

// The sound device is one per process and outlives test environments (players of an environment being torn down
// still halt their sounds through it); it keeps no state that code could observe beyond being open.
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

AudioOutput::Sound AudioOutput::decode(std::vector<std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) || !open()) {
        return nullptr;
    }
    auto sound = std::make_shared<DecodedSound>();
    sound->bytes = std::move(bytes);
    const int size = static_cast<int>(sound->bytes.size());

    // Opening the music stream reads only the headers, which tell the length without decoding.
    if (SDL_RWops* stream = SDL_RWFromConstMem(sound->bytes.data(), size)) {
        sound->music.reset(Mix_LoadMUS_RW(stream, 1));
    }
    const double streamedSeconds = sound->music ? Mix_MusicDuration(sound->music.get()) : -1;
    if (std::isfinite(streamedSeconds) && streamedSeconds > kLongestDecodedWhole) {
        sound->seconds = streamedSeconds;
        return sound;
    }
    // Short, or of a length the stream cannot tell: decoded whole, which also gives the exact length.
    sound->music.reset();
    SDL_RWops* stream = SDL_RWFromConstMem(sound->bytes.data(), size);
    if (stream == nullptr) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    if (chunk == nullptr) return nullptr;
    sound->chunk.reset(chunk, Mix_FreeChunk);
    if (chunk->alen == 0) return nullptr;
    sound->seconds =
        static_cast<double>(chunk->alen) / (static_cast<double>(rate_) * channels_ * bytesPerSample_);
    sound->bytes = {};
    return sound;
}

double AudioOutput::duration(const Sound& sound) const { return sound ? sound->seconds : 0; }

bool AudioOutput::isStreamed(const Sound& sound) { return sound && sound->music; }

AudioOutput::Playback AudioOutput::play(const Sound& sound, double seconds, float volume) {
    Playback playback;
    if (!sound || !open_) return playback;
    const double from = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    if (sound->music) {
        if (Mix_FadeInMusicPos(sound->music.get(), 0, 0, from) != 0) {
            Log::write(std::string("audio: the music could not start: ") + Mix_GetError());
            return playback;
        }
        Mix_VolumeMusic(mixVolume(volume));
        playback.sound_ = sound;
        playback.musicStart_ = ++musicStarts_;
        return playback;
    }

    const Mix_Chunk& whole = *sound->chunk;
    const std::size_t frame = static_cast<std::size_t>(channels_) * bytesPerSample_;
    const auto frames = static_cast<std::size_t>(from * rate_);
    const std::size_t offset = std::min<std::size_t>(frames * frame, whole.alen);
    if (offset >= whole.alen) return playback;
    std::shared_ptr<Mix_Chunk> samples = sound->chunk;
    if (offset > 0) {
        Mix_Chunk* tail = Mix_QuickLoad_RAW(whole.abuf + offset, static_cast<Uint32>(whole.alen - offset));
        if (tail == nullptr) return playback;
        samples.reset(tail, Mix_FreeChunk);
    }
    const int channel = Mix_PlayChannel(-1, samples.get(), 0);
    if (channel < 0) {
        Log::write(std::string("audio: no channel to play on: ") + Mix_GetError());
        return playback;
    }
    Mix_Volume(channel, mixVolume(volume));
    playback.sound_ = sound;
    playback.samples_ = std::move(samples);
    playback.channel_ = channel;
    return playback;
}

AudioOutput::Playback::Playback(Playback&& other) noexcept
    : sound_(std::move(other.sound_)),
      samples_(std::move(other.samples_)),
      channel_(std::exchange(other.channel_, -1)),
      musicStart_(std::exchange(other.musicStart_, 0)) {}

AudioOutput::Playback& AudioOutput::Playback::operator=(Playback&& other) noexcept {
    if (this != &other) {
        stop();
        sound_ = std::move(other.sound_);
        samples_ = std::move(other.samples_);
        channel_ = std::exchange(other.channel_, -1);
        musicStart_ = std::exchange(other.musicStart_, 0);
    }
    return *this;
}

void AudioOutput::Playback::stop() {
    if (!sound_) return;
    const AudioOutput& output = AudioOutput::shared();
    // A finished channel may have been given to another sound, and a later start may have taken the music
    // stream: only what is still this playback's is halted.
    if (channel_ >= 0 && Mix_GetChunk(channel_) == samples_.get()) Mix_HaltChannel(channel_);
    if (musicStart_ != 0 && musicStart_ == output.musicStarts_) Mix_HaltMusic();
    channel_ = -1;
    musicStart_ = 0;
    samples_.reset();
    sound_.reset();
}

void AudioOutput::Playback::setVolume(float volume) {
    if (!sound_) return;
    if (channel_ >= 0 && Mix_GetChunk(channel_) == samples_.get()) Mix_Volume(channel_, mixVolume(volume));
    if (musicStart_ != 0 && musicStart_ == AudioOutput::shared().musicStarts_) Mix_VolumeMusic(mixVolume(volume));
}

}  // namespace platform::media
