#pragma once

namespace PLib
{

class PropertyEditorFactoryDB;

// Registers the editors of the scalar property types, in this order:
// "bool", "float", "int", "CString", "BitFlag", "Enum", "FileName",
// "RelativeFileName".
void RegisterBuiltInEditors(PropertyEditorFactoryDB& registry);

} // namespace PLib
