#pragma once

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

// Makes every write that would take a file of this process past `bytes` fail
// (EFBIG), as a full disk would, for the life of the object. The signal the
// system sends with such a write is ignored meanwhile, so the write simply
// fails. The limit is the whole process's: keep the object's scope to the
// writes under test.
namespace TestSupport
{

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &previous_), 0);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
        EXPECT_TRUE(active_) << "cannot limit the file size";
    }
    ~FileSizeLimit()
    {
        if (active_)
            setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
    bool active_ = false;
};

} // namespace TestSupport
