#include "platform/foundation/UserDefaults.h"

#include <filesystem>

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
    const auto text = FileManager::readFile(path_);
    if (!text) return;
    auto parsed = Value::parseJson(*text);
    if (parsed && parsed->isDictionary()) values_ = std::move(*parsed->dictionary());
}

std::string UserDefaults::standardFilePath() {
    return FileManager::homeDirectory() + "/Library/Preferences/defaults.json";
}

UserDefaults& UserDefaults::standard() {
    UserDefaults& instance = Environment::current().get<UserDefaults>();
    const std::string path = standardFilePath();
    std::lock_guard lock(instance.mutex_);
    if (instance.path_ != path) instance.load(path);
    return instance;
}

void UserDefaults::reloadStandard() {
    auto& s = standard();
    std::lock_guard lock(s.mutex_);
    s.load(s.path_);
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

}  // namespace platform
