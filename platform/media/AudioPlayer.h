#pragma once
// Plays the sound at a network URL: created from the URL it starts downloading at once (with no deadline: a slow
// download goes on as long as the player lives). A long sound whose length the answer declares is ready to play
// once its first bytes have arrived and plays while the rest arrives (where it catches up with the download it
// falls silent and goes on, from where the item's time is, as more arrives); a short one is decoded on a decoder
// worker (DecoderQueue) when it has all arrived. A play request made before the sound is ready is kept. Volume, seek and the current time follow
// the main run loop's clock, so under the virtual clock of tests the sound "plays" as time is advanced. When the
// item has played to its end the player stops there and posts kItemDidPlayToEndNotification (object: the current
// item) on the main run loop. A download that fails (even while playing) or a sound that does not decode ends
// quietly with a log line (item status Failed). Releasing the player stops its sound and cancels its download.
// Main thread only.

#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/AudioPlayerItem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform::net {
class HttpClient;
}

namespace platform::media {

class AudioPlayer : public platform::Object {
    PLATFORM_CLASS(AudioPlayer, Object)
private:
    struct Passkey {};

public:
    static constexpr const char* kItemDidPlayToEndNotification = "PlayerItemDidPlayToEndTimeNotification";

    static std::shared_ptr<AudioPlayer> playerWithURL(const std::string& url);
    AudioPlayer(Passkey, std::string url);
    ~AudioPlayer() override;

    const std::shared_ptr<AudioPlayerItem>& currentItem() const { return item_; }

    void play();
    void pause();
    // 1 while playing (or waiting to play once the sound is there), 0 when paused or ended.
    float rate() const { return wantsToPlay_ ? 1.0f : 0.0f; }
    // Whether sound is coming out now (decoded and started).
    bool isSounding() const { return running_; }

    float volume() const { return volume_; }
    void setVolume(float volume);

    // Moves to `seconds` from the start (clamped to the item); keeps playing when it was.
    void seekToTime(double seconds);
    double currentTime() const;

    // Times the sound has been started (first play, and again after each seek or loop while playing).
    int startCount() const { return startCount_; }

    // Bytes of a long sound that must have arrived before it is opened to play while the rest arrives.
    static constexpr std::size_t kFirstStreamTry = 64 * 1024;

private:
    void startDownload();
    void received(const std::string& piece, std::int64_t declaredLength);
    void arrived();
    void ready(AudioOutput::Sound sound);
    void resumeIfStarved();
    void fail(const std::string& why);
    void startSound();
    void stopSound();
    void reachedEnd();

    std::shared_ptr<AudioPlayerItem> item_;
    std::shared_ptr<net::HttpClient> client_;
    std::shared_ptr<AudioOutput::ArrivingBytes> arriving_;  // the download so far
    std::size_t nextStreamTry_ = kFirstStreamTry;
    AudioOutput::Sound sound_;
    AudioOutput::Playback playback_;  // the current start of the sound, empty when none sounds
    bool running_ = false;            // the item's time is running
    std::shared_ptr<Timer> endTimer_;
    bool wantsToPlay_ = false;
    float volume_ = 1.0f;
    double position_ = 0;   // seconds, as of `anchor_` while sounding
    double anchor_ = 0;     // run-loop time at which the sound (re)started
    int startCount_ = 0;
};

}  // namespace platform::media
