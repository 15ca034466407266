#pragma once
// Persistent key-value settings. Values are texts, numbers, bools, arrays and dictionaries of those (kept as one
// JSON file). Changes live in memory until synchronize() writes the file atomically; a missing or broken file
// loads as an empty store. Safe to use from several threads.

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
    // Forgets the standard store's memory, unsaved changes included, and reads its file again (a restart).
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
    const std::string& filePath() const { return path_; }

    // The standard store of a fresh environment (see standard()); not bound to a file until first used.
    UserDefaults() = default;

private:
    void load(std::string path);  // caller holds mutex_

    mutable std::mutex mutex_;
    std::string path_;
    Value::Dictionary values_;
    bool dirty_ = false;
};

}  // namespace platform
