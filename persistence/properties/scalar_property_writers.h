#pragma once

#include "persistence/properties/abc_property_writer.h"

namespace Flarion
{

// Writers of the scalar property types: one entry, the key and the value.

// `bool "true"` or `bool "false"`.
class FLARX_API ABCBoolPropertyWriter : public ABCPropertyWriter
{
public:
    ABCBoolPropertyWriter();
    bool Write(ABlockCreator::Writer& writer, const PLib::Property* property,
               ABCSave& save) override;
    void GetTagName(CString& tag) const override;
};

// `int 7`.
class FLARX_API ABCIntPropertyWriter : public ABCPropertyWriter
{
public:
    ABCIntPropertyWriter();
    bool Write(ABlockCreator::Writer& writer, const PLib::Property* property,
               ABCSave& save) override;
    void GetTagName(CString& tag) const override;

protected:
    // For the types that store a 32-bit integer under a key of their own;
    // unsigned values go out as their bits read as signed.
    ABCIntPropertyWriter(int typeId, const char* tag);

private:
    const char* tag_;
};

// `Enum 4`: the stored value, not its name.
class FLARX_API ABCEnumPropertyWriter : public ABCIntPropertyWriter
{
public:
    ABCEnumPropertyWriter();
};

// `BitFlag 5`.
class FLARX_API ABCBitFlagPropertyWriter : public ABCIntPropertyWriter
{
public:
    ABCBitFlagPropertyWriter();
};

// `float 0.500000`.
class FLARX_API ABCFloatPropertyWriter : public ABCPropertyWriter
{
public:
    ABCFloatPropertyWriter();
    bool Write(ABlockCreator::Writer& writer, const PLib::Property* property,
               ABCSave& save) override;
    void GetTagName(CString& tag) const override;
};

// `string "text"`. A text holding a double quote or a line break cannot be
// written: Write fails and writes nothing.
class FLARX_API ABCCStringPropertyWriter : public ABCPropertyWriter
{
public:
    ABCCStringPropertyWriter();
    bool Write(ABlockCreator::Writer& writer, const PLib::Property* property,
               ABCSave& save) override;
    void GetTagName(CString& tag) const override;

protected:
    // For the types that store a text under a key of their own.
    ABCCStringPropertyWriter(int typeId, const char* tag);

private:
    const char* tag_;
};

// `FileName "path"`.
class FLARX_API ABCFileNamePropertyWriter : public ABCCStringPropertyWriter
{
public:
    ABCFileNamePropertyWriter();
};

} // namespace Flarion
