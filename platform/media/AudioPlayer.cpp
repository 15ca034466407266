#include "platform/media/AudioPlayer.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/DecoderQueue.h"
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::media {

std::shared_ptr<AudioPlayer> AudioPlayer::playerWithURL(const std::string& url) {
    auto player = std::make_shared<AudioPlayer>(Passkey{}, url);
    player->startDownload();
    return player;
}

AudioPlayer::AudioPlayer(Passkey, std::string url) : item_(std::make_shared<AudioPlayerItem>(std::move(url))) {}

AudioPlayer::~AudioPlayer() {
    if (client_) client_->cancel();
    stopSound();
}

void AudioPlayer::startDownload() {
    client_ = net::HttpClient::create();
    client_->setResponseDecoding(net::ResponseDecoding::Raw);
    // A song on a slow connection may take minutes to arrive; it plays from what has come. The download lasts at
    // most as long as the player, whose release cancels it.
    client_->setTimeoutInterval(net::HttpClient::kNoDeadline);
    std::weak_ptr<AudioPlayer> weak = std::static_pointer_cast<AudioPlayer>(shared_from_this());
    client_->setReceiveHandler([weak](const std::string& piece, std::int64_t declaredLength) {
        if (auto self = weak.lock()) self->received(piece, declaredLength);
    });
    client_->GET(
        item_->url(), Value(),
        [weak](const Value&) {
            auto self = weak.lock();
            if (!self) return;
            self->client_.reset();
            self->arrived();
        },
        [weak](const platform::Error& error) {
            auto self = weak.lock();
            if (!self) return;
            self->client_.reset();
            self->fail("the download failed: " + error.localizedDescription);
        });
}

void AudioPlayer::received(const std::string& piece, std::int64_t declaredLength) {
    if (!arriving_) {
        arriving_ = std::make_shared<AudioOutput::ArrivingBytes>(
            declaredLength > 0 ? static_cast<std::size_t>(declaredLength) : 0);
    }
    arriving_->append(piece);
    // A long sound plays from what has come, once enough has to tell its kind and length; each try waits for
    // twice as much as the last, so a short sound is not opened again and again.
    if (!sound_ && declaredLength > 0 && arriving_->size() >= nextStreamTry_) {
        nextStreamTry_ = arriving_->size() * 2;
        if (auto sound = AudioOutput::shared().stream(arriving_)) ready(std::move(sound));
    }
    resumeIfStarved();
}

void AudioPlayer::arrived() {
    if (!arriving_) arriving_ = std::make_shared<AudioOutput::ArrivingBytes>(0);
    arriving_->finish();
    if (sound_) {
        resumeIfStarved();
        return;
    }
    // A short sound is decoded whole on a decoder worker: decoding a minute of MP3 takes longer than many frames.
    // The output is opened here first, which only the main thread does.
    std::vector<std::uint8_t> bytes = arriving_->take();
    arriving_.reset();
    if (!AudioOutput::shared().open()) {
        fail("the sound could not be decoded");
        return;
    }
    std::weak_ptr<AudioPlayer> weak = std::static_pointer_cast<AudioPlayer>(shared_from_this());
    DecoderQueue::shared().submit(
        [bytes = std::move(bytes)]() mutable { return AudioOutput::shared().decodeOffMainThread(std::move(bytes)); },
        [weak](AudioOutput::Sound sound) {
            auto self = weak.lock();
            if (!self) return;
            if (!sound) {
                self->fail("the sound could not be decoded");
                return;
            }
            self->ready(std::move(sound));
        });
}

void AudioPlayer::ready(AudioOutput::Sound sound) {
    sound_ = std::move(sound);
    item_->duration_ = AudioOutput::shared().duration(sound_);
    item_->status_ = AudioPlayerItem::Status::ReadyToPlay;
    if (wantsToPlay_) startSound();
}

void AudioPlayer::resumeIfStarved() {
    if (!running_ || !AudioOutput::isStreamed(sound_)) return;
    if (playback_ && !playback_.isStarved()) return;
    // The stream reached bytes that had not arrived (or could not start where they had not): it goes on from
    // where the item's time is now.
    const double now = currentTime();
    if (now >= item_->duration_) return;
    playback_ = AudioOutput::shared().play(sound_, now, volume_);
}

void AudioPlayer::fail(const std::string& why) {
    stopSound();
    item_->status_ = AudioPlayerItem::Status::Failed;
    wantsToPlay_ = false;
    Log::write("audio: " + item_->url() + ": " + why);
}

void AudioPlayer::play() {
    if (item_->status_ == AudioPlayerItem::Status::Failed) return;
    if (wantsToPlay_) return;
    if (item_->status_ == AudioPlayerItem::Status::ReadyToPlay && position_ >= item_->duration_) return;  // at end
    wantsToPlay_ = true;
    if (sound_) startSound();
}

void AudioPlayer::pause() {
    if (!wantsToPlay_) return;
    position_ = currentTime();
    wantsToPlay_ = false;
    stopSound();
}

void AudioPlayer::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    playback_.setVolume(volume_);
}

void AudioPlayer::seekToTime(double seconds) {
    const double duration = item_->duration_;
    double target = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    if (item_->status_ == AudioPlayerItem::Status::ReadyToPlay) target = std::min(target, duration);
    const bool sounding = running_;
    stopSound();
    position_ = target;
    if (sounding || (wantsToPlay_ && sound_)) startSound();
}

double AudioPlayer::currentTime() const {
    if (!running_) return position_;
    const double now = RunLoop::main().now();
    return std::min(item_->duration_, position_ + std::max(0.0, now - anchor_));
}

void AudioPlayer::startSound() {
    stopSound();
    const double remaining = item_->duration_ - position_;
    std::weak_ptr<AudioPlayer> weak = std::static_pointer_cast<AudioPlayer>(shared_from_this());
    if (remaining <= 0) {
        RunLoop::main().async([weak] {
            if (auto self = weak.lock(); self && self->wantsToPlay_) self->reachedEnd();
        });
        return;
    }
    playback_ = AudioOutput::shared().play(sound_, position_, volume_);
    anchor_ = RunLoop::main().now();
    running_ = true;
    ++startCount_;
    // The run loop's clock decides when the item ends, so the timing is the same with or without a sound card
    // (and when the sound could not start it is silent but its time still runs).
    endTimer_ = RunLoop::main().after(remaining, [weak] {
        if (auto self = weak.lock()) self->reachedEnd();
    });
}

void AudioPlayer::stopSound() {
    if (endTimer_) {
        endTimer_->invalidate();
        endTimer_.reset();
    }
    playback_.stop();
    running_ = false;
}

void AudioPlayer::reachedEnd() {
    stopSound();
    position_ = item_->duration_;
    wantsToPlay_ = false;
    auto self = shared_from_this();  // observers may release the player's owner while the notification runs
    NotificationCenter::defaultCenter().post(kItemDidPlayToEndNotification, item_);
}

}  // namespace platform::media
