#pragma once

#include "persistence/properties/abc_property_loader.h"
#include "persistence/properties/vector_encodings.h"

namespace Flarion
{

// The loader of a single-value vector, colour or quaternion type T, with
// the type id and key of VectorEncoding<T>. It finds its value entry by its
// key, forward from the start of the `Property` block; an entry with fewer
// numbers than the value has, or with a float that is not finite, is
// refused.
template <typename T>
class FLARX_API ABCVectorPropertyLoaderT : public ABCPropertyLoader
{
public:
    ABCVectorPropertyLoaderT();
    bool Load(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad& load) override;
    const char* GetTag() const override;
};

extern template class ABCVectorPropertyLoaderT<Vector2>;
extern template class ABCVectorPropertyLoaderT<Vector3>;
extern template class ABCVectorPropertyLoaderT<Colour>;
extern template class ABCVectorPropertyLoaderT<Quaternion>;

// `Vector2 x y`.
using ABCVector2PropertyLoader = ABCVectorPropertyLoaderT<Vector2>;
// `Vector3 x y z`.
using ABCVector3PropertyLoader = ABCVectorPropertyLoaderT<Vector3>;
// `Colour4 a r g b`: four integers, of which each gives its low byte.
using ABCColour4PropertyLoader = ABCVectorPropertyLoaderT<Colour>;
// `Quaternion x y z w`, stored as read.
using ABCQuaternionPropertyLoader = ABCVectorPropertyLoaderT<Quaternion>;

} // namespace Flarion
