#pragma once
// Paths and files of the application's container. The app home (default: $MERCHANT_HOME, else
// "$HOME/.merchant-app") holds Documents, Library/Preferences, Library/Caches and tmp like a phone app's sandbox;
// the standard folders are created on first use. Everything this code creates is the owner's alone: folders 0700,
// files 0600 (the app home holds the login data). Nothing here throws.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

namespace platform {

class FileManager {
public:
    // An empty path goes back to the default home.
    static void setAppHome(std::string path);
    static std::string homeDirectory();
    // Takes the group's and others' rights away from the app home and everything in it (folders to at most 0700,
    // files to at most 0600), for a home that an earlier version left readable. A home reached through symbolic
    // links is its real folder; links inside the home are not followed.
    static void secureAppHome();
    static std::string documentsDirectory();  // home/Documents
    static std::string libraryDirectory();    // home/Library
    static std::string cachesDirectory();     // home/Library/Caches
    static std::string temporaryDirectory();  // home/tmp

    // `base` joined with `component` by exactly one "/".
    static std::string appendingPathComponent(std::string_view base, std::string_view component);
    static std::string lastPathComponent(std::string_view path);

    static bool fileExists(const std::string& path);
    static bool isDirectory(const std::string& path);
    // Removes a file or a whole directory tree; false (with `error` set) when nothing was there or removal failed.
    static bool removeItem(const std::string& path, Error* error = nullptr);
    // Takes a file's contents off the disk without needing free space: the file is unlinked or, where that is
    // refused, cut to nothing, and what a dead atomic writer of it left beside it goes too; the removal is made
    // durable. True when no contents of it are left (nothing was there counts); false, with `error` set, when
    // they could not be taken away.
    static bool eraseFile(const std::string& path, Error* error = nullptr);
    // Creates the directory; with intermediates, missing parents too, and an existing directory is success.
    static bool createDirectory(const std::string& path, bool withIntermediates, Error* error = nullptr);

    // Whole-file access. An atomic write goes to a temporary file in the same folder, is flushed to disk and then
    // renamed over the target, so readers (and a crash) see the old or the new contents, never a mix. The writer
    // holds a lock on its temporary file until the rename, so a file whose lock is free is one whose writer is
    // gone (see removeAbandonedTemporaryFiles).
    static std::optional<std::string> readFile(const std::string& path);
    static std::optional<Value::Data> readData(const std::string& path);
    static bool writeFile(const std::string& path, std::string_view contents, bool atomically = true);
    static bool writeData(const std::string& path, const Value::Data& data, bool atomically = true);
    // Removes what atomic writes of `path` left behind when their writer died before the rename (their temporary
    // files beside it); returns how many were removed. A temporary file that a writer (this process or another)
    // is still writing stays.
    static std::size_t removeStaleTemporaryFiles(const std::string& path);
    // The same for every temporary file of an atomic write anywhere under `directory` (the app home at start).
    // Symbolic links are not followed.
    static std::size_t removeAbandonedTemporaryFiles(const std::string& directory);
    // Whether `name` (a file name, not a path) is that of an atomic write's temporary file.
    static bool isTemporaryFileName(std::string_view name);
    static std::optional<std::uint64_t> fileSize(const std::string& path);
    // Names (not paths) of the entries of a directory, sorted; empty when it is not a readable directory.
    static std::vector<std::string> contentsOfDirectory(const std::string& path);

    // The backup-exclusion mark of an existing item (there is no backup here; the mark is only remembered).
    static bool setExcludedFromBackup(const std::string& path, bool excluded, Error* error = nullptr);
    static bool isExcludedFromBackup(const std::string& path);

    // For tests of what the app does when its file system fails it, in this environment: Full makes every write of
    // contents and every new folder fail with ENOSPC while unlinking and truncating go on working, as on a full
    // disk; ReadOnly makes every change fail with EROFS.
    enum class SimulatedFault { None, Full, ReadOnly };
    static void simulateFault(SimulatedFault fault);
};

}  // namespace platform
