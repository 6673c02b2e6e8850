#include "railixfx/content_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadContentFile(const CString& path, std::string& text)
{
    // Non-blocking, so that opening a FIFO cannot wait for a writer; the
    // descriptor is checked to be a regular file before anything is read.
    const int fd = open(path.GetString(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
              static_cast<unsigned long long>(info.st_size) <= kMaxContentFileSize;
    size_t done = 0;
    if (ok)
        text.assign(static_cast<size_t>(info.st_size), '\0');
    while (ok && done < text.size())
    {
        const ssize_t n = read(fd, text.data() + done, text.size() - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n == 0)
            break; // the file shrank while it was read
        else if (errno != EINTR)
            ok = false;
    }
    close(fd);
    if (ok)
        text.resize(done);
    return ok;
}
