#include "persistence/properties/vector_property_writers.h"

#include "foundation/math/colour.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "foundation/properties/property.h"

namespace Flarion
{

namespace
{

template <typename T>
const T& ValueOf(const PLib::Property* property)
{
    return *static_cast<const T*>(property->GetData());
}

} // namespace

ABCVector2PropertyWriter::ABCVector2PropertyWriter()
    : ABCPropertyWriter(PLib::PropertyTypeIds::Vector2)
{
}

void ABCVector2PropertyWriter::GetTagName(CString& tag) const
{
    tag = "Vector2";
}

bool ABCVector2PropertyWriter::Write(ABlockCreator::Writer& writer, const PLib::Property* property,
                                     ABCSave&)
{
    CString tag;
    GetTagName(tag);
    return Serves(property) && WriteVector2(writer, ValueOf<Vector2>(property), tag);
}

ABCVector3PropertyWriter::ABCVector3PropertyWriter()
    : ABCPropertyWriter(PLib::PropertyTypeIds::Vector3)
{
}

void ABCVector3PropertyWriter::GetTagName(CString& tag) const
{
    tag = "Vector3";
}

bool ABCVector3PropertyWriter::Write(ABlockCreator::Writer& writer, const PLib::Property* property,
                                     ABCSave&)
{
    CString tag;
    GetTagName(tag);
    return Serves(property) && WriteVector3(writer, ValueOf<Vector3>(property), tag);
}

ABCColour4PropertyWriter::ABCColour4PropertyWriter()
    : ABCPropertyWriter(PLib::PropertyTypeIds::Colour4)
{
}

void ABCColour4PropertyWriter::GetTagName(CString& tag) const
{
    tag = "Colour4";
}

bool ABCColour4PropertyWriter::Write(ABlockCreator::Writer& writer, const PLib::Property* property,
                                     ABCSave&)
{
    CString tag;
    GetTagName(tag);
    return Serves(property) && WriteColour(writer, ValueOf<Colour>(property), tag);
}

ABCQuaternionPropertyWriter::ABCQuaternionPropertyWriter()
    : ABCPropertyWriter(PLib::PropertyTypeIds::Quaternion)
{
}

void ABCQuaternionPropertyWriter::GetTagName(CString& tag) const
{
    tag = "Quaternion";
}

bool ABCQuaternionPropertyWriter::Write(ABlockCreator::Writer& writer,
                                        const PLib::Property* property, ABCSave&)
{
    CString tag;
    GetTagName(tag);
    return Serves(property) && WriteQuaternion(writer, ValueOf<Quaternion>(property), tag);
}

} // namespace Flarion
