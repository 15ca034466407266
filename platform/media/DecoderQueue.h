#pragma once
// Decodes off the main thread (pictures, short sounds): jobs run on a small pool of worker threads and each result
// is handed to the main run loop, where its completion runs. Each environment has its own queue, started on first
// use; its end drops the jobs not begun and joins the workers.
// activeCount() counts a job until its result is handed over on the loop, so that "no job active and nothing
// posted" means every result asked for has arrived (how tests and the test driver wait for pictures, as for the
// network).

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
class RunLoop;
}

namespace platform::media {

class DecoderQueue {
public:
    static constexpr unsigned kMaxWorkers = 2;

    DecoderQueue();
    ~DecoderQueue();
    DecoderQueue(const DecoderQueue&) = delete;
    DecoderQueue& operator=(const DecoderQueue&) = delete;

    static DecoderQueue& shared();

    // Runs `job` on a worker (it may read files and decode, and must not touch main-thread state), then
    // `completion` with its result on the main run loop.
    template <class Job, class Completion>
    void submit(Job job, Completion completion) {
        post([job = std::move(job), completion = std::move(completion)]() mutable -> Delivery {
            return [completion = std::move(completion), result = job()]() mutable { completion(std::move(result)); };
        });
    }
    // Jobs queued, running, or finished with their result not yet posted.
    std::size_t activeCount() const;

private:
    // What a job hands to the main run loop, and the job that makes it.
    using Delivery = std::function<void()>;
    using Work = std::function<Delivery()>;

    void post(Work work);
    void work();

    RunLoop& loop_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Work> tasks_;
    // Jobs not yet handed over; shared with the posted results, which may outlive the queue in the loop's queue.
    std::shared_ptr<std::atomic<std::size_t>> active_ = std::make_shared<std::atomic<std::size_t>>(0);
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace platform::media
