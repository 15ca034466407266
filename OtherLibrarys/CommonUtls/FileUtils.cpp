#include "OtherLibrarys/CommonUtls/FileUtils.h"

#include <string_view>

#include "platform/foundation/Error.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/net/URLEncoding.h"

using platform::FileManager;

namespace {

// The file-system path of a "file://" URL (percent escapes decoded); any other text is taken as a path.
std::string pathOfFileURL(std::string_view url) {
    constexpr std::string_view scheme = "file://";
    if (url.substr(0, scheme.size()) != scheme) return std::string(url);
    url.remove_prefix(scheme.size());
    if (url.substr(0, 9) == "localhost") url.remove_prefix(9);
    return platform::net::URLEncoding::percentDecode(url);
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
    return name && FileManager::fileExists(*documentPath(name));
}

bool FileUtils::deleteDocumentFile(const std::optional<std::string>& name) {
    return name && remove(*documentPath(name));
}

std::optional<std::string> FileUtils::cachesFilePath(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    return FileManager::appendingPathComponent(FileManager::cachesDirectory(), *name);
}

bool FileUtils::fileExistInCachesPath(const std::optional<std::string>& name) {
    return name && FileManager::fileExists(*cachesFilePath(name));
}

bool FileUtils::deleteCachesFile(const std::optional<std::string>& name) {
    return name && remove(*cachesFilePath(name));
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
