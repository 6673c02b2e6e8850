#pragma once

#include "persistence/properties/abc_property_loader.h"

// Reads a KUID property's value from a document: `KUID 123 4567 0`, the user
// id, content id and revision. A missing entry, or one with fewer than three
// numbers, leaves the property as it was.
class ABCKUIDPropertyLoader : public Flarion::ABCPropertyLoader
{
public:
    ABCKUIDPropertyLoader();

    bool Load(ABlockCreator::Reader& reader, PLib::Property& property,
              Flarion::ABCLoad& load) override;
    const char* GetTag() const override;
};
