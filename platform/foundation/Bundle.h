#pragma once
// The application bundle: its version strings and its resource files.
// The platform knows no application: the program hands the bundle what its build knows (versions and resource
// folder) once at start with setLaunchInfo, and every environment's bundle starts from it (the launch info is
// process-wide, outside the environment, because it is what the program was built with, set before any
// environment exists). Resources live in one folder: $MERCHANT_RESOURCES when set, else the launch info's.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

class Bundle {
public:
    // What the program's build knows of its bundle.
    struct LaunchInfo {
        std::string shortVersion;
        std::string buildVersion;
        std::string resourcePath;
    };
    // Called once at the start of the program, before anything reads the bundle.
    static void setLaunchInfo(LaunchInfo info);
    static LaunchInfo launchInfo();

    // One per environment: use main().
    Bundle();
    static Bundle& main();

    std::string shortVersionString() const;  // "CFBundleShortVersionString"
    std::string buildVersion() const;        // "CFBundleVersion"
    void setShortVersionString(std::string version);
    void setBuildVersion(std::string version);
    // The info-dictionary entries "CFBundleShortVersionString" and "CFBundleVersion".
    std::optional<Value> objectForInfoDictionaryKey(std::string_view key) const;

    std::string resourcePath() const;
    // An empty path goes back to the default folder.
    void setResourcePath(std::string path);

    // Path of the resource `name` with extension `ext` (ext may be empty when `name` carries its extension).
    // Looks in the resource folder, then in its subfolders. For an image name (no extension, or "png"/"jpg") the
    // scale-2 and other image files are found too, as pathForImageResource does.
    std::optional<std::string> pathForResource(std::string_view name, std::string_view ext = {}) const;
    // Path of an image by name, preferring the scale-2 file: for "name.ext" "name@2x.ext" then "name.ext";
    // then "name@2x.png", "name.png", "name@2x.jpg", "name.jpg" in this order.
    std::optional<std::string> pathForImageResource(std::string_view name) const;

private:
    std::optional<std::string> findFile(const std::string& fileName) const;

    mutable std::mutex mutex_;
    std::string shortVersion_;
    std::string buildVersion_;
    std::string resourcePath_;
};

}  // namespace platform
