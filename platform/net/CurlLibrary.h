#pragma once
// libcurl, loaded when the first transfer worker starts instead of linked: nothing before the first request needs
// HTTP, and linking it would load some twenty libraries (TLS, LDAP, Kerberos, SASL, SSH, RTMP ...) and their
// relocations into every start. <curl/curl.h> gives the types and constants; the functions platform/net calls are
// listed once below and called through the loaded table by their own names (`curl()->curl_easy_init()`), with
// curl's own prototypes (the option setters stay variadic). Loading also runs curl's global set-up, once per
// process and never undone: an environment that ends, or the process's own at exit, must not tear it down under
// another worker. The library stays loaded until the process ends. Loading is safe from any thread and happens once.

#include <curl/curl.h>

#include <optional>
#include <string>

namespace platform::net {

#define PLATFORM_CURL_FUNCTIONS(F)                                                                                \
    F(curl_global_init) F(curl_easy_init) F(curl_easy_cleanup) F(curl_easy_reset) F(curl_easy_setopt)             \
    F(curl_easy_getinfo) F(curl_easy_strerror) F(curl_slist_append) F(curl_slist_free_all) F(curl_mime_init)      \
    F(curl_mime_addpart) F(curl_mime_name) F(curl_mime_data) F(curl_mime_filename) F(curl_mime_type)              \
    F(curl_mime_free) F(curl_multi_init) F(curl_multi_cleanup) F(curl_multi_add_handle)                           \
    F(curl_multi_remove_handle) F(curl_multi_setopt) F(curl_multi_perform) F(curl_multi_info_read)                \
    F(curl_multi_poll) F(curl_multi_wakeup)

#define PLATFORM_CURL_DECLARE(name) decltype(&::name) name = nullptr;
struct CurlFunctions {
    PLATFORM_CURL_FUNCTIONS(PLATFORM_CURL_DECLARE)
};
#undef PLATFORM_CURL_DECLARE

// libcurl's functions once loaded and set up, or why not ("libcurl cannot be loaded: <the loader's reason>").
struct CurlLibrary {
    std::optional<CurlFunctions> functions;
    std::string error;

    explicit operator bool() const { return functions.has_value(); }
    const CurlFunctions* operator->() const { return &*functions; }
};

// libcurl, loaded and set up on the first call; a failure is logged then.
const CurlLibrary& curl();

}  // namespace platform::net
