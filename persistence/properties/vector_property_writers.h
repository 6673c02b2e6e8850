#pragma once

#include "persistence/properties/abc_property_writer.h"

namespace Flarion
{

// Writers of the single-value vector, colour and quaternion types: one
// entry, the key and the components.

// `Vector2 x y`.
class FLARX_API ABCVector2PropertyWriter : public ABCPropertyWriter
{
public:
    ABCVector2PropertyWriter();
    bool Write(ABlockCreator::Writer& writer, const PLib::Property* property,
               ABCSave& save) override;
    void GetTagName(CString& tag) const override;
};

// `Vector3 x y z`.
class FLARX_API ABCVector3PropertyWriter : public ABCPropertyWriter
{
public:
    ABCVector3PropertyWriter();
    bool Write(ABlockCreator::Writer& writer, const PLib::Property* property,
               ABCSave& save) override;
    void GetTagName(CString& tag) const override;
};

// `Colour4 a r g b`, each 0 to 255.
class FLARX_API ABCColour4PropertyWriter : public ABCPropertyWriter
{
public:
    ABCColour4PropertyWriter();
    bool Write(ABlockCreator::Writer& writer, const PLib::Property* property,
               ABCSave& save) override;
    void GetTagName(CString& tag) const override;
};

// `Quaternion x y z w`.
class FLARX_API ABCQuaternionPropertyWriter : public ABCPropertyWriter
{
public:
    ABCQuaternionPropertyWriter();
    bool Write(ABlockCreator::Writer& writer, const PLib::Property* property,
               ABCSave& save) override;
    void GetTagName(CString& tag) const override;
};

} // namespace Flarion
