#include "platform/foundation/FileManager.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/foundation/Environment.h"

namespace platform {
namespace fs = std::filesystem;

namespace {
constexpr const char* kErrorDomain = "FileManagerErrorDomain";

struct FileManagerState {
    std::mutex mutex;
    std::string home;  // empty = default
    std::set<std::string> excludedFromBackup;
    std::atomic<FileManager::SimulatedFault> fault{FileManager::SimulatedFault::None};
};
FileManagerState& state() { return Environment::current().get<FileManagerState>(); }

// The errno that a simulated fault gives an operation, 0 for none; `needsSpace`: what a full disk refuses. Writers
// on worker threads may get here while the environment ends, when the state may be gone already.
int simulatedError(bool needsSpace) {
    const auto* s = Environment::current().getUnlessEnding<FileManagerState>();
    switch (s ? s->fault.load(std::memory_order_relaxed) : FileManager::SimulatedFault::None) {
        case FileManager::SimulatedFault::Full: return needsSpace ? ENOSPC : 0;
        case FileManager::SimulatedFault::ReadOnly: return EROFS;
        case FileManager::SimulatedFault::None: break;
    }
    return 0;
}

// Sets errno and answers true when a simulated fault refuses the operation.
bool refusedBySimulation(bool needsSpace) {
    const int error = simulatedError(needsSpace);
    if (error != 0) errno = error;
    return error != 0;
}

std::string defaultHome() {
    if (const char* env = std::getenv("MERCHANT_HOME"); env && *env) return env;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.merchant-app";
    std::error_code ec;
    return (fs::temp_directory_path(ec) / ".merchant-app").string();
}

void setError(Error* error, int code, std::string description) {
    if (error) *error = Error(kErrorDomain, code, std::move(description));
}

// The app's data are the merchant's alone: folders this code makes are the owner's only (0700), and so are files
// (0600, see kFileMode).
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// Makes one folder with kFolderMode; 0 or the errno (EEXIST for one that is there).
int makeFolder(const char* path) {
    if (const int simulated = simulatedError(true)) {
        struct stat info{};
        return ::stat(path, &info) == 0 ? EEXIST : simulated;
    }
    return ::mkdir(path, kFolderMode) == 0 ? 0 : errno;
}

// Creates the folder and its missing parents, each one that is made with kFolderMode; parents that exist keep
// their modes. Errors land in `ec`.
void makeDirectories(const fs::path& path, std::error_code& ec) {
    ec.clear();
    if (path.empty()) return;
    if (fs::is_directory(path, ec)) return;
    ec.clear();
    fs::path partial;
    for (const auto& part : path.lexically_normal()) {
        partial /= part;
        if (part.empty() || part == "/" || part == "." || part == "..") continue;
        const int error = makeFolder(partial.c_str());
        if (error == 0 || error == EEXIST) continue;
        ec = std::error_code(error, std::generic_category());
        return;
    }
    if (!fs::is_directory(path, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
}

std::string ensured(std::string path) {
    std::error_code ec;
    makeDirectories(path, ec);
    return path;
}

// Takes the group's and others' rights away from `path` without following a symbolic link.
void ownerOnly(const fs::path& path, mode_t keep) {
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return;
    const mode_t mode = info.st_mode & 07777;
    if ((mode & ~keep) != 0) ::chmod(path.c_str(), mode & keep);
}

// Writes all of `contents` to `fd`; false on any failure.
bool writeAll(int fd, std::string_view contents) {
    if (!contents.empty() && refusedBySimulation(true)) return false;
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The temporary files of atomic writes of `target` are named ".<name>.tmp.<pid>.<n>" beside it.
constexpr std::string_view kTemporaryMark = ".tmp.";
std::string temporaryPrefix(const fs::path& target) {
    return "." + target.filename().string() + std::string(kTemporaryMark);
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Creates `temp` for writing and takes its writer's lock; -1 when it cannot, or when a cleaner removed the name
// between the two steps (the caller then tries another name).
int openLockedTemporary(const fs::path& temp) {
    if (refusedBySimulation(false)) return -1;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd < 0) return -1;
    struct stat opened{};
    struct stat named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(temp.c_str(), &named) == 0 &&
        sameFile(opened, named))
        return fd;
    ::close(fd);
    return -1;
}

// Makes a change of the names in `target`'s folder (a rename, an unlink) durable.
void syncFolderOf(const fs::path& target) {
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

bool writeAtomically(const fs::path& target, std::string_view contents) {
    static std::atomic<unsigned> counter{0};
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 4 && fd < 0; ++attempt) {
        temp = target.parent_path() /
               (temporaryPrefix(target) + std::to_string(::getpid()) + "." + std::to_string(counter++));
        fd = openLockedTemporary(temp);
    }
    if (fd < 0) return false;
    const bool ok = writeAll(fd, contents) && ::fsync(fd) == 0 && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    // The lock goes with the descriptor, after the rename: until then the temporary file is known to be in use.
    if (::close(fd) != 0 || !ok) return false;
    syncFolderOf(target);  // the rename itself
    return true;
}

// Removes the temporary file at `path` when no writer holds its lock; true when it did.
bool removeIfAbandoned(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat opened{};
    struct stat named{};
    const bool abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
                           S_ISREG(opened.st_mode) && ::lstat(path.c_str(), &named) == 0 && sameFile(opened, named);
    // Unlinked while the lock is held, so no writer can have taken the name over in between.
    const bool removed = abandoned && !refusedBySimulation(false) && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}
}  // namespace

void FileManager::setAppHome(std::string path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    s.home = std::move(path);
}

std::string FileManager::homeDirectory() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.home.empty() ? defaultHome() : s.home;
}

void FileManager::secureAppHome() {
    std::error_code ec;
    // A home reached through links (moved elsewhere and linked back) is closed where it really is.
    const fs::path home = fs::canonical(homeDirectory(), ec);
    if (ec || !fs::is_directory(fs::symlink_status(home, ec))) return;
    ownerOnly(home, kFolderMode);
    for (fs::recursive_directory_iterator it(home, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const auto type = it->symlink_status(ec).type();
        if (ec) break;
        if (type == fs::file_type::directory)
            ownerOnly(it->path(), kFolderMode);
        else if (type == fs::file_type::regular)
            ownerOnly(it->path(), kFileMode);
    }
}

std::string FileManager::documentsDirectory() { return ensured(homeDirectory() + "/Documents"); }
std::string FileManager::libraryDirectory() { return ensured(homeDirectory() + "/Library"); }
std::string FileManager::cachesDirectory() { return ensured(homeDirectory() + "/Library/Caches"); }
std::string FileManager::temporaryDirectory() { return ensured(homeDirectory() + "/tmp"); }

std::string FileManager::appendingPathComponent(std::string_view base, std::string_view component) {
    while (!component.empty() && component.front() == '/') component.remove_prefix(1);
    std::string out(base);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    if (component.empty()) return out;
    if (!out.empty() && out.back() != '/') out += '/';
    out += component;
    return out;
}

std::string FileManager::lastPathComponent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos || path.size() == 1) return std::string(path);
    return std::string(path.substr(slash + 1));
}

bool FileManager::fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool FileManager::isDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool FileManager::removeItem(const std::string& path, Error* error) {
    std::error_code ec;
    if (path.empty() || !fs::exists(fs::symlink_status(path, ec))) {
        setError(error, 4, "The file doesn't exist.");
        return false;
    }
    if (refusedBySimulation(false)) {
        setError(error, errno, std::strerror(errno));
        return false;
    }
    fs::remove_all(path, ec);
    if (ec) {
        setError(error, ec.value(), ec.message());
        return false;
    }
    std::lock_guard lock(state().mutex);
    state().excludedFromBackup.erase(path);
    return true;
}

bool FileManager::eraseFile(const std::string& path, Error* error) {
    if (path.empty()) {
        setError(error, EINVAL, "No path given.");
        return false;
    }
    removeStaleTemporaryFiles(path);
    if (!refusedBySimulation(false) && ::unlink(path.c_str()) == 0) {
        syncFolderOf(fs::path(path));
        return true;
    }
    const int refusal = errno;
    struct stat info{};
    if (refusal == ENOENT || (::lstat(path.c_str(), &info) != 0 && errno == ENOENT)) return true;
    // A folder that refuses the unlink may still let the file be cut to nothing, which needs no room either.
    if (refusal != EISDIR && !refusedBySimulation(false)) {
        if (const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC); fd >= 0) {
            const bool durable = ::fsync(fd) == 0;
            if (::close(fd) == 0 && durable) return true;
        }
    }
    setError(error, refusal, std::strerror(refusal));
    return false;
}

bool FileManager::createDirectory(const std::string& path, bool withIntermediates, Error* error) {
    if (path.empty()) {
        setError(error, EINVAL, "No path given.");
        return false;
    }
    std::error_code ec;
    if (withIntermediates) {
        makeDirectories(path, ec);
        if (!ec && fs::is_directory(path, ec)) return true;
    } else if (const int failure = makeFolder(path.c_str()); failure == 0) {
        return true;
    } else {
        ec = std::error_code(failure, std::generic_category());
    }
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    setError(error, ec.value(), ec.message());
    return false;
}

std::optional<std::string> FileManager::readFile(const std::string& path) {
    if (path.empty() || isDirectory(path)) return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string out;
    char buf[65536];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return out;
}

std::optional<Value::Data> FileManager::readData(const std::string& path) {
    auto text = readFile(path);
    if (!text) return std::nullopt;
    return Value::Data(text->begin(), text->end());
}

bool FileManager::writeFile(const std::string& path, std::string_view contents, bool atomically) {
    if (path.empty() || isDirectory(path)) return false;
    if (atomically) return writeAtomically(fs::path(path), contents);
    if (refusedBySimulation(false)) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (fd < 0) return false;
    const bool ok = writeAll(fd, contents);
    return ::close(fd) == 0 && ok;
}

bool FileManager::writeData(const std::string& path, const Value::Data& data, bool atomically) {
    return writeFile(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), atomically);
}

std::size_t FileManager::removeStaleTemporaryFiles(const std::string& path) {
    if (path.empty()) return 0;
    const fs::path target(path);
    const std::string prefix = temporaryPrefix(target);
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (removeIfAbandoned(it->path())) ++removed;
    }
    return removed;
}

bool FileManager::isTemporaryFileName(std::string_view name) {
    // ".<name>.tmp.<pid>.<n>": a leading dot, a name, the mark, then two numbers.
    if (name.size() < 2 || name.front() != '.') return false;
    const auto mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark < 2) return false;
    const std::string_view numbers = name.substr(mark + kTemporaryMark.size());
    const auto dot = numbers.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == numbers.size()) return false;
    const auto digits = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return digits(numbers.substr(0, dot)) && digits(numbers.substr(dot + 1));
}

std::size_t FileManager::removeAbandonedTemporaryFiles(const std::string& directory) {
    if (directory.empty()) return 0;
    std::size_t removed = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(directory, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!isTemporaryFileName(it->path().filename().string())) continue;
        std::error_code typeError;
        if (it->symlink_status(typeError).type() != fs::file_type::regular) continue;
        if (removeIfAbandoned(it->path())) ++removed;
    }
    return removed;
}

std::optional<std::uint64_t> FileManager::fileSize(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return std::nullopt;
    const auto size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return static_cast<std::uint64_t>(size);
}

std::vector<std::string> FileManager::contentsOfDirectory(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    if (path.empty()) return names;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool FileManager::setExcludedFromBackup(const std::string& path, bool excluded, Error* error) {
    if (!fileExists(path)) {
        setError(error, 4, "The file \"" + lastPathComponent(path) + "\" couldn't be found.");
        return false;
    }
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (excluded)
        s.excludedFromBackup.insert(path);
    else
        s.excludedFromBackup.erase(path);
    return true;
}

void FileManager::simulateFault(SimulatedFault fault) { state().fault.store(fault, std::memory_order_relaxed); }

bool FileManager::isExcludedFromBackup(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.excludedFromBackup.count(path) != 0;
}

}  // namespace platform
