#pragma once

#include "server/Failure.h"
#include "server/RecordedRequest.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class Assets;
class BusinessApi;

// The local stand-in of the business API server, the image host, the music file and the
// details pages. It listens on 127.0.0.1 only, on a thread of its own, serves its seed data,
// keeps state (sign-in tokens, sign-ups removed by verification, changed passwords), records
// every request and shows the failures that tests switch on per route. Every public method
// may be called from any thread.
class StandInServer {
public:
    // The default seed: server/seed.json of the source tree.
    StandInServer();
    explicit StandInServer(const std::filesystem::path& seedFile);
    explicit StandInServer(const std::string& seedFile);
    explicit StandInServer(const char* seedFile);
    explicit StandInServer(const nlohmann::json& seed);
    ~StandInServer();

    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    static std::filesystem::path defaultSeedPath();

    // Why the seed file could not be used (the server then runs without data); empty when it was.
    const std::string& seedError() const { return seedError_; }

    // Starts listening on 127.0.0.1:port (0 picks a free port). False when it is already
    // running or the port cannot be bound.
    bool start(int port = 0);
    // Stops listening and ends requests still waiting on a delay. Safe to call twice.
    void stop();
    bool isRunning() const;

    int port() const;
    std::string baseUrl() const;       // "http://127.0.0.1:PORT/"
    std::string imageBaseUrl() const;  // "http://127.0.0.1:PORT/images/"

    // Failure switches per route ("user/login", "manager/index.php?mod=notice&act=detail",
    // "images/ad/wide.jpg"); a route keeps its failure until it is cleared.
    void setFailure(const std::string& route, Failure failure);
    void clearFailure(const std::string& route);
    void clearFailures();

    // What the version check answers from now on.
    void setVersionAnswer(const std::string& update, const std::string& updateLog, const std::string& path);

    // Signs an account in as "user/login" would and returns its new token; none for an unknown phone number.
    // For tests that start signed in without driving the login screen.
    std::optional<std::string> signIn(const std::string& mobile);

    // The SMS code last sent to a phone number and not yet used; none when there is none. The merchant would
    // read it on the phone; tests read it here.
    std::optional<std::string> smsCode(const std::string& mobile) const;

    std::vector<RecordedRequest> requests() const;
    void clearRequests();

    // Told of each answer once it is made (after any delay): the request and the answer's status. Called on the
    // serving threads, several at a time. merchant-server's --log-requests prints them.
    using AnswerObserver = std::function<void(const RecordedRequest& request, int status)>;
    void setAnswerObserver(AnswerObserver observer);
    // Waits until at least `count` requests are recorded; false when the time-out ends first.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    struct Reply {
        int status = 200;
        std::string contentType;
        std::string body;
    };

    void handle(const httplib::Request& request, httplib::Response& response);
    Reply produce(const RecordedRequest& request, const Failure* failure);
    Reply normalReply(const RecordedRequest& request);
    // The normal reply's status and content type with a body of `size` bytes: a JSON envelope whose message
    // pads it out when the normal body is JSON, else filler bytes.
    static Reply oversizeReply(Reply normal, std::size_t size);

    std::string seedError_;
    const Assets& assets_;
    std::unique_ptr<BusinessApi> api_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, Failure> failures_;
    std::vector<RecordedRequest> requests_;
    AnswerObserver answerObserver_;
    bool stopping_ = false;
    int port_ = 0;

    std::mutex lifecycle_;  // serialises start and stop
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
};

}  // namespace server
