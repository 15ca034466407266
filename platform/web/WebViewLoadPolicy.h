#pragma once
// What a web view does with an address. Addresses come from servers and from the pages they send, so none of them
// may reach the device's own files: the network is http and https alone; "file:" names only what lies inside the
// application bundle's resource folder (its own pages and their pictures), judged on the path with "." and ".."
// and symbolic links resolved; "tel:", "mailto:" and "sms:" go to the application's URL opener. Every other
// address (another file, a file on another host, "javascript:", "data:", "about:", any unknown scheme) is refused.
// Schemes compare in any letter case.

#include <string>
#include <string_view>

namespace platform::ui {

enum class WebLoad {
    Network,     // fetched over http or https
    BundleFile,  // read from the bundle's resource folder
    Opener,      // handed to the application's URL opener
    Refused,     // not loaded at all
};

class WebViewLoadPolicy {
public:
    // The decision against the main bundle's resource folder.
    static WebLoad decide(std::string_view address);
    // The decision against `resourceFolder` (an empty folder allows no file).
    static WebLoad decide(std::string_view address, const std::string& resourceFolder);
};

}  // namespace platform::ui
