#pragma once

#include "persistence/properties/abc_property_loader.h"

namespace Flarion
{

// Loaders of the scalar property types. Each finds its value entry by its
// key, forward from the start of the `Property` block.

// `bool "true"`: true when the text is "true" in any case, false for any
// other text.
class FLARX_API ABCBoolPropertyLoader : public ABCPropertyLoader
{
public:
    ABCBoolPropertyLoader();
    bool Load(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad& load) override;
    const char* GetTag() const override;
};

// `int 7`. Numbers beyond the int range saturate.
class FLARX_API ABCIntPropertyLoader : public ABCPropertyLoader
{
public:
    ABCIntPropertyLoader();
    bool Load(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad& load) override;
    const char* GetTag() const override;

protected:
    // For the types that store a 32-bit integer under a key of their own.
    ABCIntPropertyLoader(int typeId, const char* tag);

private:
    const char* tag_;
};

// `Enum 4`: the stored value, not its name.
class FLARX_API ABCEnumPropertyLoader : public ABCIntPropertyLoader
{
public:
    ABCEnumPropertyLoader();
};

// `BitFlag 5`.
class FLARX_API ABCBitFlagPropertyLoader : public ABCIntPropertyLoader
{
public:
    ABCBitFlagPropertyLoader();
};

// `float 0.500000`. A value that is not finite is refused.
class FLARX_API ABCFloatPropertyLoader : public ABCPropertyLoader
{
public:
    ABCFloatPropertyLoader();
    bool Load(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad& load) override;
    const char* GetTag() const override;
};

// `string "text"`, read whole whatever its length.
class FLARX_API ABCCStringPropertyLoader : public ABCPropertyLoader
{
public:
    ABCCStringPropertyLoader();
    bool Load(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad& load) override;
    const char* GetTag() const override;

protected:
    // For the types that store a text under a key of their own.
    ABCCStringPropertyLoader(int typeId, const char* tag);

private:
    const char* tag_;
};

// `FileName "path"`.
class FLARX_API ABCFileNamePropertyLoader : public ABCCStringPropertyLoader
{
public:
    ABCFileNamePropertyLoader();
};

} // namespace Flarion
