/*
 * Opens libcurl at run time and copies each listed function into a table. It then runs curl's
 * global set-up and keeps the table, or the reason loading failed, in a static built on the first
 * call.
 */
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include "platform/foundation/Log.h"

namespace platform::net {

namespace {

// The library's file as its package installs it (libcurl's ABI has kept this name since 7.16).
constexpr const char* kCurlFile = "libcurl.so.4";

template <typename Function>
bool resolve(void* library, const char* name, Function& into, std::string& missing) {
    into = reinterpret_cast<Function>(::dlsym(library, name));
    if (into == nullptr) missing = name;
    return into != nullptr;
}

// Each listed function adds `&& resolve(...)` to a chain that starts from `true`. The chain stops
// at the first symbol not found, and that name is left in `missing` for the error.
#define PLATFORM_CURL_RESOLVE(name) &&resolve(library, #name, functions.name, missing)

CurlLibrary load() {
    CurlLibrary loaded;
    // RTLD_NOW resolves the whole library here, so a broken install fails at this call and not
    // partway through a later transfer.
    void* library = ::dlopen(kCurlFile, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = ::dlerror();
        loaded.error = std::string("libcurl cannot be loaded: ") + (reason ? reason : kCurlFile);
        return loaded;
    }
    CurlFunctions functions;
    std::string missing;
    if (!(true PLATFORM_CURL_FUNCTIONS(PLATFORM_CURL_RESOLVE))) {
        loaded.error = std::string("libcurl cannot be used (") + kCurlFile + "): it has no " + missing;
        return loaded;
    }
    // Sets up the TLS library too.
    if (const CURLcode code = functions.curl_global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        loaded.error = std::string("libcurl cannot be set up: ") + functions.curl_easy_strerror(code);
        return loaded;
    }
    loaded.functions = functions;
    return loaded;
}

#undef PLATFORM_CURL_RESOLVE

}  // namespace

const CurlLibrary& curl() {
    static const CurlLibrary loaded = [] {
        CurlLibrary library = load();
        // The static is built once, so the failure is logged once. Every later call returns the
        // same error without trying again.
        if (!library) Log::write("net: " + library.error + "; every request fails");
        return library;
    }();
    return loaded;
}

}  // namespace platform::net
