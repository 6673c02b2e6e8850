#pragma once

#include "attrview/property_editor_factory.h"
#include "editors/property_button_editor.h"
#include "railixfx/kuid.h"

// "KUID" properties: the cell shows the owners' KUID as
// "user:content:revision" (0:0:0 when they differ), and the "..." button
// opens "KUID Edit"; the numbers chosen there go to every owner at once.
// Owners without a KUID property of that name are passed over.
class PropertyKUIDEditor : public PropertyButtonEditor
{
public:
    PropertyKUIDEditor();

    void PropertyValueAsString(CString& text) override;

    // The KUID every owner that has the property holds; 0:0:0 when they
    // differ or none has it.
    KUID GetPropertyValue() const;

protected:
    void RunDialog() override;
};

// Makes the KUID editors; registers itself under "KUID" when constructed.
// The plug-in creates one when it is loaded and, before it is unloaded,
// takes it out (PropertyEditorFactoryDB::Deregister("KUID")) and deletes
// it.
class PropertyKUIDEditorFactory : public PLib::PropertyEditorFactory
{
public:
    explicit PropertyKUIDEditorFactory(PLib::PropertyEditorFactoryDB* registry);
    PLib::PropertyEditor* Create() override;
};
