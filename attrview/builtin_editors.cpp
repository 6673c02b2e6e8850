#include "attrview/builtin_editors.h"

#include "attrview/property_bool_editor.h"
#include "attrview/property_edit_box_editor.h"
#include "attrview/property_editor_factory.h"
#include "attrview/property_file_name_editor.h"
#include "attrview/property_flag_enum_editor.h"

namespace PLib
{

namespace
{

// A factory registers itself and belongs to the registry from then on; one
// whose name is taken stays ours to delete.
void Keep(PropertyEditorFactory* factory)
{
    if (!factory->IsRegistered())
        delete factory;
}

} // namespace

void RegisterBuiltInEditors(PropertyEditorFactoryDB& registry)
{
    Keep(new ValueTypeEditorFactory<bool, PropertyBoolEditor>(&registry));
    Keep(new ValueTypeEditorFactory<float, PropertyFloatEditor>(&registry));
    Keep(new ValueTypeEditorFactory<int32_t, PropertyIntEditor>(&registry));
    Keep(new ValueTypeEditorFactory<CString, PropertyCStringEditor>(&registry));
    Keep(new PropertyEditorFactoryT<PropertyBitFlagEditor>(&registry, "BitFlag"));
    Keep(new PropertyEditorFactoryT<PropertyEnumEditor>(&registry, "Enum"));
    Keep(new PropertyEditorFactoryT<PropertyFileNameEditor>(&registry, "FileName"));
    Keep(new PropertyEditorFactoryT<PropertyRelativeFileNameEditor>(&registry, "RelativeFileName"));
}

} // namespace PLib
