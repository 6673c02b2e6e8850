// Drives the block text reader with a script taken from the input: the first
// byte says how many of the following bytes are operations, the rest is the
// document. Each operation byte picks the call (low four bits), wrap (bit 4)
// and a key or buffer size (top three bits). Buffers have exactly the size
// given, so any write past them is caught.
//
// Every string the reader hands out is also written back with the writer
// when the writer accepts it, and must then read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "persistence/blocktext/memory_input_stream.h"
#include "persistence/blocktext/reader.h"
#include "persistence/blocktext/string_output_stream.h"
#include "persistence/blocktext/writer.h"
#include "platform/cstring.h"

namespace
{

using namespace ABlockCreator;

using FuzzSupport::Check;

void CheckStringRoundTrip(std::string_view value)
{
    StringOutputStream out;
    Writer writer("  ", &out);
    if (!writer.WriteBlock("B") || !writer.WriteString("k", value) || !writer.Close())
        return;
    MemoryInputStream in(out.GetText());
    Reader reader(&in);
    CString back;
    Check(reader.OpenBlock("B") && reader.ReadString("k", back));
    Check(back.view() == value);
}

void CheckKeyRoundTrip(std::string_view key)
{
    Check(!key.empty() && key.find_first_of(" \r\n") == std::string_view::npos);
    StringOutputStream out;
    Writer writer("  ", &out);
    if (!writer.WriteInt(key, 1) || !writer.Close())
        return;
    MemoryInputStream in(out.GetText());
    Reader reader(&in);
    CString back;
    Check(reader.ReadKey(back) && back.view() == key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t scriptLength = data[0] % 64 < size - 1 ? data[0] % 64 : size - 1;
    const uint8_t* script = data + 1;
    const std::string_view text(reinterpret_cast<const char*>(data + 1 + scriptLength),
                                size - 1 - scriptLength);

    MemoryInputStream stream(text);
    Reader reader(&stream);
    CString lastKey("a");
    const char* keys[] = {"Property", "PropertyGroup", "a", "{", "}", " \r\n", ""};
    const int sizes[] = {1, 2, 3, 8, 64, 300, 16384, 5};

    for (size_t i = 0; i < scriptLength; ++i)
    {
        const uint8_t op = script[i];
        const bool wrap = (op & 0x10) != 0;
        const int choice = op >> 5;
        const std::string_view key = choice < 7 ? std::string_view(keys[choice]) : lastKey.view();
        const int bufferSize = sizes[choice];
        const std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(bufferSize)]);
        CString s;
        int ints[3];
        float floats[4];
        int n = 0;
        float f = 0.0f;
        bool b = false;
        switch (op & 0x0f)
        {
        case 0:
            if (reader.ReadKey(buffer.get(), bufferSize))
                Check(std::strlen(buffer.get()) < static_cast<size_t>(bufferSize));
            break;
        case 1:
            if (reader.ReadKey(s))
            {
                CheckKeyRoundTrip(s.view());
                lastKey = s;
            }
            break;
        case 2:
            reader.Find(key, wrap);
            break;
        case 3:
            reader.EnterBlock();
            break;
        case 4:
            reader.LeaveBlock();
            break;
        case 5:
            reader.OpenBlock(key, wrap);
            break;
        case 6:
            reader.Rewind();
            break;
        case 7:
            if (reader.StringValue(buffer.get(), bufferSize))
                Check(std::strlen(buffer.get()) < static_cast<size_t>(bufferSize));
            break;
        case 8:
            if (reader.StringValue(s))
                CheckStringRoundTrip(s.view());
            break;
        case 9:
            reader.IntValue(n);
            break;
        case 10:
            reader.FloatValue(f);
            break;
        case 11:
            if (reader.ReadString(key, buffer.get(), bufferSize, wrap))
                Check(std::strlen(buffer.get()) < static_cast<size_t>(bufferSize));
            break;
        case 12:
            reader.ReadInts(key, ints, 3, wrap);
            break;
        case 13:
            reader.ReadFloats(key, floats, 4, wrap);
            break;
        case 14:
            reader.ReadBool(key, b, wrap);
            break;
        default:
            if (reader.ReadString(key, s, wrap))
                CheckStringRoundTrip(s.view());
            reader.ReadInt(key, n, wrap);
            reader.ReadFloat(key, f, wrap);
            break;
        }
    }

    // Whatever state the script left, the rest of the document reads out and
    // every entered block can be left.
    CString key;
    while (reader.ReadKey(key))
        CheckKeyRoundTrip(key.view());
    for (int i = 0; i <= Reader::kMaxEnteredBlocks && reader.LeaveBlock(); ++i)
        while (reader.ReadKey(key))
        {
        }
    reader.Detach();
    return 0;
}
