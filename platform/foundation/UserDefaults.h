#pragma once
// Persistent key-value settings. Values are texts, numbers, bools, arrays and dictionaries of those (kept as one
// JSON file). Changes live in memory until synchronize() writes the file atomically; a missing or broken file
// loads as an empty store. Beside the standard store the app home may hold named ones (suites), each its own file,
// so that what must be forgotten without free space can go with its file. Safe to use from several threads.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

class UserDefaults {
public:
    // A store over an explicit file (unit tests); loads it at once.
    explicit UserDefaults(std::string filePath);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The store of the app home: <home>/Library/Preferences/defaults.json. When the app home changes
    // (FileManager::setAppHome) the same instance switches to the new home's file.
    static UserDefaults& standard();
    // The named store of the app home: <home>/Library/Preferences/<name>.json; follows the app home as standard()
    // does. `name` is a plain file name without its extension.
    static UserDefaults& suite(const std::string& name);
    static std::string suiteFilePath(const std::string& name);
    // Forgets the memory of the standard store and of every suite used so far, unsaved changes included, and reads
    // their files again (a restart).
    static void reloadStandard();
    static std::string standardFilePath();

    std::optional<Value> objectForKey(std::string_view key) const;
    // The stored value when it is a text.
    std::optional<std::string> stringForKey(std::string_view key) const;
    // Stores `value` under `key`; a null value removes the key. Values that are not property-list values
    // (data, dates, object references, at any depth) are refused and leave the key unchanged.
    void setObject(std::string key, Value value);
    void removeObjectForKey(std::string_view key);
    Value::Dictionary dictionaryRepresentation() const;

    // Writes unsaved changes to the file; true when the file holds the current values.
    bool synchronize();
    // Whether there are values the file does not hold (a synchronize failed, or has not run yet).
    bool hasUnsavedChanges() const;
    // Takes the file off the disk without needing free space (FileManager::eraseFile). The values in memory stay,
    // as unsaved changes when there are any. True when the file holds nothing any more.
    bool removeFile();
    // Whether the file itself holds a value for `key` (what a restart would find), whatever the memory holds.
    bool fileHoldsKey(std::string_view key) const;
    const std::string& filePath() const { return path_; }

    // The standard store of a fresh environment (see standard()); not bound to a file until first used.
    UserDefaults() = default;

private:
    void load(std::string path);  // caller holds mutex_
    void loadIfMoved(const std::string& path);
    void reload();

    mutable std::mutex mutex_;
    std::string path_;
    Value::Dictionary values_;
    bool dirty_ = false;
};

}  // namespace platform
