#include "platform/safe_open.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{

namespace
{

bool IsAcceptable(const struct stat& info, uint64_t maxBytes)
{
    return S_ISREG(info.st_mode) && info.st_size >= 0 &&
           static_cast<uint64_t>(info.st_size) <= maxBytes;
}

// A descriptor of an acceptable file, or -1.
int OpenChecked(const char* path, uint64_t maxBytes, uint64_t* size)
{
    if (!path || !*path)
        return -1;
    // A first look by name keeps devices from being opened at all (opening
    // some has effects); the look at the open descriptor below is the one
    // that counts, as the name may have changed in between.
    struct stat info;
    if (stat(path, &info) != 0 || !IsAcceptable(info, maxBytes))
        return -1;
    // Non-blocking, so that a FIFO put there since returns at once.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &info) != 0 || !IsAcceptable(info, maxBytes) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    {
        close(fd);
        return -1;
    }
    if (size)
        *size = static_cast<uint64_t>(info.st_size);
    return fd;
}

// Reads up to `count` bytes; fewer only at the end of the file or on error.
size_t ReadFully(int fd, uint8_t* out, size_t count)
{
    size_t done = 0;
    while (done < count)
    {
        const ssize_t n = read(fd, out + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

} // namespace

void FileCloser::operator()(std::FILE* file) const
{
    if (file)
        std::fclose(file);
}

UniqueFile OpenRegularFile(const char* path, uint64_t maxBytes, uint64_t* size)
{
    const int fd = OpenChecked(path, maxBytes, size);
    if (fd < 0)
        return nullptr;
    std::FILE* file = fdopen(fd, "rb");
    if (!file)
        close(fd);
    return UniqueFile(file);
}

bool ReadRegularFile(const char* path, uint64_t maxBytes, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    uint64_t size = 0;
    const int fd = OpenChecked(path, maxBytes, &size);
    if (fd < 0)
        return false;
    bool complete = size <= SIZE_MAX;
    if (complete)
    {
        bytes.resize(static_cast<size_t>(size));
        uint8_t extra = 0;
        // One byte more than the size must not be there: a file that grew
        // since fstat is not the file that was checked.
        complete = ReadFully(fd, bytes.data(), bytes.size()) == bytes.size() &&
                   ReadFully(fd, &extra, 1) == 0;
    }
    close(fd);
    if (!complete)
        std::vector<uint8_t>().swap(bytes);
    return complete;
}

} // namespace Platform
