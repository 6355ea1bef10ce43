#pragma once

#include <QRunnable>
#include <QThreadPool>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

// Work started on a thread pool of its own whose end the starter can await. Both the hand-over
// and the completion go through this group's own mutex: the task sees everything its starter
// wrote before start(), and an owner that waits here may destroy what the task used as soon
// as the wait returns.
//
// Not the global pool: a long task there (the device watch runs as long as the link) takes one
// of its few threads for good, and Qt's own work queued behind a transfer then holds up
// whoever waits for it on the GUI thread.
class TaskGroup {
public:
    TaskGroup() { pool_.setMaxThreadCount(1); }
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;
    ~TaskGroup() { wait(); }

    void start(std::function<void()> work) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++running_;
        }
        Task* task = nullptr;
        {
            std::lock_guard<std::mutex> lock(handOver());
            task = new Task(*this, std::move(work));
        }
        pool_.start(task);
    }

    // Waits until every task has ended; a negative time-out waits for ever.
    bool wait(int timeoutMs = -1) {
        std::unique_lock<std::mutex> lock(mutex_);
        auto idle = [this] { return running_ == 0; };
        if (timeoutMs < 0) {
            done_.wait(lock, idle);
            return true;
        }
        return done_.wait_for(lock, std::chrono::milliseconds(timeoutMs), idle);
    }

private:
    class Task final : public QRunnable {
    public:
        Task(TaskGroup& group, std::function<void()> work)
            : group_(group), work_(std::move(work)) {}
        void run() override {
            std::function<void()> work;
            {
                // The pool's own queue is opaque to race checkers; this lock is the
                // visible edge between the starter's writes and the task's reads.
                std::lock_guard<std::mutex> lock(handOver());
                work = std::move(work_);
            }
            work();
            std::lock_guard<std::mutex> lock(group_.mutex_);
            --group_.running_;
            group_.done_.notify_all();
        }

    private:
        TaskGroup& group_;
        std::function<void()> work_;
    };

    static std::mutex& handOver() {
        static std::mutex m;
        return m;
    }

    std::mutex mutex_;
    std::condition_variable done_;
    int running_ = 0;
    // Last, so it is destroyed first: its destructor lets queued tasks end while the members
    // they report to still exist.
    QThreadPool pool_;
};
