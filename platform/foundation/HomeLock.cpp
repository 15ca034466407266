#include "platform/foundation/HomeLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/foundation/FileManager.h"

namespace platform {

HomeLock::HomeLock(const std::string& home) : path_(FileManager::appendingPathComponent(home, kFileName)) {
    Error error;
    if (!FileManager::createDirectory(home, true, &error)) {
        reason_ = "cannot make the folder: " + error.localizedDescription;
        return;
    }
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        reason_ = std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    const int failure = errno;
    ::close(fd_);
    fd_ = -1;
    if (failure == EWOULDBLOCK) {
        state_ = State::InUse;
    } else {
        reason_ = std::strerror(failure);
    }
}

HomeLock::~HomeLock() { release(); }

HomeLock::HomeLock(HomeLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::Failed)),
      path_(std::move(other.path_)),
      reason_(std::move(other.reason_)) {}

HomeLock& HomeLock::operator=(HomeLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::Failed);
        path_ = std::move(other.path_);
        reason_ = std::move(other.reason_);
    }
    return *this;
}

void HomeLock::release() {
    // Closing the descriptor gives the lock back; the file stays for the next app.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace platform
