#include "platform/sdl/SdlLibrary.h"

#include <dlfcn.h>

namespace platform::sdl {

namespace {

// The libraries' names as their packages install them (SDL2's ABI keeps them for all of SDL2).
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool resolve(void* library, const char* name, Function& into, std::string& error) {
    into = reinterpret_cast<Function>(::dlsym(library, name));
    if (into == nullptr) error = std::string("no function ") + name + " in the loaded library";
    return into != nullptr;
}

template <typename Functions, typename ResolveAll>
Loaded<Functions> load(const char* file, ResolveAll resolveAll) {
    Loaded<Functions> loaded;
    void* library = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = ::dlerror();
        loaded.error = std::string("cannot load ") + file + ": " + (reason ? reason : "unknown reason");
        return loaded;
    }
    Functions functions;
    if (!resolveAll(library, functions, loaded.error)) {
        loaded.error = std::string(file) + ": " + loaded.error;
        return loaded;
    }
    loaded.functions = functions;
    return loaded;
}

#define PLATFORM_SDL_RESOLVE(name) &&resolve(library, #name, functions.name, error)

}  // namespace

const Loaded<Sdl>& sdl() {
    static const Loaded<Sdl> loaded = load<Sdl>(kSdlLibrary, [](void* library, Sdl& functions, std::string& error) {
        return true PLATFORM_SDL_FUNCTIONS(PLATFORM_SDL_RESOLVE);
    });
    return loaded;
}

const Loaded<Mixer>& mixer() {
    static const Loaded<Mixer> loaded =
        load<Mixer>(kMixerLibrary, [](void* library, Mixer& functions, std::string& error) {
            return true PLATFORM_SDL_MIXER_FUNCTIONS(PLATFORM_SDL_RESOLVE);
        });
    return loaded;
}

#undef PLATFORM_SDL_RESOLVE

}  // namespace platform::sdl
