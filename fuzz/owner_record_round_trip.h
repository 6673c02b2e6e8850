#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/properties/byte_stream.h"
#include "foundation/properties/property_error.h"
#include "platform/cstring.h"

// Owner records come back from undo buffers and may come from files: reading
// any bytes into an `Owner` must fail cleanly or succeed, and what was read
// must write and read back to the same bytes. `check` looks at an owner that
// read successfully before it is written again. The first byte of the input
// chooses whether the record starts with the owner name.
template <typename Owner, typename Check>
int FuzzOwnerRecord(const uint8_t* data, size_t size, Check&& check)
{
    using namespace PLib;
    if (size == 0)
        return 0;
    const bool nameAlreadyRead = (data[0] & 1) != 0;
    Owner owner(CString("Fuzz"));
    ByteReader in(data + 1, size - 1);
    PropertyError error;
    if (!owner.ReadData(in, error, nameAlreadyRead))
    {
        if (!error.failed || error.message.IsEmpty())
            std::abort(); // a failure must say why
        return 0;
    }
    check(owner);

    ByteWriter first;
    if (!owner.WriteData(first, error, false))
        std::abort();
    Owner copy(CString("Copy"));
    ByteReader again(first.GetData(), first.GetPosition());
    if (!copy.ReadData(again, error, false) || !again.IsAtEnd())
        std::abort();
    ByteWriter second;
    if (!copy.WriteData(second, error, false) || second.GetPosition() != first.GetPosition() ||
        std::memcmp(first.GetData(), second.GetData(), first.GetPosition()) != 0)
        std::abort();
    return 0;
}
