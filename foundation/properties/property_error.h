#pragma once

#include "platform/cstring.h"
#include "platform/export.h"

namespace PLib
{

class Property;
class PropertyOwner;

// What went wrong in a validation, a change or a stream operation. Filled in
// place by whoever fails; recording again overwrites the message. The format
// is always a literal: names and values that come from documents go in as
// arguments, never as the format.
struct FOUNDATION_API PropertyError
{
    bool failed = false;
    CString message;
    const Property* property = nullptr;
    PropertyOwner* owner = nullptr;

    // Formats the message and sets `failed`.
    void Record(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same, and remembers the property and its owner.
    void RecordFor(const Property& about, const char* format, ...)
        __attribute__((format(printf, 3, 4)));

    // Back to a fresh record.
    void Clear();

    bool IsFailed() const { return failed; }
    const CString& GetMessage() const { return message; }
};

} // namespace PLib
