/*
 * Writes vector, colour and quaternion properties through one template, with T selecting both the
 * VectorEncoding and the WriteValue overload.
 */
#include "persistence/properties/vector_property_writers.h"

#include "foundation/properties/property.h"
#include "persistence/properties/value_writing.h"

namespace Flarion
{

template <typename T>
ABCVectorPropertyWriterT<T>::ABCVectorPropertyWriterT()
    : ABCPropertyWriter(VectorEncoding<T>::TypeId)
{
}

template <typename T>
void ABCVectorPropertyWriterT<T>::GetTagName(CString& tag) const
{
    tag = VectorEncoding<T>::Tag;
}

template <typename T>
bool ABCVectorPropertyWriterT<T>::Write(ABlockCreator::Writer& writer,
                                        const PLib::Property* property, ABCSave&)
{
    CString tag;
    GetTagName(tag);
    // Serves must stay on the left: it keeps the unchecked cast from running on a property of
    // another type.
    return Serves(property) && WriteValue(writer, *static_cast<const T*>(property->GetData()), tag);
}

// These match the extern declarations in the header, since the bodies are only here.
template class ABCVectorPropertyWriterT<Vector2>;
template class ABCVectorPropertyWriterT<Vector3>;
template class ABCVectorPropertyWriterT<Colour>;
template class ABCVectorPropertyWriterT<Quaternion>;

} // namespace Flarion
