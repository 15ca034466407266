#include "platform/media/ImageDecoderQueue.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"

#include <algorithm>

namespace platform::media {

// The run loop is looked up now: it outlives this queue in the environment, so results can be posted to the end.
ImageDecoderQueue::ImageDecoderQueue() : loop_(RunLoop::main()) {}

ImageDecoderQueue::~ImageDecoderQueue() {
    std::deque<Task> dropped;  // destroyed outside the lock
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(tasks_);
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

ImageDecoderQueue& ImageDecoderQueue::shared() { return Environment::current().get<ImageDecoderQueue>(); }

void ImageDecoderQueue::submit(Job job, Completion completion) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back({std::move(job), std::move(completion)});
        active_->fetch_add(1);
        // A worker is added while jobs wait and the pool is not full; the workers then stay for the queue's life.
        const unsigned most = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers);
        if (workers_.size() < most && tasks_.size() > 0 && active_->load() > workers_.size())
            workers_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
}

std::size_t ImageDecoderQueue::activeCount() const { return active_->load(); }

void ImageDecoderQueue::work() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (stopping_) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        auto image = task.job();
        task.job = nullptr;
        // The job stops counting on the loop, as its result is handed over: a thread that finds none active and
        // nothing posted has every result, and one that finds it still active is woken by this post.
        loop_.async([completion = std::move(task.completion), image = std::move(image), active = active_]() mutable {
            active->fetch_sub(1);
            completion(std::move(image));
        });
    }
}

}  // namespace platform::media
