#include "railixfx/content_file.h"

#include <cstdint>
#include <vector>

#include "platform/safe_open.h"

bool ReadContentFile(const CString& path, std::string& text)
{
    std::vector<uint8_t> bytes;
    if (!Platform::ReadRegularFile(path.GetString(), kMaxContentFileSize, bytes))
        return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}
