#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/properties/properties.h"

namespace PropertyIoTest
{

// An owner with one property of every built-in type (and a float with a
// range, for validation), for the loader and writer tests and the fuzzer.
struct AllTypesOwner : PLib::PropertyOwner
{
    static constexpr const char* modeNames[] = {"Off", "Loop", "Once"};
    static constexpr uint32_t modeValues[] = {0, 1, 2};
    static constexpr const char* maskNames[] = {"X", "Y", "Z"};
    static constexpr uint32_t maskValues[] = {1, 2, 4};

    explicit AllTypesOwner(const CString& name = "Owner") : PropertyOwner(name)
    {
        AddProperty(new PLib::PropertyBool("On", &on, 0), "Scalars");
        AddProperty(new PLib::PropertyFloat("Size", &size, 0), "Scalars");
        AddProperty(new PLib::PropertyFloat("Limited", &limited, 0, 0.0f, 10.0f), "Scalars");
        AddProperty(new PLib::PropertyInt("Count", &count, 0), "Scalars");
        AddProperty(new PLib::PropertyCString("Label", &label, 0), "Scalars");
        AddProperty(new PLib::PropertyEnum("Mode", &mode, 0, 3, modeNames, modeValues), "Scalars");
        AddProperty(new PLib::PropertyBitFlag("Mask", &mask, 0, 3, maskNames, maskValues),
                    "Scalars");
        AddProperty(new PLib::PropertyFileName("File", &file, 0), "Files");
        AddProperty(new PLib::PropertyRelativeFileName("Texture", &texture, 0), "Files");
    }

    // The property of that name, which the owner has.
    PLib::Property& Get(std::string_view name) const
    {
        PLib::Property* p = FindProperty(name);
        if (!p)
            std::abort();
        return *p;
    }

    bool on = false;
    float size = 0.0f;
    float limited = 1.0f;
    int32_t count = 0;
    CString label;
    uint32_t mode = 0;
    uint32_t mask = 0;
    CString file;
    PLib::RelativeFileName texture;
};

} // namespace PropertyIoTest
