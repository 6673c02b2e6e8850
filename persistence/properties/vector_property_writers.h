#pragma once

#include "persistence/properties/abc_property_writer.h"
#include "persistence/properties/vector_encodings.h"

namespace Flarion
{

// The writer of a single-value vector, colour or quaternion type T, with
// the type id and key of VectorEncoding<T>: one entry, the key and the
// components.
template <typename T>
class FLARX_API ABCVectorPropertyWriterT : public ABCPropertyWriter
{
public:
    ABCVectorPropertyWriterT();
    bool Write(ABlockCreator::Writer& writer, const PLib::Property* property,
               ABCSave& save) override;
    void GetTagName(CString& tag) const override;
};

extern template class ABCVectorPropertyWriterT<Vector2>;
extern template class ABCVectorPropertyWriterT<Vector3>;
extern template class ABCVectorPropertyWriterT<Colour>;
extern template class ABCVectorPropertyWriterT<Quaternion>;

// `Vector2 x y`.
using ABCVector2PropertyWriter = ABCVectorPropertyWriterT<Vector2>;
// `Vector3 x y z`.
using ABCVector3PropertyWriter = ABCVectorPropertyWriterT<Vector3>;
// `Colour4 a r g b`, each 0 to 255.
using ABCColour4PropertyWriter = ABCVectorPropertyWriterT<Colour>;
// `Quaternion x y z w`.
using ABCQuaternionPropertyWriter = ABCVectorPropertyWriterT<Quaternion>;

} // namespace Flarion
