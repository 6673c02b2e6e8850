#pragma once

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A FIFO for tests that a reader refuses one without waiting for a writer.
// Should the reader block in open() after all, a watchdog opens the writing
// end again and again after a grace period, so that the test ends and fails
// (WasRescued) instead of hanging.
namespace TestSupport
{

class FifoGuard
{
public:
    explicit FifoGuard(std::filesystem::path path) : path_(std::move(path))
    {
        EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0) << "cannot make a FIFO";
        watchdog_ = std::thread([this] { Watch(); });
    }
    ~FifoGuard() { Stop(); }
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Ends the watch; true when a reader had to be let go.
    bool WasRescued()
    {
        Stop();
        return rescued_;
    }

private:
    void Stop()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        finished_.notify_one();
        if (watchdog_.joinable())
            watchdog_.join();
    }

    void Watch()
    {
        std::unique_lock lock(mutex_);
        auto wait = std::chrono::milliseconds(5000);
        while (!finished_.wait_for(lock, wait, [this] { return done_; }))
        {
            rescued_ = true;
            wait = std::chrono::milliseconds(200);
            lock.unlock();
            // Succeeds only while a reader waits in open(), and lets it go.
            const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                close(fd);
            lock.lock();
        }
    }

    std::filesystem::path path_;
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    bool rescued_ = false;
    std::thread watchdog_;
};

} // namespace TestSupport
