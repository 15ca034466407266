#pragma once
// A small HTTP server on 127.0.0.1 for the media tests: serves files by path (404 for others), counts the requests
// per path and can hold answers back until released.

#include <httplib.h>

#include "tests/support/ListeningServer.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <thread>

namespace mediatest {

class MediaServer {
public:
    MediaServer() {
        server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            handle(request, response);
        });
        server_->set_keep_alive_max_count(1);
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = testsupport::listenInBackground(server_, "the media test server");
    }
    ~MediaServer() {
        release();
        server_->stop();
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void put(const std::string& path, std::string contentType, std::string bytes) {
        std::lock_guard lock(mutex_);
        files_[path] = {std::move(contentType), std::move(bytes)};
    }
    std::size_t requests(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = counts_.find(path);
        return it == counts_.end() ? 0 : it->second;
    }
    void hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    // Answers send their first `bytes` of body, then wait for release() before the rest.
    void holdAfter(std::size_t bytes) {
        std::lock_guard lock(mutex_);
        holdAfter_ = bytes;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
            holdAfter_.reset();
        }
        changed_.notify_all();
    }
    // Answers held after their first bytes break off there: the connection closes short of the declared length.
    void breakOff() {
        {
            std::lock_guard lock(mutex_);
            broken_ = true;
            holdAfter_.reset();
        }
        changed_.notify_all();
    }
    bool waitForRequests(const std::string& path, std::size_t count) {
        std::unique_lock lock(mutex_);
        // A bound a machine whose every core is busy keeps; it returns as soon as the requests are there.
        return changed_.wait_for(lock, std::chrono::seconds(60), [&] { return counts_[path] >= count; });
    }

private:
    void handle(const httplib::Request& request, httplib::Response& response) {
        std::pair<std::string, std::string> file;
        bool found = false;
        {
            std::unique_lock lock(mutex_);
            ++counts_[request.path];
            changed_.notify_all();
            changed_.wait(lock, [this] { return !held_; });
            if (auto it = files_.find(request.path); it != files_.end()) {
                file = it->second;
                found = true;
            }
        }
        if (!found) {
            response.status = 404;
            return;
        }
        std::optional<std::size_t> heldAfter;
        {
            std::lock_guard lock(mutex_);
            heldAfter = holdAfter_;
        }
        if (!heldAfter) {
            response.set_content(file.second, file.first.c_str());
            return;
        }
        const auto body = std::make_shared<std::string>(std::move(file.second));
        response.set_content_provider(
            body->size(), file.first,
            [this, body, first = *heldAfter](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                if (offset >= first) {
                    std::unique_lock lock(mutex_);
                    changed_.wait(lock, [this] { return !holdAfter_; });
                    if (broken_) return false;
                }
                const std::size_t end = offset < first ? std::min(first, offset + length) : offset + length;
                sink.write(body->data() + offset, std::min(end, body->size()) - offset);
                return true;
            });
    }

    std::shared_ptr<httplib::Server> server_ = std::make_shared<httplib::Server>();
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::pair<std::string, std::string>> files_;
    std::map<std::string, std::size_t> counts_;
    bool held_ = false;
    std::optional<std::size_t> holdAfter_;
    bool broken_ = false;
};

}  // namespace mediatest
