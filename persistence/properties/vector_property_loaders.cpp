/*
 * Loads vector, colour and quaternion properties through one template: VectorEncoding<T> gives the
 * type id and key, and T selects the ReadValue overload.
 */
#include "persistence/properties/vector_property_loaders.h"

#include "foundation/properties/property.h"
#include "persistence/properties/value_reading.h"

namespace Flarion
{

template <typename T>
ABCVectorPropertyLoaderT<T>::ABCVectorPropertyLoaderT()
    : ABCPropertyLoader(VectorEncoding<T>::TypeId)
{
}

template <typename T>
const char* ABCVectorPropertyLoaderT<T>::GetTag() const
{
    return VectorEncoding<T>::Tag;
}

template <typename T>
bool ABCVectorPropertyLoaderT<T>::Load(ABlockCreator::Reader& reader, PLib::Property& property,
                                       ABCLoad&)
{
    if (!Serves(property))
        return false;
    // A local, so the property is set only from a complete value.
    T value{};
    if (ReadValue(reader, GetTag(), value) != ValueRead::Read)
        return false;
    property.SetValue(&value, nullptr);
    return true;
}

// Another T needs a line here, an extern one in the header and a VectorEncoding.
template class ABCVectorPropertyLoaderT<Vector2>;
template class ABCVectorPropertyLoaderT<Vector3>;
template class ABCVectorPropertyLoaderT<Colour>;
template class ABCVectorPropertyLoaderT<Quaternion>;

} // namespace Flarion
