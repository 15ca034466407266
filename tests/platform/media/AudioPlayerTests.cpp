#include "platform/foundation/Environment.h"
#include "platform/media/AudioPlayer.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/DecoderQueue.h"
#include "server/Assets.h"
#include "server/MelodyMp3.h"
#include "tests/platform/media/MediaServer.h"
#include "tests/support/Drained.h"
#include "tests/support/Eventually.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <future>
#include <optional>

using platform::NotificationCenter;
using platform::RunLoop;
using platform::media::AudioOutput;
using platform::media::AudioPlayer;
using platform::media::AudioPlayerItem;

namespace {

// Two minutes of music as MP3: the three-second melody forty times over (frames follow frames).
std::string twoMinuteSong() {
    std::string song;
    for (int i = 0; i < 40; ++i) song += server::melodyMp3();
    return song;
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        environment_.emplace();
        const auto& assets = server::Assets::shared();
        for (const std::string path : {"music/melody.wav", "music/melody.mp3", "music/broken.mp3"})
            server.put("/" + path, assets.find(path)->contentType, assets.find(path)->bytes);
        server.put("/music/song.mp3", "audio/mpeg", twoMinuteSong());
        observer = NotificationCenter::defaultCenter().addObserver(
            AudioPlayer::kItemDidPlayToEndNotification, nullptr, [this](const platform::Notification& n) {
                ends.push_back(std::dynamic_pointer_cast<AudioPlayerItem>(n.object));
            });
    }
    void TearDown() override {
        server.release();
        environment_.reset();
    }
    std::optional<platform::EnvironmentScope> environment_;
    // Waits (in real time, with a bound a busy machine keeps) for the download to arrive and be decoded or refused.
    bool loaded(const std::shared_ptr<AudioPlayer>& player) {
        return RunLoop::main().runUntil(
            [&] { return player->currentItem()->status() != AudioPlayerItem::Status::Unknown; }, 60);
    }

    mediatest::MediaServer server;
    platform::ObserverToken observer;
    std::vector<std::shared_ptr<AudioPlayerItem>> ends;
};

TEST_F(AudioPlayerTest, APlayRequestMadeBeforeTheSoundArrivesStartsItAndTheEndIsAnnouncedOnce) {
    auto player = AudioPlayer::playerWithURL(server.url("/music/melody.wav"));
    player->play();
    EXPECT_FALSE(player->isSounding());
    ASSERT_TRUE(loaded(player));
    ASSERT_EQ(player->currentItem()->status(), AudioPlayerItem::Status::ReadyToPlay);
    EXPECT_NEAR(player->currentItem()->duration(), 3.0, 0.01);
    EXPECT_TRUE(player->isSounding());

    RunLoop::main().advance(1.25);
    EXPECT_NEAR(player->currentTime(), 1.25, 1e-6);
    EXPECT_TRUE(ends.empty());
    RunLoop::main().advance(2.0);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], player->currentItem());
    EXPECT_FALSE(player->isSounding());
    EXPECT_EQ(player->rate(), 0.0f);
    EXPECT_NEAR(player->currentTime(), player->currentItem()->duration(), 1e-9);
    player->play();  // at the end: nothing more plays until a seek
    RunLoop::main().advance(5);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(AudioPlayerTest, SeekingToTheStartAndPlayingAgainLoopsTheSoundAtItsVolume) {
    auto player = AudioPlayer::playerWithURL(server.url("/music/melody.mp3"));
    player->setVolume(0);
    ASSERT_TRUE(loaded(player));
    ASSERT_EQ(player->currentItem()->status(), AudioPlayerItem::Status::ReadyToPlay);
    const double duration = player->currentItem()->duration();
    EXPECT_NEAR(duration, 3.0, 0.15);
    auto token = NotificationCenter::defaultCenter().addObserver(
        AudioPlayer::kItemDidPlayToEndNotification, player->currentItem(), [&](const platform::Notification&) {
            player->seekToTime(0);
            player->play();
        });
    player->play();
    RunLoop::main().advance(duration * 3 + 0.5);
    EXPECT_EQ(ends.size(), 3u);
    EXPECT_EQ(player->startCount(), 4);
    EXPECT_TRUE(player->isSounding());
    EXPECT_NEAR(player->currentTime(), 0.5, 1e-6);
    EXPECT_EQ(player->volume(), 0.0f);
    NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(AudioPlayerTest, SeekingWhilePlayingMovesTheEnd) {
    auto player = AudioPlayer::playerWithURL(server.url("/music/melody.wav"));
    ASSERT_TRUE(loaded(player));
    player->play();
    RunLoop::main().advance(1);
    player->seekToTime(2.5);
    EXPECT_NEAR(player->currentTime(), 2.5, 1e-9);
    RunLoop::main().advance(0.49);
    EXPECT_TRUE(ends.empty());
    RunLoop::main().advance(0.02);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(AudioPlayerTest, AFailedOrUndecodableStreamEndsQuietlyWithALogLine) {
    for (const std::string path : {"/music/missing.mp3", "/music/broken.mp3"}) {
        auto log = platform::Log::capture();
        auto player = AudioPlayer::playerWithURL(server.url(path));
        player->play();
        player->setVolume(0.5f);
        ASSERT_TRUE(loaded(player)) << path;
        EXPECT_EQ(player->currentItem()->status(), AudioPlayerItem::Status::Failed) << path;
        EXPECT_TRUE(log.contains("audio: " + server.url(path))) << path;
        player->play();
        player->seekToTime(0);
        RunLoop::main().advance(10);
        EXPECT_FALSE(player->isSounding()) << path;
        EXPECT_TRUE(ends.empty()) << path;
    }
    auto player = AudioPlayer::playerWithURL("not a url");
    ASSERT_TRUE(loaded(player));
    EXPECT_EQ(player->currentItem()->status(), AudioPlayerItem::Status::Failed);
}

// A song that takes longer than a request's usual deadline to arrive still plays once it has.
TEST_F(AudioPlayerTest, ASlowDownloadHasNoDeadlineAndPlaysWhenItArrives) {
    server.hold();
    auto player = AudioPlayer::playerWithURL(server.url("/music/melody.wav"));
    player->play();
    ASSERT_TRUE(server.waitForRequests("/music/melody.wav", 1));
    RunLoop::main().advance(10 * 60);
    EXPECT_EQ(player->currentItem()->status(), AudioPlayerItem::Status::Unknown);
    server.release();
    ASSERT_TRUE(loaded(player));
    EXPECT_EQ(player->currentItem()->status(), AudioPlayerItem::Status::ReadyToPlay);
    EXPECT_TRUE(player->isSounding());
}

// A short sound is decoded whole on a decoder worker, not on the main thread (where a minute of MP3 would hold
// many frames): with the workers kept busy the download arrives, the decode waits its turn and the loop goes on.
TEST_F(AudioPlayerTest, AShortSoundIsDecodedOffTheMainThread) {
    auto& queue = platform::media::DecoderQueue::shared();
    std::promise<void> go;
    const std::shared_future<void> released = go.get_future().share();
    for (unsigned i = 0; i < platform::media::DecoderQueue::kMaxWorkers; ++i)
        queue.submit([released] { return (released.wait(), 0); }, [](int) {});
    const std::size_t blockers = queue.activeCount();

    auto player = AudioPlayer::playerWithURL(server.url("/music/melody.mp3"));
    player->play();
    const bool queued = RunLoop::main().runUntil([&] { return queue.activeCount() > blockers; }, 60);
    EXPECT_EQ(player->currentItem()->status(), AudioPlayerItem::Status::Unknown);
    go.set_value();
    ASSERT_TRUE(queued);
    ASSERT_TRUE(loaded(player));
    EXPECT_EQ(player->currentItem()->status(), AudioPlayerItem::Status::ReadyToPlay);
    EXPECT_TRUE(player->isSounding());
}

TEST_F(AudioPlayerTest, AReleasedPlayerStopsAndAnnouncesNothing) {
    auto playing = AudioPlayer::playerWithURL(server.url("/music/melody.wav"));
    playing->play();
    ASSERT_TRUE(loaded(playing));
    RunLoop::main().advance(1);
    std::weak_ptr<AudioPlayer> weak = playing;
    playing.reset();
    EXPECT_TRUE(weak.expired());

    server.hold();
    auto downloading = AudioPlayer::playerWithURL(server.url("/music/melody.wav"));
    downloading->play();
    ASSERT_TRUE(server.waitForRequests("/music/melody.wav", 2));
    downloading.reset();
    server.release();
    // Whatever of the released player's download was still on its way has come and gone.
    ASSERT_TRUE(testsupport::drained());
    RunLoop::main().advance(10);
    EXPECT_TRUE(ends.empty());
}

// A song is kept as its file and decoded while it plays, not held as minutes of samples; a short sound is decoded
// whole. Either way the length is the sound's.
TEST_F(AudioPlayerTest, ASongIsKeptEncodedWhileAShortSoundIsDecodedWhole) {
    auto& output = AudioOutput::shared();
    const auto song = bytesOf(twoMinuteSong());
#if defined(__SANITIZE_ADDRESS__)
    const bool countsHeap = false;  // the sanitizer's allocator keeps its own books
#else
    const bool countsHeap = true;
#endif
    const auto heapInUse = [] {
        const auto info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    const std::size_t before = heapInUse();
    const auto long_ = output.decode(song);
    const std::size_t grown = heapInUse() - before;
    ASSERT_TRUE(long_);
    EXPECT_TRUE(AudioOutput::isStreamed(long_));
    // Decoded whole, two minutes are 21 MB of samples; kept encoded, the song is its 0.5 MB file.
    if (countsHeap) {
        EXPECT_LT(grown, std::size_t{4} << 20);
    }

    const auto short_ = output.decode(bytesOf(server::melodyMp3()));
    ASSERT_TRUE(short_);
    EXPECT_FALSE(AudioOutput::isStreamed(short_));
    EXPECT_NEAR(output.duration(short_), 3, 0.15);
    // (within the encoder's padding, which only the ends of a whole decode leave out)
    EXPECT_NEAR(output.duration(long_), 40 * output.duration(short_), 40 * 0.05);
}

// Songs share one music stream: the last one started has it, and stopping one it was taken from leaves it playing.
TEST_F(AudioPlayerTest, TheLastSongStartedKeepsTheMusicStream) {
    auto& output = AudioOutput::shared();
    const auto first = output.decode(bytesOf(twoMinuteSong()));
    const auto second = output.decode(bytesOf(twoMinuteSong()));
    auto playingFirst = output.play(first, 0, 1);
    ASSERT_TRUE(playingFirst);
    auto playingSecond = output.play(second, 30, 1);
    ASSERT_TRUE(playingSecond);
    playingFirst.stop();
    EXPECT_TRUE(Mix_PlayingMusic());
    playingSecond = {};
    EXPECT_FALSE(Mix_PlayingMusic());
}

// A song plays through the player like a short sound: from a seek near its end to the end, announced once, and
// again from the start.
TEST_F(AudioPlayerTest, ASongSeeksEndsAndLoopsOnTheLoopsClock) {
    auto player = AudioPlayer::playerWithURL(server.url("/music/song.mp3"));
    player->setVolume(0);
    ASSERT_TRUE(loaded(player));
    ASSERT_EQ(player->currentItem()->status(), AudioPlayerItem::Status::ReadyToPlay);
    const double duration = player->currentItem()->duration();
    EXPECT_NEAR(duration, 120, 4);
    player->play();
    EXPECT_TRUE(Mix_PlayingMusic());
    player->seekToTime(duration - 2);
    RunLoop::main().advance(1.9);
    EXPECT_TRUE(ends.empty());
    RunLoop::main().advance(0.2);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(Mix_PlayingMusic());
    player->seekToTime(0);
    player->play();
    EXPECT_TRUE(player->isSounding());
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(player->startCount(), 3);
    player.reset();
    EXPECT_FALSE(Mix_PlayingMusic());
}

// A song plays from its first bytes while the rest arrives; played past what has arrived it falls silent, and goes
// on from where its time is once more arrives.
TEST_F(AudioPlayerTest, ASongPlaysWhileItArrivesAndGoesOnWhenItCatchesUp) {
    server.holdAfter(AudioPlayer::kFirstStreamTry + 16 * 1024);  // about twenty seconds of the song
    auto player = AudioPlayer::playerWithURL(server.url("/music/song.mp3"));
    player->setVolume(0);
    player->play();
    ASSERT_TRUE(loaded(player));
    ASSERT_EQ(player->currentItem()->status(), AudioPlayerItem::Status::ReadyToPlay);
    EXPECT_NEAR(player->currentItem()->duration(), 120, 4);
    EXPECT_TRUE(player->isSounding());
    EXPECT_TRUE(Mix_PlayingMusic());

    player->seekToTime(100);  // far past what has arrived
    EXPECT_TRUE(testsupport::eventually([] { return !Mix_PlayingMusic(); }, 60));
    EXPECT_TRUE(player->isSounding());  // the item's time runs on
    server.release();
    ASSERT_TRUE(testsupport::eventually([] { return Mix_PlayingMusic(); }, 60));
    EXPECT_NEAR(player->currentTime(), 100, 1e-9);
    RunLoop::main().advance(player->currentItem()->duration() - 100 + 0.1);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_FALSE(Mix_PlayingMusic());
}

// A song whose download breaks off while it plays stops and ends quietly with a log line; one released while it
// plays and downloads stops at once.
TEST_F(AudioPlayerTest, ASongStopsQuietlyWhenItsDownloadBreaksOffOrItIsReleased) {
    auto log = platform::Log::capture();
    server.holdAfter(AudioPlayer::kFirstStreamTry + 16 * 1024);
    auto player = AudioPlayer::playerWithURL(server.url("/music/song.mp3"));
    player->play();
    ASSERT_TRUE(loaded(player));
    ASSERT_TRUE(player->isSounding());
    server.breakOff();
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return player->currentItem()->status() == AudioPlayerItem::Status::Failed; }, 60));
    EXPECT_FALSE(player->isSounding());
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(log.contains("audio: " + server.url("/music/song.mp3")));
    RunLoop::main().advance(200);
    EXPECT_TRUE(ends.empty());

    server.release();
    mediatest::MediaServer slow;
    slow.put("/song.mp3", "audio/mpeg", twoMinuteSong());
    slow.holdAfter(AudioPlayer::kFirstStreamTry + 16 * 1024);
    auto streaming = AudioPlayer::playerWithURL(slow.url("/song.mp3"));
    streaming->play();
    ASSERT_TRUE(loaded(streaming));
    ASSERT_TRUE(Mix_PlayingMusic());
    streaming.reset();
    EXPECT_FALSE(Mix_PlayingMusic());
    slow.release();
}

// Only WAV, MP3 and Ogg reach the mixer's decoders, and a WAV only with a format SDL can convert and data that
// fit in the sound: other kinds, absurd rates (on which SDL's converter overflows) and data chunks declaring more
// than the sound holds (which SDL would set aside in full) are refused, whole or while arriving.
TEST_F(AudioPlayerTest, OnlySoundsOfTheKindsAndFormatsTheBoxUsesReachTheDecoders) {
    const std::string wav = server::Assets::shared().find("music/melody.wav")->bytes;
    ASSERT_EQ(wav.substr(36, 4), "data");
    const auto patched = [&](std::size_t at, std::uint32_t value) {
        std::string bytes = wav;
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool plays;
    };
    const Case cases[] = {
        {"wav", wav, true},
        {"mp3", server::melodyMp3(), true},
        {"wav at six million samples a second", patched(24, 6'000'000), false},
        {"wav with no channels", patched(20, 1), false},
        {"wav whose data claim four gigabytes", patched(40, 0xFFFFFF00u), false},
        {"flac", "fLaC" + server::melodyMp3(), false},
        {"module", "Extended Module: " + server::melodyMp3(), false},
        {"text", "<html>not found</html>", false},
    };
    auto& output = AudioOutput::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<bool>(output.decode(bytesOf(c.bytes))), c.plays);
        auto arriving = std::make_shared<AudioOutput::ArrivingBytes>(c.bytes.size());
        arriving->append(c.bytes);
        EXPECT_FALSE(output.stream(arriving));  // (the playable ones are short)
    }
}

}  // namespace
