#include "platform/media/DecoderQueue.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"

#include <algorithm>

namespace platform::media {

// The run loop is looked up now: it outlives this queue in the environment, so results can be posted to the end.
DecoderQueue::DecoderQueue() : loop_(RunLoop::main()) {}

DecoderQueue::~DecoderQueue() {
    std::deque<Work> dropped;  // destroyed outside the lock
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(tasks_);
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

DecoderQueue& DecoderQueue::shared() { return Environment::current().get<DecoderQueue>(); }

void DecoderQueue::post(Work work) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(work));
        active_->fetch_add(1);
        // A worker is added while jobs wait and the pool is not full; the workers then stay for the queue's life.
        const unsigned most = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers);
        if (workers_.size() < most && active_->load() > workers_.size()) workers_.emplace_back([this] { this->work(); });
    }
    wake_.notify_one();
}

std::size_t DecoderQueue::activeCount() const { return active_->load(); }

void DecoderQueue::work() {
    for (;;) {
        Work task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (stopping_) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        Delivery delivery = task();
        task = nullptr;  // what the job held goes here, on the worker
        // The job stops counting on the loop, as its result is handed over: a thread that finds none active and
        // nothing posted has every result, and one that finds it still active is woken by this post.
        loop_.async([delivery = std::move(delivery), active = active_]() mutable {
            active->fetch_sub(1);
            delivery();
        });
    }
}

}  // namespace platform::media
