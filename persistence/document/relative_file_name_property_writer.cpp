/*
 * Writes a file name property as one block with two entries, the relative and the absolute path.
 * It works on a copy of the value, rebased to the document being saved.
 */
#include "persistence/document/relative_file_name_property_writer.h"

#include "foundation/properties/property.h"
#include "foundation/properties/relative_file_name.h"
#include "persistence/blocktext/writer.h"
#include "persistence/document/abc_save.h"
#include "persistence/properties/written_blocks.h"

namespace Flarion
{

ABCRelativeFileNamePropertyWriter::ABCRelativeFileNamePropertyWriter()
    : ABCPropertyWriter(PLib::PropertyTypeIds::RelativeFileName)
{
}

void ABCRelativeFileNamePropertyWriter::GetTagName(CString& tag) const
{
    tag = "RelativeFileName";
}

bool ABCRelativeFileNamePropertyWriter::Write(ABlockCreator::Writer& writer,
                                              const PLib::Property* property, ABCSave& save)
{
    if (!Serves(property))
        return false;
    // The relative form belongs to the document being written, wherever the
    // value was last loaded from or saved to.
    PLib::RelativeFileName value = *static_cast<const PLib::RelativeFileName*>(property->GetData());
    value.SetBaseFromFile(save.GetDocumentPath(), true);

    CString tag;
    GetTagName(tag);
    // Taken before the block is opened, since this is the level a failure has to return to. If the
    // relative entry is refused, the && chain stops before EndBlock and the block is still open.
    const int depth = writer.GetDepth();
    const bool ok = writer.WriteBlock(tag) && writer.WriteString("relative", value.GetRelative()) &&
                    writer.WriteString("absolute", value.GetAbsolute()) && writer.EndBlock();
    if (!ok)
        EndBlocksTo(writer, depth);
    return ok;
}

} // namespace Flarion
