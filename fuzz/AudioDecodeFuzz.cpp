// Network music: any bytes into the audio output, decoded whole, and opened to play while half of them have
// arrived (the declared length the whole) before the rest comes; what opens is started and stopped.
#include "platform/media/AudioOutput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

using platform::media::AudioOutput;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& output = AudioOutput::shared();
    if (auto sound = output.decode(std::vector<std::uint8_t>(data, data + size))) {
        auto playback = output.play(sound, output.duration(sound) / 2, 0);
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto arriving = std::make_shared<AudioOutput::ArrivingBytes>(size);
    arriving->append(bytes.substr(0, size / 2));
    if (auto sound = output.stream(arriving)) {
        auto playback = output.play(sound, 0, 0);
        arriving->append(bytes.substr(size / 2));
        arriving->finish();
        playback = output.play(sound, output.duration(sound) / 2, 0);
    }
    return 0;
}
