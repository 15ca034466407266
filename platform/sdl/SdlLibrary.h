#pragma once
// SDL2 and SDL2_mixer, loaded when the window or the sound output first needs them instead of linked: a headless
// start needs neither, and linking them would load some fifty libraries (X11, Wayland, audio servers, codecs)
// into every start. The functions the platform calls are listed once below and called through the loaded table
// by their own names (`sdl::sdl()->SDL_PollEvent(&e)`). A library stays loaded until the process ends: SDL's
// threads and exit handlers may still run in it. Loading is safe from any thread and happens once.

#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace platform::sdl {

// SDL2's functions that the window and the sound output call.
#define PLATFORM_SDL_FUNCTIONS(F)                                                                                 \
    F(SDL_InitSubSystem) F(SDL_QuitSubSystem) F(SDL_WasInit) F(SDL_Quit) F(SDL_GetError) F(SDL_SetError)          \
    F(SDL_setenv) F(SDL_free) F(SDL_SetHint) F(SDL_AllocRW) F(SDL_FreeRW) F(SDL_RWFromConstMem) F(SDL_RWclose)    \
    F(SDL_GetDisplayUsableBounds) F(SDL_CreateWindow) F(SDL_DestroyWindow) F(SDL_GetWindowSize)                   \
    F(SDL_GetWindowSurface) F(SDL_UpdateWindowSurface) F(SDL_UpdateWindowSurfaceRects) F(SDL_FillRect)            \
    F(SDL_ConvertPixels) F(SDL_StartTextInput) F(SDL_StopTextInput) F(SDL_PollEvent) F(SDL_PushEvent)             \
    F(SDL_WaitEvent) F(SDL_WaitEventTimeout) F(SDL_HasClipboardText) F(SDL_GetClipboardText)                    \
    F(SDL_TLSCleanup)

// SDL2_mixer's functions that the sound output calls.
#define PLATFORM_SDL_MIXER_FUNCTIONS(F)                                                                           \
    F(Mix_Init) F(Mix_OpenAudio) F(Mix_QuerySpec) F(Mix_AllocateChannels) F(Mix_LoadWAV_RW) F(Mix_LoadMUS_RW)     \
    F(Mix_QuickLoad_RAW) F(Mix_FreeChunk) F(Mix_FreeMusic) F(Mix_MusicDuration) F(Mix_PlayChannel)               \
    F(Mix_FadeInMusicPos) F(Mix_Volume) F(Mix_VolumeMusic) F(Mix_GetChunk) F(Mix_PlayingMusic)                   \
    F(Mix_HaltChannel) F(Mix_HaltMusic)

#define PLATFORM_SDL_DECLARE(name) decltype(&::name) name = nullptr;
struct Sdl {
    PLATFORM_SDL_FUNCTIONS(PLATFORM_SDL_DECLARE)
};
struct Mixer {
    PLATFORM_SDL_MIXER_FUNCTIONS(PLATFORM_SDL_DECLARE)
};
#undef PLATFORM_SDL_DECLARE

// A library's functions once loaded, or why it could not be ("SDL2 cannot be loaded: <the loader's reason>").
template <typename Functions>
struct Loaded {
    std::optional<Functions> functions;
    std::string error;

    explicit operator bool() const { return functions.has_value(); }
    const Functions* operator->() const { return &*functions; }
};

// SDL2, loaded on the first call.
const Loaded<Sdl>& sdl();
// SDL2_mixer (and with it SDL2), loaded on the first call.
const Loaded<Mixer>& mixer();

}  // namespace platform::sdl
