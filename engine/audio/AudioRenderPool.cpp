/*
 * Runs posted jobs on a few lazily started threads that share one queue, one mutex and one
 * condition variable. post() queues a job and then either starts a thread or wakes one; each
 * thread loops in run(), taking the oldest job first.
 */
#include "engine/audio/AudioRenderPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

namespace {

class Pool {
public:
    // Queued jobs are dropped, but a job already running is finished before join returns.
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void post(std::function<void()> job) {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (idle_ == 0 && threads_.size() < limit()) threads_.emplace_back([this] { run(); });
        else wake_.notify_one();
    }

    unsigned threadCount() {
        std::lock_guard lock(mutex_);
        return static_cast<unsigned>(threads_.size());
    }

private:
    static std::size_t limit() {
        // hardware_concurrency may report 0, which the lower bound turns into one thread.
        return std::clamp(std::thread::hardware_concurrency(), 1u, AudioRenderPool::MaxThreads);
    }

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (stopping_) return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            // The job runs unlocked, so others can post and take work meanwhile.
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

Pool& pool() {
    static Pool p;
    return p;
}

}  // namespace

void AudioRenderPool::post(std::function<void()> job) { pool().post(std::move(job)); }

unsigned AudioRenderPool::threadCount() { return pool().threadCount(); }

}  // namespace eng
