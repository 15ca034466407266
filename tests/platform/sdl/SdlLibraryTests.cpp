// SDL2 and SDL2_mixer come into the process only at first use, and then with every function the platform calls
// (tests run in their order here: the mixer brings SDL2 with it).

#include "platform/sdl/SdlLibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

bool isInProcess(const char* library) {
    void* handle = ::dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) ::dlclose(handle);
    return handle != nullptr;
}

template <typename Functions>
void expectLoadedAtFirstUse(const char* library, const platform::sdl::Loaded<Functions>& (*first)()) {
    EXPECT_FALSE(isInProcess(library)) << library << " was in the process before its first use";
    const auto& loaded = first();
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_TRUE(isInProcess(library));
}

TEST(SdlLibraryTest, SdlIsLoadedAtFirstUseWithEveryFunctionThePlatformCalls) {
    expectLoadedAtFirstUse("libSDL2-2.0.so.0", &platform::sdl::sdl);
}

TEST(SdlLibraryTest, MixerIsLoadedAtFirstUseWithEveryFunctionThePlatformCalls) {
    expectLoadedAtFirstUse("libSDL2_mixer-2.0.so.0", &platform::sdl::mixer);
}

}  // namespace
