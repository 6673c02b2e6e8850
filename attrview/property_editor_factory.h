#pragma once

#include <string_view>
#include <vector>

#include "foundation/properties/property_type_name.h"
#include "platform/cstring.h"
#include "platform/export.h"

namespace PLib
{

class Property;
class PropertyEditor;
class PropertyEditorFactoryDB;

// Makes the editors of one property type name. A factory registers itself
// with its registry when constructed; the registry then owns it and deletes
// it with itself. A factory whose name was taken already stays unregistered
// (IsRegistered is false) and its creator deletes it. Plug-ins Deregister
// their factories before unloading and then delete them.
class ATTRVIEW_API PropertyEditorFactory
{
public:
    PropertyEditorFactory(PropertyEditorFactoryDB* registry, const CString& typeName);
    // A copy has the name only and is registered nowhere.
    PropertyEditorFactory(const PropertyEditorFactory& other);
    PropertyEditorFactory& operator=(const PropertyEditorFactory& other);
    // Leaves the registry when still registered.
    virtual ~PropertyEditorFactory();

    // A new editor; the caller owns it.
    virtual PropertyEditor* Create() = 0;

    const CString& GetTypeName() const { return typeName_; }
    bool IsRegistered() const { return registry_ != nullptr; }

protected:
    void SetTypeName(const CString& typeName) { typeName_ = typeName; }

private:
    friend class PropertyEditorFactoryDB;

    CString typeName_;
    PropertyEditorFactoryDB* registry_ = nullptr;
};

// The factory of one editor class under a given type name:
//     new PropertyEditorFactoryT<PropertyKUIDEditor>(&registry, "KUID");
template <typename Editor>
class PropertyEditorFactoryT : public PropertyEditorFactory
{
public:
    PropertyEditorFactoryT(PropertyEditorFactoryDB* registry, const CString& typeName)
        : PropertyEditorFactory(registry, typeName)
    {
    }
    PropertyEditor* Create() override { return new Editor; }
};

// A factory keyed by a value type: the type name is the one the value
// type's properties carry ("bool", "float", "int", "CString").
template <typename Value, typename Editor>
class ValueTypeEditorFactory : public PropertyEditorFactoryT<Editor>
{
public:
    explicit ValueTypeEditorFactory(PropertyEditorFactoryDB* registry)
        : PropertyEditorFactoryT<Editor>(registry, PropertyTypeName<Value>::value)
    {
    }
};

// The registry that maps a property's type name to the factory of its
// editor, in registration order; the first factory whose name equals the
// key exactly (case-sensitive) wins.
class ATTRVIEW_API PropertyEditorFactoryDB
{
public:
    // Empty, or with the eight built-in editors ("bool", "float", "int",
    // "CString", "BitFlag", "Enum", "FileName", "RelativeFileName", in that
    // order) when `registerBuiltIns`.
    explicit PropertyEditorFactoryDB(bool registerBuiltIns);
    // Deletes every factory still registered.
    ~PropertyEditorFactoryDB();
    PropertyEditorFactoryDB(const PropertyEditorFactoryDB&) = delete;
    PropertyEditorFactoryDB& operator=(const PropertyEditorFactoryDB&) = delete;

    // False for null, for a factory registered already, or when its name is
    // taken; otherwise appends it and takes ownership.
    bool Register(PropertyEditorFactory* factory);
    // Removes (without deleting) the first factory of that name; false when
    // there is none.
    bool Deregister(std::string_view typeName);
    bool CanCreate(std::string_view typeName) const;
    // A new editor from the first factory of that name, or null.
    PropertyEditor* Create(std::string_view typeName) const;
    // By the property's type name.
    PropertyEditor* Create(const Property& property) const;

    int GetCount() const { return static_cast<int>(factories_.size()); }
    // In registration order; null outside the range.
    PropertyEditorFactory* GetAt(int index) const;
    PropertyEditorFactory* Find(std::string_view typeName) const;

private:
    friend class PropertyEditorFactory;
    void Forget(PropertyEditorFactory* factory);

    std::vector<PropertyEditorFactory*> factories_;
};

} // namespace PLib
