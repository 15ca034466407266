#pragma once
// The one worker thread that runs every HTTP transfer through a curl multi handle. A completion runs on the worker
// thread (decoding stays off the main thread) and returns what is delivered on the caller's run loop. A cancelled
// transfer never delivers.
// The first worker loads libcurl (CurlLibrary) on its thread; when it cannot, every transfer fails with the reason.
// Each environment's worker starts on first use and is stopped and joined when its environment ends (the
// process's at exit); transfers still running then are dropped.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace platform {
class RunLoop;
}

namespace platform::net {

class TransferWorker {
public:
    // What a finished transfer hands to its caller's run loop.
    using Delivery = std::function<void()>;
    using Completion = std::function<Delivery(HttpResponse)>;
    // Takes a successful (2xx) answer's body piece by piece as it arrives, on the worker thread, with the length
    // the answer declared (-1 when it declared none). A transfer with a sink keeps no body of its own.
    using BodySink = std::function<void(std::string_view piece, std::int64_t declaredLength)>;

    // Connections open to one host at once; transfers past them wait their turn.
    static constexpr long kConnectionsPerHost = 8;

    TransferWorker();
    ~TransferWorker();
    TransferWorker(const TransferWorker&) = delete;
    TransferWorker& operator=(const TransferWorker&) = delete;

    static TransferWorker& shared();
    // The current environment's worker, for a transfer's owner to keep weakly: an owner released after the
    // worker ended (in the environment's teardown) finds it gone and has nothing left to cancel.
    static std::weak_ptr<TransferWorker> sharedWeakly();

    // Queues a transfer; returns its id (never 0). `completion` runs once on the worker thread unless cancelled,
    // after the last piece given to `sink` (when there is one); the delivery it returns runs on `loop` (which
    // outlives the transfer) unless the transfer is cancelled before it gets there.
    // The request is shared, not copied: its body may be large, and its client keeps it too.
    std::uint64_t start(RunLoop& loop, std::shared_ptr<const HttpRequest> request, Completion completion,
                        BodySink sink = nullptr);
    // Stops a queued or running transfer; its completion never runs after this returns, unless it is running
    // right now on the worker thread, and its delivery never runs.
    void cancel(std::uint64_t id);
    // Transfers queued, running, or finished with their delivery not yet run on its loop: "none active and
    // nothing posted" means every answer asked for has arrived (how tests and the test driver wait for the
    // network, as for the decoders).
    std::size_t activeCount() const;

private:
    struct Active;
    // The transfers not yet delivered nor cancelled; shared with the deliveries posted to their loops, which
    // may outlive the worker in a loop's queue.
    struct Ledger {
        mutable std::mutex mutex;
        std::set<std::uint64_t> live;
        // Takes `id` off the ledger; false when it was not there (cancelled).
        bool settle(std::uint64_t id);
    };
    struct Pending {
        std::uint64_t id = 0;
        RunLoop* loop = nullptr;
        std::shared_ptr<const HttpRequest> request;
        Completion completion;
        BodySink sink;
    };
    void run();
    // Runs a finished transfer's completion (unless it was cancelled meanwhile) and posts its delivery.
    void complete(std::uint64_t id, RunLoop& loop, const Completion& completion, HttpResponse response);
    // Fails each transfer as it comes with `reason`, until stopped: the worker without libcurl.
    void refuseAll(const std::string& reason);
    void stop();
    // Wakes the worker thread to look at its queue.
    void wake();
    mutable std::mutex mutex_;
    std::deque<Pending> pending_;
    std::vector<std::uint64_t> cancels_;
    std::shared_ptr<Ledger> ledger_ = std::make_shared<Ledger>();
    std::uint64_t nextId_ = 1;
    bool stopping_ = false;
    std::condition_variable refusalDue_;  // wakes a worker without libcurl (one with it waits in curl)
    void* multi_ = nullptr;  // CURLM*, set by the worker thread once libcurl is loaded
    std::thread thread_;
};

}  // namespace platform::net
