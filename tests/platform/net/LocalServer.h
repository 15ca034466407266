#pragma once
// A small HTTP server on 127.0.0.1 for client tests: answers every request with the current reply, records what
// it received and how many requests it had under way at most at once, and can hold answers back until released.

#include <httplib.h>

#include "tests/support/ListeningServer.h"

#include <algorithm>
#include <memory>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

struct Reply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body = "{}";
};

struct Received {
    std::string method;
    std::string path;
    std::string target;  // path with the raw query
    std::multimap<std::string, std::string> params;  // query and URL-encoded form, decoded
    std::multimap<std::string, std::string> headers;
    std::string body;
    std::vector<httplib::MultipartFormData> parts;
};

class LocalServer {
public:
    LocalServer() {
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            handle(request, response);
        };
        server_->Get(".*", handler);
        server_->Post(".*", handler);
        // One request per connection, so stopping never waits for an idle kept-alive connection.
        server_->set_keep_alive_max_count(1);
        // Threads for far more requests at once than a client may send to one host, so that every request the
        // client has under way is seen (and held) here.
        server_->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = testsupport::listenInBackground(server_, "the local test server");
    }
    ~LocalServer() {
        release();
        server_->stop();
        thread_.join();
    }

    int port() const { return port_; }
    std::string url(const std::string& pathAndQuery) const {
        return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
    }
    void setReply(Reply reply) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
    }
    // Answers wait until release() (or the server's end).
    void hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }
    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // The most requests under way here at one time (received and not yet answered).
    std::size_t mostAtOnce() const {
        std::lock_guard lock(mutex_);
        return mostAtOnce_;
    }
    // Waits until `count` requests have arrived, or answered when `answered` is set.
    bool waitFor(std::size_t count, bool answered = false) {
        std::unique_lock lock(mutex_);
        // A bound a machine whose every core is busy keeps; it returns as soon as the requests are there.
        return changed_.wait_for(lock, std::chrono::seconds(60), [&] {
            return (answered ? answered_ : received_.size()) >= count;
        });
    }

private:
    void handle(const httplib::Request& request, httplib::Response& response) {
        Reply reply;
        {
            std::unique_lock lock(mutex_);
            Received r;
            r.method = request.method;
            r.path = request.path;
            r.target = request.target;
            r.body = request.body;
            for (const auto& [k, v] : request.params) r.params.emplace(k, v);
            for (const auto& [k, v] : request.headers) r.headers.emplace(k, v);
            for (const auto& [k, v] : request.files) r.parts.push_back(v);
            received_.push_back(std::move(r));
            mostAtOnce_ = std::max(mostAtOnce_, received_.size() - answered_);
            changed_.notify_all();
            changed_.wait(lock, [this] { return !held_; });
            reply = reply_;
        }
        response.status = reply.status;
        response.set_content(reply.body, reply.contentType.c_str());
        {
            std::lock_guard lock(mutex_);
            ++answered_;
        }
        changed_.notify_all();
    }

    static constexpr std::size_t kThreads = 32;
    std::shared_ptr<httplib::Server> server_ = std::make_shared<httplib::Server>();
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Reply reply_;
    bool held_ = false;
    std::size_t answered_ = 0;
    std::size_t mostAtOnce_ = 0;
    std::vector<Received> received_;
};

}  // namespace nettest
