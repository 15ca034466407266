#pragma once
// One app per home: an exclusive lock on "<home>/.lock", held while the value lives (and given back by the system
// when the process ends, however it ends). A second app on the same home finds the lock taken and must leave the
// home alone. Taking it costs one open and one lock.

#include <string>

namespace platform {

class HomeLock {
public:
    enum class State {
        Held,    // this value holds the home
        InUse,   // another process (or another lock in this one) holds it
        Failed,  // the lock file could not be opened or locked; see reason()
    };

    // Takes the lock of `home`, making the home folder (0700) when it is missing.
    explicit HomeLock(const std::string& home);
    ~HomeLock();
    HomeLock(HomeLock&& other) noexcept;
    HomeLock& operator=(HomeLock&& other) noexcept;
    HomeLock(const HomeLock&) = delete;
    HomeLock& operator=(const HomeLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    // The lock file's path.
    const std::string& path() const { return path_; }
    // Why the lock could not be taken (Failed); empty otherwise.
    const std::string& reason() const { return reason_; }

    static constexpr const char* kFileName = ".lock";

private:
    void release();

    int fd_ = -1;
    State state_ = State::Failed;
    std::string path_;
    std::string reason_;
};

}  // namespace platform
