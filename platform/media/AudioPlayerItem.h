#pragma once
// What an audio player plays: the sound at one URL, its download and decoding state, and its length once known.
// The end-of-item notification names the item as its object.

#include "platform/foundation/Object.h"

#include <string>

namespace platform::media {

class AudioPlayerItem : public platform::Object {
    PLATFORM_CLASS(AudioPlayerItem, Object)
public:
    enum class Status { Unknown, ReadyToPlay, Failed };

    explicit AudioPlayerItem(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    Status status() const { return status_; }
    // Seconds; 0 until the sound is decoded.
    double duration() const { return duration_; }

private:
    friend class AudioPlayer;
    std::string url_;
    Status status_ = Status::Unknown;
    double duration_ = 0;
};

}  // namespace platform::media
