#pragma once

#include "persistence/properties/abc_property_writer.h"

namespace Flarion
{

// Writes a relative file name as a `RelativeFileName` block holding the path
// relative to the folder of the document being written (the full path when
// there is no such path) and the full path. The property's own value is not
// changed.
class FLARX_API ABCRelativeFileNamePropertyWriter : public ABCPropertyWriter
{
public:
    ABCRelativeFileNamePropertyWriter();
    bool Write(ABlockCreator::Writer& writer, const PLib::Property* property,
               ABCSave& save) override;
    // "RelativeFileName", the block's name.
    void GetTagName(CString& tag) const override;
};

} // namespace Flarion
