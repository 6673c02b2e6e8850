/*
 * Keeps property editor factories in a registry, with a link in both directions: the registry's
 * vector holds the factory, and the factory's registry_ points back. Register and Forget change
 * both ends together, and each destructor relies on that link so that a factory is deleted once,
 * whichever side goes first. Duplicate checks and editor creation by type name both go through
 * Find.
 */
#include "attrview/property_editor_factory.h"

#include <algorithm>

#include "attrview/builtin_editors.h"
#include "foundation/properties/property.h"

namespace PLib
{

PropertyEditorFactory::PropertyEditorFactory(PropertyEditorFactoryDB* registry,
                                             const CString& typeName)
    : typeName_(typeName)
{
    if (registry)
        registry->Register(this);
}

PropertyEditorFactory::PropertyEditorFactory(const PropertyEditorFactory& other)
    : typeName_(other.typeName_)
{
}

PropertyEditorFactory& PropertyEditorFactory::operator=(const PropertyEditorFactory& other)
{
    // Only the name is copied; registry_ keeps its value, so a registered factory stays in its
    // registry and is found under the new name.
    typeName_ = other.typeName_;
    return *this;
}

PropertyEditorFactory::~PropertyEditorFactory()
{
    // A factory deleted while registered must not be deleted again by its
    // registry.
    if (registry_)
        registry_->Forget(this);
}

PropertyEditorFactoryDB::PropertyEditorFactoryDB(bool registerBuiltIns)
{
    factories_.reserve(16);
    if (registerBuiltIns)
        RegisterBuiltInEditors(*this);
}

PropertyEditorFactoryDB::~PropertyEditorFactoryDB()
{
    std::vector<PropertyEditorFactory*> owned;
    // Emptying factories_ and clearing each back pointer before the delete keeps the factory's
    // destructor from calling Forget on a registry that is being destroyed.
    owned.swap(factories_);
    for (PropertyEditorFactory* factory : owned)
    {
        factory->registry_ = nullptr;
        delete factory;
    }
}

bool PropertyEditorFactoryDB::Register(PropertyEditorFactory* factory)
{
    // The registry_ test also refuses a factory held by another registry, so it cannot gain a
    // second owner. Growth comes one entry early: with 15 entries and a capacity of 16, 15 + 1 >=
    // 16 reserves 32.
    if (!factory || factory->registry_ || Find(factory->GetTypeName()))
        return false;
    // Grown by 16 entries at a time.
    if (factories_.size() + 1 >= factories_.capacity())
        factories_.reserve(factories_.capacity() + 16);
    factories_.push_back(factory);
    factory->registry_ = this;
    return true;
}

bool PropertyEditorFactoryDB::Deregister(std::string_view typeName)
{
    PropertyEditorFactory* factory = Find(typeName);
    if (!factory)
        return false;
    Forget(factory);
    return true;
}

void PropertyEditorFactoryDB::Forget(PropertyEditorFactory* factory)
{
    auto it = std::find(factories_.begin(), factories_.end(), factory);
    if (it == factories_.end())
        return;
    factories_.erase(it);
    factory->registry_ = nullptr;
}

PropertyEditorFactory* PropertyEditorFactoryDB::Find(std::string_view typeName) const
{
    for (PropertyEditorFactory* factory : factories_)
        if (factory->GetTypeName().view() == typeName)
            return factory;
    return nullptr;
}

bool PropertyEditorFactoryDB::CanCreate(std::string_view typeName) const
{
    return Find(typeName) != nullptr;
}

PropertyEditor* PropertyEditorFactoryDB::Create(std::string_view typeName) const
{
    PropertyEditorFactory* factory = Find(typeName);
    return factory ? factory->Create() : nullptr;
}

PropertyEditor* PropertyEditorFactoryDB::Create(const Property& property) const
{
    return Create(property.GetTypeName().view());
}

PropertyEditorFactory* PropertyEditorFactoryDB::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return factories_[static_cast<size_t>(index)];
}

} // namespace PLib
