#include "persistence/document/relative_file_name_property_loader.h"

#include "foundation/properties/property.h"
#include "foundation/properties/relative_file_name.h"
#include "persistence/blocktext/reader.h"
#include "persistence/document/abc_load.h"

namespace Flarion
{

ABCRelativeFileNamePropertyLoader::ABCRelativeFileNamePropertyLoader()
    : ABCPropertyLoader(PLib::PropertyTypeIds::RelativeFileName)
{
}

const char* ABCRelativeFileNamePropertyLoader::GetTag() const
{
    return "RelativeFileName";
}

bool ABCRelativeFileNamePropertyLoader::Load(ABlockCreator::Reader& reader,
                                             PLib::Property& property, ABCLoad& load)
{
    if (!Serves(property) || !reader.OpenBlock(GetTag()))
        return false;
    CString relative;
    CString absolute;
    reader.ReadString("relative", relative, true);
    const bool hasAbsolute = reader.ReadString("absolute", absolute, true);

    PLib::RelativeFileName value = *static_cast<const PLib::RelativeFileName*>(property.GetData());
    const CString& document = load.GetDocumentPath();
    value.SetBaseFromFile(document, false);
    // A relative path means nothing without the document's folder: joined
    // with an empty base it would name a file beside the working directory.
    bool found = false;
    if (!relative.IsEmpty() && !document.IsEmpty())
    {
        value.SetRelative(relative, true);
        found = value.FileExists();
    }
    // With neither a file found nor an absolute path given there is nothing
    // to load: the name is kept rather than emptied.
    if (found || hasAbsolute)
    {
        if (!found)
            value.SetAbsolute(absolute, true);
        property.SetValue(&value, nullptr);
    }
    reader.LeaveBlock();
    return hasAbsolute;
}

} // namespace Flarion
