#include "platform/foundation/UserDefaults.h"

#include <filesystem>
#include <map>
#include <memory>

#include "platform/foundation/Environment.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"

namespace platform {
namespace {
bool isPropertyListValue(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Bool:
        case Value::Kind::Integer:
        case Value::Kind::Real:
        case Value::Kind::Text: return true;
        case Value::Kind::Array:
            for (const auto& e : *v.array())
                if (!isPropertyListValue(e)) return false;
            return true;
        case Value::Kind::Dictionary:
            for (const auto& [k, e] : *v.dictionary())
                if (!isPropertyListValue(e)) return false;
            return true;
        default: return false;
    }
}

// The dictionary a store's file holds; none when it is missing or not a dictionary.
std::optional<Value::Dictionary> readStore(const std::string& path) {
    const auto text = FileManager::readFile(path);
    if (!text) return std::nullopt;
    auto parsed = Value::parseJson(*text);
    if (!parsed || !parsed->isDictionary()) return std::nullopt;
    return std::move(*parsed->dictionary());
}

// The suites of an environment, by name, made on first use.
struct UserDefaultsSuites {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<UserDefaults>, std::less<>> byName;
};

std::string preferencesFile(const std::string& name) {
    return FileManager::homeDirectory() + "/Library/Preferences/" + name + ".json";
}

}  // namespace

UserDefaults::UserDefaults(std::string filePath) {
    std::lock_guard lock(mutex_);
    load(std::move(filePath));
}

void UserDefaults::load(std::string path) {
    path_ = std::move(path);
    values_.clear();
    dirty_ = false;
    // A process killed during synchronize() leaves its temporary file (which may hold login data) beside the
    // store; the file itself is whole either way, so what is left over is only removed.
    FileManager::removeStaleTemporaryFiles(path_);
    if (auto stored = readStore(path_)) values_ = std::move(*stored);
}

void UserDefaults::loadIfMoved(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (path_ != path) load(path);
}

void UserDefaults::reload() {
    std::lock_guard lock(mutex_);
    load(path_);
}

std::string UserDefaults::standardFilePath() { return preferencesFile("defaults"); }
std::string UserDefaults::suiteFilePath(const std::string& name) { return preferencesFile(name); }

UserDefaults& UserDefaults::standard() {
    UserDefaults& instance = Environment::current().get<UserDefaults>();
    instance.loadIfMoved(standardFilePath());
    return instance;
}

UserDefaults& UserDefaults::suite(const std::string& name) {
    auto& suites = Environment::current().get<UserDefaultsSuites>();
    UserDefaults* instance = nullptr;
    {
        std::lock_guard lock(suites.mutex);
        auto& slot = suites.byName[name];
        if (!slot) slot = std::make_unique<UserDefaults>();
        instance = slot.get();
    }
    instance->loadIfMoved(suiteFilePath(name));
    return *instance;
}

void UserDefaults::reloadStandard() {
    standard().reload();
    auto& suites = Environment::current().get<UserDefaultsSuites>();
    std::lock_guard lock(suites.mutex);
    for (auto& [name, store] : suites.byName) store->reload();
}

std::optional<Value> UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end() || !it->second.isText()) return std::nullopt;
    return *it->second.text();
}

void UserDefaults::setObject(std::string key, Value value) {
    if (value.isNull()) {
        removeObjectForKey(key);
        return;
    }
    if (!isPropertyListValue(value)) {
        Log::write("UserDefaults: refused a value that is not a property-list value for key " + key);
        return;
    }
    std::lock_guard lock(mutex_);
    values_[std::move(key)] = std::move(value);
    dirty_ = true;
}

void UserDefaults::removeObjectForKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

Value::Dictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    return values_;
}

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    if (!dirty_) return true;
    const std::filesystem::path target(path_);
    if (target.has_parent_path()) FileManager::createDirectory(target.parent_path().string(), true);
    if (!FileManager::writeFile(path_, Value(values_).toJsonText(), true)) return false;
    dirty_ = false;
    return true;
}

bool UserDefaults::hasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

bool UserDefaults::removeFile() {
    std::lock_guard lock(mutex_);
    if (!FileManager::eraseFile(path_)) return false;
    // An empty store and a missing file read the same.
    dirty_ = !values_.empty();
    return true;
}

bool UserDefaults::fileHoldsKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto stored = readStore(path_);
    return stored && stored->find(key) != stored->end();
}

}  // namespace platform
