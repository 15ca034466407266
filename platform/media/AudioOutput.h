#pragma once
// The process's one audio output, opened through SDL2_mixer on first use. It decodes whole sounds (WAV, MP3, OGG)
// into the output's sample format and plays them on mixer channels. When no sound device can be opened (headless
// runs, tests, a machine without a sound card) it falls back to SDL's dummy driver, which consumes the samples in
// real time without a sound card. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace platform::media {

class AudioOutput {
public:
    // A decoded sound; frees its samples when the last reference goes (its channel must be halted first, which
    // AudioPlayer does).
    using Sound = std::shared_ptr<Mix_Chunk>;

    static AudioOutput& shared();

    // Opens the output when it is not open yet; false when not even the dummy driver works.
    bool open();
    bool isOpen() const { return open_; }

    // Decodes encoded bytes; none when the output cannot open or the bytes are no sound it knows.
    Sound decode(const std::vector<std::uint8_t>& bytes);
    // Seconds of sound in `sound` at the output's rate.
    double duration(const Sound& sound) const;
    // A sound that plays `sound` from `seconds` on; it shares the samples, so `sound` must outlive it.
    Sound tail(const Sound& sound, double seconds) const;

    // Starts `sound` once on a free channel at `volume` (0...1); the channel, or -1 when none could play it.
    int play(const Sound& sound, float volume);
    // Halts `channel` when it still plays `sound` (a finished channel may have been given to another sound).
    void halt(int channel, const Sound& sound);
    void setVolume(int channel, const Sound& sound, float volume);

private:
    AudioOutput() = default;
    bool tryOpen();

    bool open_ = false;
    bool tried_ = false;
    int rate_ = 0;
    int channels_ = 0;
    int bytesPerSample_ = 0;
};

}  // namespace platform::media
