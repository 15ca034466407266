#pragma once
// The process's one audio output, opened through SDL2_mixer on first use. It plays sounds (WAV, MP3, OGG) given as
// their encoded bytes. A short sound is decoded whole into the output's sample format and played on a mixer
// channel, several at once. A long one (a song) is kept as its encoded bytes and decoded while it plays, on the
// output's one music stream: minutes of samples would cost tens of megabytes, the file a few. Starting a long
// sound takes the music stream from the long sound that had it. When no sound device can be opened (headless runs,
// tests, a machine without a sound card) it falls back to SDL's dummy driver, which consumes the samples in real
// time without a sound card. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace platform::media {

class AudioOutput {
public:
    // Sounds longer than this many seconds are decoded as they play instead of whole.
    static constexpr double kLongestDecodedWhole = 60;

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
        void stop();
        void setVolume(float volume);

    private:
        friend class AudioOutput;
        Sound sound_;
        std::shared_ptr<Mix_Chunk> samples_;  // the channel's chunk: the sound's samples from the start on
        int channel_ = -1;                    // mixer channel of a decoded sound, -1 when none
        std::uint64_t musicStart_ = 0;        // which start of the music stream this is, 0 when not on it
    };

    static AudioOutput& shared();

    // Opens the output when it is not open yet; false when not even the dummy driver works.
    bool open();
    bool isOpen() const { return open_; }

    // The sound in encoded bytes; none when the output cannot open or the bytes are no sound it knows.
    Sound decode(std::vector<std::uint8_t> bytes);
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

    bool open_ = false;
    bool tried_ = false;
    int rate_ = 0;
    int channels_ = 0;
    int bytesPerSample_ = 0;
    std::uint64_t musicStarts_ = 0;  // starts of the music stream so far; the last one owns it
};

}  // namespace platform::media
