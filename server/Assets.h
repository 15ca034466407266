#pragma once

#include <map>
#include <string>

namespace server {

// The files the stand-in server hosts beside the business API: pictures under "images/",
// the background music under "music/" and the details pages under "details/". All of them
// are made in code when the server is built.
class Assets {
public:
    struct File {
        std::string contentType;
        std::string bytes;
    };

    Assets();

    // One set made on first use and shared by every server; it never changes afterwards.
    static const Assets& shared();

    // The file at a path without the leading "/", such as "images/ad/wide.jpg"; none when absent.
    const File* find(const std::string& path) const;

private:
    std::map<std::string, File> files_;
};

}  // namespace server
