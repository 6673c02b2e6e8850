#pragma once

#include "persistence/properties/abc_property_loader.h"

namespace Flarion
{

// Loaders of the single-value vector, colour and quaternion types. Each
// finds its value entry by its key, forward from the start of the
// `Property` block; an entry with fewer numbers than the value has, or with
// a float that is not finite, is refused.

// `Vector2 x y`.
class FLARX_API ABCVector2PropertyLoader : public ABCPropertyLoader
{
public:
    ABCVector2PropertyLoader();
    bool Load(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad& load) override;
    const char* GetTag() const override;
};

// `Vector3 x y z`.
class FLARX_API ABCVector3PropertyLoader : public ABCPropertyLoader
{
public:
    ABCVector3PropertyLoader();
    bool Load(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad& load) override;
    const char* GetTag() const override;
};

// `Colour4 a r g b`: four integers, of which each gives its low byte.
class FLARX_API ABCColour4PropertyLoader : public ABCPropertyLoader
{
public:
    ABCColour4PropertyLoader();
    bool Load(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad& load) override;
    const char* GetTag() const override;
};

// `Quaternion x y z w`, stored as read.
class FLARX_API ABCQuaternionPropertyLoader : public ABCPropertyLoader
{
public:
    ABCQuaternionPropertyLoader();
    bool Load(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad& load) override;
    const char* GetTag() const override;
};

} // namespace Flarion
