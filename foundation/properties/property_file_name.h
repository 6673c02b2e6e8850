#pragma once

#include "foundation/properties/property_cstring.h"

namespace PLib
{

// A path kept as text, edited through a file dialog. The filter has the
// dialog's form: "Description (*.ext)|*.ext|...||".
class FOUNDATION_API PropertyFileName : public PropertyCString
{
public:
    PropertyFileName(const CString& name, CString* value, uint32_t flags,
                     const CString& filter = CString());

    const CString& GetFilter() const { return filter_; }
    void SetFilter(const CString& filter) { filter_ = filter; }

private:
    CString filter_;
};

} // namespace PLib
