#include "platform/media/AudioOutput.h"

#include "platform/foundation/Log.h"
#include "platform/sdl/SdlLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

namespace platform::media {

namespace {

constexpr int kChannels = 16;

// The libraries' functions: called only once open() has loaded them (every sound and playback comes after it).
const sdl::Sdl& core() { return *sdl::sdl().functions; }
const sdl::Mixer& mixer() { return *sdl::mixer().functions; }

int mixVolume(float volume) {
    if (!std::isfinite(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

struct MusicDeleter {
    void operator()(Mix_Music* music) const { mixer().Mix_FreeMusic(music); }
};

struct ReaderCloser {
    void operator()(SDL_RWops* reader) const { core().SDL_RWclose(reader); }
};

// What the music stream reads through: a position in bytes that may still be arriving. A read where they have
// not arrived ends short, which the decoder takes for the end of the sound. While the stream opens, the sound's
// last bytes that have not arrived read as zeros: opening looks there for tags (ID3v1, APE, Lyrics3) and refuses
// a sound it cannot read to its end; zeros are no tag.
struct ArrivingReader {
    static constexpr std::size_t kTagArea = 16 * 1024;

    std::shared_ptr<AudioOutput::ArrivingBytes> bytes;
    Sint64 position = 0;
    bool opening = true;

    static ArrivingReader& of(SDL_RWops* stream) {
        return *static_cast<ArrivingReader*>(stream->hidden.unknown.data1);
    }

    static SDL_RWops* open(std::shared_ptr<AudioOutput::ArrivingBytes> bytes) {
        SDL_RWops* stream = core().SDL_AllocRW();
        if (stream == nullptr) return nullptr;
        stream->type = SDL_RWOPS_UNKNOWN;
        stream->size = &size;
        stream->seek = &seek;
        stream->read = &read;
        stream->write = &write;
        stream->close = &close;
        // The stream owns its reader until the stream is closed.
        auto reader = std::make_unique<ArrivingReader>();
        reader->bytes = std::move(bytes);
        stream->hidden.unknown.data1 = reader.release();
        return stream;
    }
    static Sint64 SDLCALL size(SDL_RWops* stream) { return static_cast<Sint64>(of(stream).bytes->length()); }
    static Sint64 SDLCALL seek(SDL_RWops* stream, Sint64 offset, int whence) {
        ArrivingReader& reader = of(stream);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? reader.position
                                                    : static_cast<Sint64>(reader.bytes->length());
        if (offset < -base || (offset > 0 && base > std::numeric_limits<Sint64>::max() - offset)) {
            return core().SDL_SetError("seek out of the sound");
        }
        reader.position = base + offset;
        return reader.position;
    }
    static size_t SDLCALL read(SDL_RWops* stream, void* into, size_t size, size_t count) {
        ArrivingReader& reader = of(stream);
        if (size == 0 || count == 0 || reader.position < 0) return 0;
        count = std::min(count, std::numeric_limits<size_t>::max() / size);
        const auto offset = static_cast<std::size_t>(reader.position);
        size_t got = reader.bytes->read(offset, into, size * count);
        const std::size_t length = reader.bytes->length();
        if (reader.opening && got < size * count && offset + got < length && offset + got + kTagArea >= length) {
            const size_t zeros = std::min(size * count - got, length - (offset + got));
            std::fill_n(static_cast<std::uint8_t*>(into) + got, zeros, std::uint8_t{0});
            got += zeros;
        }
        const size_t whole = got / size;
        reader.position += static_cast<Sint64>(whole * size);
        return whole;
    }
    static size_t SDLCALL write(SDL_RWops*, const void*, size_t, size_t) {
        core().SDL_SetError("a sound's bytes are read only");
        return 0;
    }
    static int SDLCALL close(SDL_RWops* stream) {
        if (stream == nullptr) return 0;
        const std::unique_ptr<ArrivingReader> reader(&of(stream));  // the reader goes with its stream
        core().SDL_FreeRW(stream);
        return 0;
    }
};

// Only the kinds the box's music comes in reach the mixer: WAV, MP3 and Ogg, told by their first bytes. The mixer
// would otherwise try every decoder it has (FLAC, MOD, MIDI...) on whatever the network sent, and some of them
// leak or worse on damaged input. A WAV's format is checked too: SDL's converter overflows on sample rates far
// from any sound's (millions of samples a second make it compute a negative buffer size), so a format asking for
// such a rate, or for channels or sample sizes SDL does not have, is refused before SDL reads it; and SDL sets
// aside the whole length a data chunk declares, so one declaring more than the sound holds is refused too.
bool isPlayableKind(const AudioOutput::ArrivingBytes& bytes) {
    std::array<std::uint8_t, 4096> head{};
    const std::size_t n = bytes.read(0, head.data(), head.size());
    const auto is = [&](std::size_t at, const char* tag, std::size_t length = 4) {
        return at + length <= n && std::equal(tag, tag + length, head.begin() + at);
    };
    if (is(0, "OggS") || is(0, "ID3", 3)) return true;
    if (n >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0) return true;  // an MPEG audio frame
    if (!is(0, "RIFF") || !is(8, "WAVE")) return false;
    const auto le16 = [&](std::size_t at) { return std::uint32_t{head[at]} | std::uint32_t{head[at + 1]} << 8; };
    const auto le32 = [&](std::size_t at) { return le16(at) | le16(at + 2) << 16; };
    // The format chunk comes first but for small ones (JUNK, LIST) some writers put before it; the data follow.
    const std::size_t length = bytes.length();
    bool usableFormat = false;
    for (std::size_t at = 12; at + 8 <= n;) {
        const std::size_t size = le32(at + 4);
        if (is(at, "fmt ")) {
            if (at + 8 + 16 > n) return false;
            const std::uint32_t channels = le16(at + 10), rate = le32(at + 12), bits = le16(at + 22);
            usableFormat =
                channels >= 1 && channels <= 8 && rate >= 1000 && rate <= 384000 && bits >= 4 && bits <= 64;
            if (!usableFormat) return false;
        } else if (is(at, "data")) {
            return usableFormat && size <= length - std::min(length, at + 8);
        }
        at += 8 + size + (size & 1);
    }
    return usableFormat;
}

}  // namespace

AudioOutput::ArrivingBytes::ArrivingBytes(std::size_t declaredLength) : declared_(declaredLength) {
    // Room for all of it at once, so reads on the audio thread never wait for a growing copy.
    bytes_.reserve(std::min<std::size_t>(declaredLength, std::size_t{64} << 20));
}

AudioOutput::ArrivingBytes::ArrivingBytes(std::vector<std::uint8_t> all)
    : bytes_(std::move(all)), declared_(bytes_.size()), finished_(true) {}

void AudioOutput::ArrivingBytes::append(std::string_view piece) {
    std::lock_guard lock(mutex_);
    if (finished_) return;
    bytes_.insert(bytes_.end(), piece.begin(), piece.end());
}

void AudioOutput::ArrivingBytes::finish() {
    std::lock_guard lock(mutex_);
    finished_ = true;
}

std::size_t AudioOutput::ArrivingBytes::size() const {
    std::lock_guard lock(mutex_);
    return bytes_.size();
}

std::size_t AudioOutput::ArrivingBytes::length() const {
    std::lock_guard lock(mutex_);
    return finished_ ? bytes_.size() : declared_;
}

std::size_t AudioOutput::ArrivingBytes::read(std::size_t offset, void* into, std::size_t count) const {
    std::lock_guard lock(mutex_);
    if (offset >= bytes_.size()) return 0;
    const std::size_t n = std::min(count, bytes_.size() - offset);
    std::copy_n(bytes_.data() + offset, n, static_cast<std::uint8_t*>(into));
    return n;
}

std::vector<std::uint8_t> AudioOutput::ArrivingBytes::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(bytes_, {});
}

struct AudioOutput::DecodedSound {
    // A long sound: the reader of its encoded bytes, which the music stream reads as it plays (so declared before
    // it: the stream goes first). Closed here rather than by the mixer, which leaves a source open on some of its
    // failures.
    std::unique_ptr<SDL_RWops, ReaderCloser> reader;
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
    if (core().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (mixer().Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
        core().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool AudioOutput::open() {
    if (open_ || tried_) return open_;
    tried_ = true;
    // SDL2_mixer brings SDL2 with it; both are loaded by the first sound.
    const auto& mixerLibrary = sdl::mixer();
    const auto& sdlLibrary = sdl::sdl();
    if (!mixerLibrary || !sdlLibrary) {
        Log::write("audio: " + (mixerLibrary ? sdlLibrary.error : mixerLibrary.error) + "; no sound can play");
        return false;
    }
    mixer().Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    bool opened = tryOpen();
    if (!opened) {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        if (driver == nullptr || std::string(driver) != "dummy") {
            Log::write(std::string("audio: no sound device (") + core().SDL_GetError() + "); playing silently");
            core().SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
            opened = tryOpen();
        }
    }
    if (!opened) {
        Log::write(std::string("audio: the output could not open: ") + core().SDL_GetError());
        return false;
    }
    Uint16 format = 0;
    mixer().Mix_QuerySpec(&rate_, &format, &channels_);
    bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    mixer().Mix_AllocateChannels(kChannels);
    open_ = rate_ > 0 && channels_ > 0 && bytesPerSample_ > 0;
    return open_;
}

AudioOutput::Sound AudioOutput::decode(std::vector<std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) || !open()) {
        return nullptr;
    }
    auto arrived = std::make_shared<ArrivingBytes>(std::move(bytes));
    if (!isPlayableKind(*arrived)) return nullptr;
    if (auto sound = openLong(arrived)) return sound;

    // Short, or of a length the stream cannot tell: decoded whole, which also gives the exact length.
    const std::vector<std::uint8_t> all = arrived->take();
    SDL_RWops* source = core().SDL_RWFromConstMem(all.data(), static_cast<int>(all.size()));
    if (source == nullptr) return nullptr;
    // Closed here rather than by the mixer, which leaves it open on some of its failures.
    Mix_Chunk* chunk = mixer().Mix_LoadWAV_RW(source, 0);
    core().SDL_RWclose(source);
    if (chunk == nullptr) return nullptr;
    auto sound = std::make_shared<DecodedSound>();
    sound->chunk.reset(chunk, mixer().Mix_FreeChunk);
    if (chunk->alen == 0) return nullptr;
    sound->seconds =
        static_cast<double>(chunk->alen) / (static_cast<double>(rate_) * channels_ * bytesPerSample_);
    return sound;
}

AudioOutput::Sound AudioOutput::decodeOffMainThread(std::vector<std::uint8_t> bytes) {
    // Opening is main-thread work: a worker only reads what open() set before the job was queued.
    if (!open_) return nullptr;
    auto sound = decode(std::move(bytes));
    core().SDL_TLSCleanup();
    return sound;
}

AudioOutput::Sound AudioOutput::stream(const std::shared_ptr<ArrivingBytes>& bytes) {
    if (!bytes || bytes->length() == 0 || !isPlayableKind(*bytes) || !open()) return nullptr;
    return openLong(bytes);
}

AudioOutput::Sound AudioOutput::openLong(const std::shared_ptr<ArrivingBytes>& bytes) {
    // Opening the music stream reads only the headers, which tell the kind and the length without decoding.
    auto sound = std::make_shared<DecodedSound>();
    sound->reader.reset(ArrivingReader::open(bytes));
    if (!sound->reader) return nullptr;
    sound->music.reset(mixer().Mix_LoadMUS_RW(sound->reader.get(), 0));
    if (!sound->music) return nullptr;
    ArrivingReader::of(sound->reader.get()).opening = false;
    const double seconds = mixer().Mix_MusicDuration(sound->music.get());
    if (!std::isfinite(seconds) || seconds <= kLongestDecodedWhole) return nullptr;
    sound->seconds = seconds;
    return sound;
}

double AudioOutput::duration(const Sound& sound) const { return sound ? sound->seconds : 0; }

bool AudioOutput::isStreamed(const Sound& sound) { return sound && sound->music; }

AudioOutput::Playback AudioOutput::play(const Sound& sound, double seconds, float volume) {
    Playback playback;
    if (!sound || !open_) return playback;
    const double from = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    if (sound->music) {
        if (mixer().Mix_FadeInMusicPos(sound->music.get(), 0, 0, from) != 0) {
            Log::write(std::string("audio: the music could not start: ") + core().SDL_GetError());
            return playback;
        }
        mixer().Mix_VolumeMusic(mixVolume(volume));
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
        Mix_Chunk* tail = mixer().Mix_QuickLoad_RAW(whole.abuf + offset, static_cast<Uint32>(whole.alen - offset));
        if (tail == nullptr) return playback;
        samples.reset(tail, mixer().Mix_FreeChunk);
    }
    const int channel = mixer().Mix_PlayChannel(-1, samples.get(), 0);
    if (channel < 0) {
        Log::write(std::string("audio: no channel to play on: ") + core().SDL_GetError());
        return playback;
    }
    mixer().Mix_Volume(channel, mixVolume(volume));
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

bool AudioOutput::Playback::holdsChannel() const {
    return channel_ >= 0 && mixer().Mix_GetChunk(channel_) == samples_.get();
}

bool AudioOutput::Playback::holdsMusicStream() const {
    return musicStart_ != 0 && musicStart_ == AudioOutput::shared().musicStarts_;
}

bool AudioOutput::Playback::isStarved() const { return holdsMusicStream() && !mixer().Mix_PlayingMusic(); }

void AudioOutput::Playback::stop() {
    if (!sound_) return;
    if (holdsChannel()) mixer().Mix_HaltChannel(channel_);
    if (holdsMusicStream()) mixer().Mix_HaltMusic();
    channel_ = -1;
    musicStart_ = 0;
    samples_.reset();
    sound_.reset();
}

void AudioOutput::Playback::setVolume(float volume) {
    if (!sound_) return;
    if (holdsChannel()) mixer().Mix_Volume(channel_, mixVolume(volume));
    if (holdsMusicStream()) mixer().Mix_VolumeMusic(mixVolume(volume));
}

}  // namespace platform::media
