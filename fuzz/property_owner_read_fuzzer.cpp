// Owner records come back from undo buffers and may come from files: reading
// any bytes must fail cleanly or succeed, and what was read must write and
// read back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tests/foundation/properties/property_test_support.h"

using namespace PLib;
using PropertyTest::ScalarOwner;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses whether the record starts with the owner name.
    const bool nameAlreadyRead = (data[0] & 1) != 0;
    ScalarOwner owner("Fuzz");
    ByteReader in(data + 1, size - 1);
    PropertyError error;
    if (!owner.ReadData(in, error, nameAlreadyRead))
    {
        if (!error.failed || error.message.IsEmpty())
            std::abort(); // a failure must say why
        return 0;
    }

    ByteWriter first;
    if (!owner.WriteData(first, error, false))
        std::abort();
    ScalarOwner copy("Copy");
    ByteReader again(first.GetData(), first.GetPosition());
    if (!copy.ReadData(again, error, false) || !again.IsAtEnd())
        std::abort();
    ByteWriter second;
    if (!copy.WriteData(second, error, false) || second.GetPosition() != first.GetPosition() ||
        std::memcmp(first.GetData(), second.GetData(), first.GetPosition()) != 0)
        std::abort();
    return 0;
}
