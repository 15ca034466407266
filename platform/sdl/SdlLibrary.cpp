#include "platform/sdl/SdlLibrary.h"

#include <dlfcn.h>

namespace platform::sdl {

namespace {

// The libraries' files as their packages install them (SDL2's ABI keeps these names for all of SDL2).
constexpr const char* kSdlFile = "libSDL2-2.0.so.0";
constexpr const char* kMixerFile = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool resolve(void* library, const char* name, Function& into, std::string& error) {
    into = reinterpret_cast<Function>(::dlsym(library, name));
    if (into == nullptr) error = std::string("it has no ") + name;
    return into != nullptr;
}

// `name` is the library's name for the error ("SDL2 cannot be loaded: ...").
template <typename Functions, typename ResolveAll>
Loaded<Functions> load(const char* name, const char* file, ResolveAll resolveAll) {
    Loaded<Functions> loaded;
    void* library = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = ::dlerror();
        loaded.error = std::string(name) + " cannot be loaded: " + (reason ? reason : file);
        return loaded;
    }
    Functions functions;
    std::string missing;
    if (!resolveAll(library, functions, missing)) {
        loaded.error = std::string(name) + " cannot be used (" + file + "): " + missing;
        return loaded;
    }
    loaded.functions = functions;
    return loaded;
}

#define PLATFORM_SDL_RESOLVE(name) &&resolve(library, #name, functions.name, error)

}  // namespace

const Loaded<Sdl>& sdl() {
    static const Loaded<Sdl> loaded =
        load<Sdl>("SDL2", kSdlFile, [](void* library, Sdl& functions, std::string& error) {
            return true PLATFORM_SDL_FUNCTIONS(PLATFORM_SDL_RESOLVE);
        });
    return loaded;
}

const Loaded<Mixer>& mixer() {
    static const Loaded<Mixer> loaded =
        load<Mixer>("SDL2_mixer", kMixerFile, [](void* library, Mixer& functions, std::string& error) {
            return true PLATFORM_SDL_MIXER_FUNCTIONS(PLATFORM_SDL_RESOLVE);
        });
    return loaded;
}

#undef PLATFORM_SDL_RESOLVE

}  // namespace platform::sdl
