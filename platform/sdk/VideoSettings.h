#pragma once
// Stand-in of the video SDK's settings: a class-level download directory and a shared settings object
// initialised with four credentials and reloaded on activation. Calls are recorded.

#include <string>

namespace platform::sdk {

class VideoSettings {
public:
    static void setDownloadDirectory(const std::string& path);
    static std::string downloadDirectory();

    static VideoSettings& shared();
    void initWith(const std::string& privateKey, const std::string& readToken, const std::string& writeToken,
                  const std::string& userId);
    void reload();
};

}  // namespace platform::sdk
