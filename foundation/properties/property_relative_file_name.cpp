/*
 * Adapts a value holding an absolute and a relative path to the property interface: comparison,
 * size, reset and stream form. WriteData and ReadData mirror each other, absolute path first, so a
 * change of order must be made in both. Every override that touches the value copes with a
 * property made without one.
 */
#include "foundation/properties/property_relative_file_name.h"

namespace PLib
{

PropertyRelativeFileName::PropertyRelativeFileName(const CString& name, RelativeFileName* value,
                                                   uint32_t flags, const CString& filter)
    : PropertyT<RelativeFileName>(name, value, flags, PropertyTypeIds::RelativeFileName,
                                  "RelativeFileName"),
      filter_(filter)
{
}

bool PropertyRelativeFileName::IsEqual(const Property* other) const
{
    // Must come before the cast below: GetData is untyped, and only an equal type id says what it
    // points at.
    if (!other || other->GetTypeId() != GetTypeId())
        return false;
    const RelativeFileName* mine = GetValuePtr();
    const RelativeFileName* theirs = static_cast<const RelativeFileName*>(other->GetData());
    // Differing relative or base paths do not matter here; a property without a value equals
    // nothing, not even itself.
    return mine && theirs && mine->GetAbsolute() == theirs->GetAbsolute();
}

unsigned PropertyRelativeFileName::GetDataSize() const
{
    const RelativeFileName* value = GetValuePtr();
    if (!value)
        return 8;
    // Paths of 20 and 8 characters give 36.
    return static_cast<unsigned>(value->GetAbsolute().GetLength()) +
           static_cast<unsigned>(value->GetRelative().GetLength()) + 8u;
}

void PropertyRelativeFileName::Reset()
{
    if (RelativeFileName* value = GetValuePtr())
        value->Clear();
}

bool PropertyRelativeFileName::WriteData(ByteWriter& out, PropertyError& error) const
{
    const RelativeFileName* value = GetValuePtr();
    if (value && out.WriteCountedString(value->GetAbsolute()) &&
        out.WriteCountedString(value->GetRelative()))
        return true;
    error.RecordFor(*this, "Unable to write property value for property '%s'.",
                    GetName().GetString());
    return false;
}

bool PropertyRelativeFileName::ReadData(ByteReader& in, PropertyError& error)
{
    RelativeFileName* value = GetValuePtr();
    CString absolute;
    CString relative;
    // Both paths or neither: a short buffer leaves the value as it was.
    const size_t start = in.GetPosition();
    if (!value || !in.ReadCountedString(absolute) || !in.ReadCountedString(relative))
    {
        // Rewinds even when the first string was read and only the second failed.
        in.SetPosition(start);
        error.RecordFor(*this, "Unable to read property value for property '%s'.",
                        GetName().GetString());
        return false;
    }
    // With true here, SetRelative would rebuild the absolute path from the current base and could
    // replace the one just read.
    value->SetAbsolute(absolute, false);
    value->SetRelative(relative, false);
    return true;
}

} // namespace PLib
