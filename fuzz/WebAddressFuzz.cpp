// Fuzzes addresses a server supplies (a page's links and pictures, the box's details address) through the URL
// resolver and the web view's load policy: whatever the address and the base it is resolved against, nothing
// outside the bundle's resource folder is ever allowed as a file (no "..", escape, symbolic link out of the folder,
// look-alike sibling folder or other host), only http and https go to the network, and nothing crashes.
//
// An input is a reference, then optionally a line break and a base of its own. "{res}" in either stands for the
// resource folder's path and "{out}" for a folder beside it, so seeds can name both.

#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "platform/web/URLResolver.h"
#include "platform/web/WebViewLoadPolicy.h"

namespace {

namespace fs = std::filesystem;
using platform::ui::URLResolver;
using platform::ui::WebLoad;
using platform::ui::WebViewLoadPolicy;

// A resource folder with pages, a symbolic link out of it, a folder beside it whose name it begins, and a file
// outside; made once per process.
struct Folders {
    std::string resources;
    std::string outside;
    std::string resolvedResources;  // by realpath(3), the oracle's own resolution
};

const Folders& folders() {
    static const Folders made = [] {
        char pattern[] = "/tmp/web-address-fuzz-XXXXXX";
        const char* root = ::mkdtemp(pattern);
        if (!root) std::abort();
        const fs::path base(root);
        static const std::string made = base.string();
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(made, ignored);
        });
        fs::create_directories(base / "bundle/res/details");
        fs::create_directories(base / "outside");
        fs::create_directories(base / "bundle/res-sibling");
        std::ofstream(base / "bundle/res/page.html") << "<p>page</p>";
        std::ofstream(base / "bundle/res/details/box.html") << "<p>box</p>";
        std::ofstream(base / "outside/secret.txt") << "secret";
        std::ofstream(base / "bundle/res-sibling/secret.txt") << "secret";
        std::ofstream(base / "bundle/secret.txt") << "secret";
        fs::create_directory_symlink(base / "outside", base / "bundle/res/escape");
        fs::create_symlink(base / "outside/secret.txt", base / "bundle/res/secret-link.txt");
        Folders f;
        f.resources = (base / "bundle/res").string();
        f.outside = (base / "outside").string();
        char real[PATH_MAX];
        if (!::realpath(f.resources.c_str(), real)) std::abort();
        f.resolvedResources = real;
        return f;
    }();
    return made;
}

std::string expand(std::string text) {
    const Folders& f = folders();
    for (const auto& [token, value] : {std::pair<std::string, std::string>{"{res}", f.resources}, {"{out}", f.outside}}) {
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
            text.replace(at, token.size(), value);
    }
    return text;
}

// The oracle: the path with every symbolic link of its existing part resolved by realpath(3), and the rest taken
// name by name ("." dropped, ".." going up); whether that is the resolved resource folder or lies inside it.
bool insideResources(const std::string& path) {
    if (path.empty() || path.front() != '/') return false;
    std::vector<std::string> names;
    for (std::size_t start = 1; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    // The longest prefix that exists, resolved; then the remaining names.
    std::string resolved = "/";
    std::size_t used = 0;
    for (std::size_t n = names.size(); n > 0; --n) {
        std::string prefix;
        for (std::size_t i = 0; i < n; ++i) prefix += "/" + names[i];
        char real[PATH_MAX];
        if (::realpath(prefix.c_str(), real)) {
            resolved = real;
            used = n;
            break;
        }
    }
    std::vector<std::string> parts;
    for (std::size_t start = 1; start < resolved.size();) {
        const std::size_t end = std::min(resolved.find('/', start), resolved.size());
        parts.push_back(resolved.substr(start, end - start));
        start = end + 1;
    }
    for (std::size_t i = used; i < names.size(); ++i) {
        if (names[i].empty() || names[i] == ".") continue;
        if (names[i] == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(names[i]);
    }
    std::string whole;
    for (const auto& part : parts) whole += "/" + part;
    const std::string& folder = folders().resolvedResources;
    // The folder itself is no file outside it.
    return whole == folder ||
           (whole.size() > folder.size() && whole.compare(0, folder.size(), folder) == 0 && whole[folder.size()] == '/');
}

std::string lowerScheme(std::string_view address) {
    // Leading white space and control characters are what a resolver may trim.
    std::size_t start = 0;
    while (start < address.size() && static_cast<unsigned char>(address[start]) <= 0x20) ++start;
    const std::size_t colon = address.find(':', start);
    if (colon == std::string_view::npos) return {};
    std::string scheme(address.substr(start, colon - start));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

void check(const std::string& address) {
    const WebLoad load = WebViewLoadPolicy::decide(address, folders().resources);
    if (load == WebLoad::BundleFile) {
        const auto path = URLResolver::filePath(address);
        if (!path || path->find('\0') != std::string::npos) std::abort();
        if (!insideResources(*path)) std::abort();  // a file outside the resource folder allowed
        if (lowerScheme(address) != "file") std::abort();
    }
    if (load == WebLoad::Network) {
        const std::string scheme = lowerScheme(address);
        if (scheme != "http" && scheme != "https") std::abort();
    }
    // Nothing at all is allowed as a file without a resource folder.
    if (WebViewLoadPolicy::decide(address, std::string()) == WebLoad::BundleFile) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    const std::string reference = expand(input.substr(0, split));
    std::vector<std::string> bases = {
        "",
        expand("file://{res}/details/box.html"),
        expand("file://{res}/"),
        "http://127.0.0.1:8080/details/box.html",
        "https://merchant.invalid/a/b/c?x=1#top",
    };
    if (split != std::string::npos) bases.push_back(expand(input.substr(split + 1)));

    check(reference);
    for (const auto& base : bases) {
        const std::string address = URLResolver::resolve(base, reference);
        check(address);
        URLResolver::withoutFragment(address);
        URLResolver::scheme(address);
    }
    return 0;
}
