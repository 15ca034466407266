#pragma once
// Decodes pictures off the main thread: jobs run on a small pool of worker threads and each result is handed to
// the main run loop, where its completion runs. Each environment has its own queue, started on first use; its
// end drops the jobs not begun and joins the workers.
// activeCount() counts a job until its result is handed over on the loop, so that "no job active and nothing
// posted" means every picture asked for has arrived (how tests and the test driver wait for pictures, as for the
// network).

#include "platform/ui/graphics/Image.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
class RunLoop;
}

namespace platform::media {

class ImageDecoderQueue {
public:
    // Runs on a worker; may read files and decode, and must not touch main-thread state.
    using Job = std::function<std::shared_ptr<ui::Image>()>;
    // Runs on the main run loop with the job's result.
    using Completion = std::function<void(std::shared_ptr<ui::Image>)>;

    static constexpr unsigned kMaxWorkers = 2;

    ImageDecoderQueue();
    ~ImageDecoderQueue();
    ImageDecoderQueue(const ImageDecoderQueue&) = delete;
    ImageDecoderQueue& operator=(const ImageDecoderQueue&) = delete;

    static ImageDecoderQueue& shared();

    void submit(Job job, Completion completion);
    // Jobs queued, running, or finished with their result not yet posted.
    std::size_t activeCount() const;

private:
    struct Task {
        Job job;
        Completion completion;
    };
    void work();

    RunLoop& loop_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    // Jobs not yet handed over; shared with the posted results, which may outlive the queue in the loop's queue.
    std::shared_ptr<std::atomic<std::size_t>> active_ = std::make_shared<std::atomic<std::size_t>>(0);
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace platform::media
