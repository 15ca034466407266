#pragma once
// The process's one audio output, opened through SDL2_mixer (loaded then) on first use. It plays sounds (WAV, MP3, OGG)
// given as their encoded bytes. A short sound is decoded whole into the output's sample format and played on a mixer
// channel, several at once. A long one (a song) is kept as its encoded bytes and decoded while it plays, on the
// output's one music stream: minutes of samples would cost tens of megabytes, the file a few. A long sound can start
// while its bytes are still arriving; where playing catches up with them the stream runs dry and stops (see
// Playback::isStarved). Starting a long sound takes the music stream from the long sound that had it. When no sound
// device can be opened (headless runs, tests, a machine without a sound card) it falls back to SDL's dummy driver,
// which consumes the samples in real time without a sound card. Main thread only, but for ArrivingBytes and
// decodeOffMainThread.
//
// Outside the environment on purpose: SDL's audio device and mixer are one per process, and opening and closing
// them for every test's environment would cost each test a device start-up. The output holds no state that a test
// could see (it plays what it is given), so sharing it between environments is safe.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace platform::media {

class AudioOutput {
public:
    // Sounds longer than this many seconds are decoded as they play instead of whole.
    static constexpr double kLongestDecodedWhole = 60;

    // The bytes of a sound as they arrive: the player adds them, the music stream reads what has come so far
    // (on the audio thread). Thread-safe.
    class ArrivingBytes {
    public:
        // Bytes to come, `declaredLength` of them in all (0 when unknown).
        explicit ArrivingBytes(std::size_t declaredLength);
        // Bytes that have all arrived.
        explicit ArrivingBytes(std::vector<std::uint8_t> all);

        void append(std::string_view piece);
        void finish();
        std::size_t size() const;
        // The whole sound's length: as declared while arriving (0 when unknown), the bytes' once finished.
        std::size_t length() const;
        // Copies up to `count` bytes from `offset`, fewer (or none) where they have not arrived.
        std::size_t read(std::size_t offset, void* into, std::size_t count) const;
        // Everything that arrived, moved out.
        std::vector<std::uint8_t> take();

    private:
        mutable std::mutex mutex_;
        std::vector<std::uint8_t> bytes_;
        std::size_t declared_ = 0;
        bool finished_ = false;
    };

    struct DecodedSound;
    // A sound ready to play; it lives while any reference or playback of it does.
    using Sound = std::shared_ptr<const DecodedSound>;

    // One start of a sound. Stopping it, or letting it go, halts the sound if it is still the one playing there.
    class Playback {
    public:
        Playback() = default;
        Playback(Playback&& other) noexcept;
        Playback& operator=(Playback&& other) noexcept;
        Playback(const Playback&) = delete;
        Playback& operator=(const Playback&) = delete;
        ~Playback() { stop(); }

        explicit operator bool() const { return static_cast<bool>(sound_); }
        // Whether this start still has the music stream but the stream stopped short of the end (it reached
        // bytes that had not arrived yet).
        bool isStarved() const;
        void stop();
        void setVolume(float volume);

    private:
        friend class AudioOutput;
        // Whether the channel, or the music stream, is still playing this start (a finished channel may have
        // been given to another sound, and a later start may have taken the music stream).
        bool holdsChannel() const;
        bool holdsMusicStream() const;

        Sound sound_;
        std::shared_ptr<Mix_Chunk> samples_;  // the channel's chunk: the sound's samples from the start on
        int channel_ = -1;                    // mixer channel of a decoded sound, -1 when none
        std::uint64_t musicStart_ = 0;        // which start of the music stream this is, 0 when not on it
    };

    static AudioOutput& shared();

    // Opens the output when it is not open yet; false when SDL2_mixer cannot be loaded or not even the dummy
    // driver works (the log says why).
    bool open();
    bool isOpen() const { return open_; }

    // The sound in encoded bytes; none when the output cannot open or the bytes are no sound it knows.
    Sound decode(std::vector<std::uint8_t> bytes);
    // decode() on a worker thread, once the output is open (none when it is not). SDL keeps an error text for each
    // thread that sets one and frees it only when SDL's own threads end; a worker's is given back here.
    Sound decodeOffMainThread(std::vector<std::uint8_t> bytes);
    // A long sound to play from `bytes` while they arrive; none while too little has arrived to tell its kind and
    // length, when its length was not declared, or when it is short (decode it once it has all arrived).
    Sound stream(const std::shared_ptr<ArrivingBytes>& bytes);
    // Seconds of sound.
    double duration(const Sound& sound) const;
    // Whether `sound` is decoded as it plays (a long sound) rather than held decoded.
    static bool isStreamed(const Sound& sound);

    // Starts `sound` once from `seconds` on at `volume` (0...1). An empty playback when nothing could start (no
    // free channel, no output); the caller's clock keeps the sound's time either way.
    Playback play(const Sound& sound, double seconds, float volume);

private:
    AudioOutput() = default;
    bool tryOpen();
    // stream() for bytes already known to be of a playable kind.
    Sound openLong(const std::shared_ptr<ArrivingBytes>& bytes);

    bool open_ = false;
    bool tried_ = false;
    int rate_ = 0;
    int channels_ = 0;
    int bytesPerSample_ = 0;
    std::uint64_t musicStarts_ = 0;  // starts of the music stream so far; the last one owns it
};

}  // namespace platform::media
