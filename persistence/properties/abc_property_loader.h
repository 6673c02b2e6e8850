#pragma once

#include "platform/export.h"

namespace ABlockCreator
{
class Reader;
}

namespace PLib
{
class Property;
}

namespace Flarion
{

class ABCLoad;

// Turns the content of a document's `Property` block into a value and sets
// it on the property. One loader serves one property type id; the loader
// factory finds it by that id.
//
// Loaders set values through Property::SetValue, so validation applies and
// the owner reacts as to an edit. Whatever they cannot read - a missing or
// damaged entry, a number that is not finite - leaves the property as it
// was. They never show messages.
class FLARX_API ABCPropertyLoader
{
public:
    explicit ABCPropertyLoader(int typeId);
    virtual ~ABCPropertyLoader();

    ABCPropertyLoader(const ABCPropertyLoader&) = delete;
    ABCPropertyLoader& operator=(const ABCPropertyLoader&) = delete;

    // Reads the value from the block the reader has just entered. False when
    // the value could not be read (the property keeps its value) or the
    // property is not of this loader's type; true once a value has been
    // offered to the property, even when its validation refused it.
    virtual bool Load(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad& load) = 0;
    // The key of the value entry; empty here.
    virtual const char* GetTag() const;

    int GetTypeId() const { return typeId_; }

protected:
    // Whether the property has a value and this loader's type id: only then
    // does its data pointer hold the value type the loader reads.
    bool Serves(const PLib::Property& property) const;

private:
    int typeId_;
};

} // namespace Flarion
