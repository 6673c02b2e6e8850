#pragma once

#include "platform/cstring.h"
#include "platform/export.h"

namespace ABlockCreator
{
class Writer;
}

namespace PLib
{
class Property;
}

struct Colour;
struct Quaternion;
struct Vector2;
struct Vector3;
struct Vector4;

namespace Flarion
{

class ABCSave;

// Writes a property's value into the `Property` block the document saver has
// opened. One writer serves one property type id; the writer factory finds
// it by that id.
class FLARX_API ABCPropertyWriter
{
public:
    explicit ABCPropertyWriter(int typeId);
    virtual ~ABCPropertyWriter();

    ABCPropertyWriter(const ABCPropertyWriter&) = delete;
    ABCPropertyWriter& operator=(const ABCPropertyWriter&) = delete;

    // False when anything could not be written (a text holding a double
    // quote or a line break, say), when the property is null or not of this
    // writer's type; the saver then names the property. A failed write
    // leaves every block it opened closed again.
    virtual bool Write(ABlockCreator::Writer& writer, const PLib::Property* property,
                       ABCSave& save) = 0;
    // The key of the entry (or block) the value is written under.
    virtual void GetTagName(CString& tag) const = 0;

    int GetTypeId() const { return typeId_; }

    // One entry: the key and the value in the document's encoding. Each
    // returns the block writer's result.
    // `key "true"` or `key "false"`.
    static bool WriteBool(ABlockCreator::Writer& writer, bool value, const CString& key);
    static bool WriteInt(ABlockCreator::Writer& writer, int value, const CString& key);
    static bool WriteFloat(ABlockCreator::Writer& writer, float value, const CString& key);
    // In double quotes; a text holding a double quote or a line break cannot
    // be written.
    static bool WriteString(ABlockCreator::Writer& writer, const CString& value,
                            const CString& key);
    // Four integers: alpha, red, green, blue.
    static bool WriteColour(ABlockCreator::Writer& writer, const Colour& value, const CString& key);
    // x, y, z, w.
    static bool WriteQuaternion(ABlockCreator::Writer& writer, const Quaternion& value,
                                const CString& key);
    static bool WriteVector2(ABlockCreator::Writer& writer, const Vector2& value,
                             const CString& key);
    static bool WriteVector3(ABlockCreator::Writer& writer, const Vector3& value,
                             const CString& key);
    static bool WriteVector4(ABlockCreator::Writer& writer, const Vector4& value,
                             const CString& key);

protected:
    // A property that is there and has this writer's type id: only then does
    // its data pointer hold the value type the writer writes.
    bool Serves(const PLib::Property* property) const;

private:
    int typeId_;
};

} // namespace Flarion
