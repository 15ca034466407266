#pragma once
// File helpers of CommUtls: existence checks, removal and directories, and names resolved in the caches folder.
// The "Document" helpers resolve into the caches folder as well, exactly like their "Caches" counterparts.

#include <optional>
#include <string>

class FileUtils {
public:
    static bool fileExists(const std::string& path);
    // Removes what is at the path; false when nothing is there or removal fails.
    static bool remove(const std::string& path);
    // Creates the directory and its missing parents; the outcome is not reported.
    static void makeDirs(const std::string& path);

    static bool fileExistInDocumentPath(const std::optional<std::string>& name);
    // The caches folder joined with `name`; none for none.
    static std::optional<std::string> documentPath(const std::optional<std::string>& name);
    static bool deleteDocumentFile(const std::optional<std::string>& name);

    static bool fileExistInCachesPath(const std::optional<std::string>& name);
    static std::optional<std::string> cachesFilePath(const std::optional<std::string>& name);
    static bool deleteCachesFile(const std::optional<std::string>& name);

    // Marks a file ("file://" URL or plain path) as excluded from backup; on failure writes a console line.
    static bool addSkipBackupAttributeToItemAtURL(const std::string& url);
};
