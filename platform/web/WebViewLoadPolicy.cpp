/*
 * Decides what a web view does with an address by its scheme alone, except for "file:" addresses,
 * whose path is resolved and must lie inside the equally resolved resource folder.
 */
#include "platform/web/WebViewLoadPolicy.h"

#include "platform/foundation/Bundle.h"
#include "platform/web/URLResolver.h"

#include <filesystem>
#include <system_error>

namespace platform::ui {

namespace {

// The path with symbolic links of its existing part resolved and "." and ".." removed; empty when it cannot be
// made absolute.
std::filesystem::path resolved(const std::string& path) {
    std::error_code error;
    // weakly_canonical resolves symbolic links only for the part of the path that exists and keeps
    // the rest as written. Any error or relative result becomes an empty path, which liesInside
    // rejects.
    auto result = std::filesystem::weakly_canonical(std::filesystem::path(path), error);
    if (error || !result.is_absolute()) return {};
    return result.lexically_normal();
}

bool liesInside(const std::filesystem::path& path, std::filesystem::path folder) {
    if (path.empty() || folder.empty()) return false;
    // A folder written with a trailing separator has an empty filename. It is cut back to the
    // folder itself so that it compares like the same folder written without one.
    if (!folder.has_filename()) folder = folder.parent_path();
    const auto inner = path.lexically_relative(folder);
    // An empty relative path means the two paths share no root. A leading ".." means the path
    // climbs out of the folder; for example, /res/../etc normalises to /etc, which relative to
    // /res is ../etc. The folder itself yields "." and so counts as inside.
    return !inner.empty() && *inner.begin() != "..";
}

}  // namespace

WebLoad WebViewLoadPolicy::decide(std::string_view address) {
    return decide(address, Bundle::main().resourcePath());
}

WebLoad WebViewLoadPolicy::decide(std::string_view address, const std::string& resourceFolder) {
    const std::string scheme = URLResolver::scheme(address);
    if (scheme == "http" || scheme == "https") return WebLoad::Network;
    if (scheme == "tel" || scheme == "mailto" || scheme == "sms") return WebLoad::Opener;
    if (scheme != "file" || resourceFolder.empty()) return WebLoad::Refused;
    // No path for a file on another host.
    const auto path = URLResolver::filePath(address);
    // A path holding a NUL byte is refused before any filesystem call sees it.
    if (!path || path->find('\0') != std::string::npos) return WebLoad::Refused;
    // Both sides are resolved, so a link inside the folder is judged by where it leads.
    return liesInside(resolved(*path), resolved(resourceFolder)) ? WebLoad::BundleFile : WebLoad::Refused;
}

}  // namespace platform::ui
