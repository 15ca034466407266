#include "OtherLibrarys/CommonUtls/FileUtils.h"

#include <string_view>

#include "platform/foundation/Error.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"

using platform::FileManager;

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The file-system path of a "file://" URL (percent escapes decoded); any other text is taken as a path.
std::string pathOfFileURL(std::string_view url) {
    constexpr std::string_view scheme = "file://";
    if (url.substr(0, scheme.size()) != scheme) return std::string(url);
    url.remove_prefix(scheme.size());
    if (url.substr(0, 9) == "localhost") url.remove_prefix(9);
    std::string path;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size()) {
            const int hi = hexValue(url[i + 1]);
            const int lo = hexValue(url[i + 2]);
            if (hi >= 0 && lo >= 0) {
                path += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        path += url[i];
    }
    return path;
}

}  // namespace

bool FileUtils::fileExists(const std::string& path) { return FileManager::fileExists(path); }

bool FileUtils::remove(const std::string& path) {
    if (!FileManager::fileExists(path)) return false;
    return FileManager::removeItem(path);
}

void FileUtils::makeDirs(const std::string& path) { FileManager::createDirectory(path, true); }

std::optional<std::string> FileUtils::documentPath(const std::optional<std::string>& name) {
    return cachesFilePath(name);
}

bool FileUtils::fileExistInDocumentPath(const std::optional<std::string>& name) {
    if (!name) return false;
    return FileManager::fileExists(*documentPath(name));
}

bool FileUtils::deleteDocumentFile(const std::optional<std::string>& name) {
    if (!name) return false;
    const std::string path = *documentPath(name);
    if (!FileManager::fileExists(path)) return false;
    return FileManager::removeItem(path);
}

std::optional<std::string> FileUtils::cachesFilePath(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    return FileManager::appendingPathComponent(FileManager::cachesDirectory(), *name);
}

bool FileUtils::fileExistInCachesPath(const std::optional<std::string>& name) {
    if (!name) return false;
    return FileManager::fileExists(*cachesFilePath(name));
}

bool FileUtils::deleteCachesFile(const std::optional<std::string>& name) {
    if (!name) return false;
    const std::string path = *cachesFilePath(name);
    if (!FileManager::fileExists(path)) return false;
    return FileManager::removeItem(path);
}

bool FileUtils::addSkipBackupAttributeToItemAtURL(const std::string& url) {
    const std::string path = pathOfFileURL(url);
    platform::Error error;
    const bool marked = FileManager::setExcludedFromBackup(path, true, &error);
    if (!marked)
        platform::Log::write("Error excluding " + FileManager::lastPathComponent(path) + " from backup " +
                             error.localizedDescription);
    return marked;
}
