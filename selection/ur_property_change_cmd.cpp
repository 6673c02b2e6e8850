/*
 * Keeps a property's value as bytes and reads it back in Execute, which first captures the value
 * being replaced. Undo and redo are therefore the same step, run on each other's commands.
 */
#include "selection/ur_property_change_cmd.h"

#include "foundation/properties/byte_stream.h"
#include "foundation/properties/property.h"
#include "foundation/properties/property_owner.h"

URPropertyChangeCmd::URPropertyChangeCmd(PLib::Property* property) : property_(property)
{
    if (!property_)
        return;
    const unsigned size = property_->GetDataSize();
    if (size == 0)
        return;
    // A growing writer: the copy is whatever the value writes, even where the
    // size it reported falls short.
    PLib::ByteWriter out;
    out.Reserve(size);
    PLib::PropertyError error;
    if (property_->WriteData(out, error))
        data_.assign(out.GetData(), out.GetData() + out.GetPosition());
}

UndoRedo::Command* URPropertyChangeCmd::Execute()
{
    if (!property_ || data_.empty())
        return nullptr;
    // Made before ReadData overwrites the value, because the constructor copies what the property
    // holds at that moment.
    auto* inverse = new URPropertyChangeCmd(property_);
    PLib::ByteReader in(data_.data(), data_.size());
    PLib::PropertyError error;
    if (!property_->ReadData(in, error))
    {
        // The caller gets null here, so nothing else would free the inverse.
        delete inverse;
        return nullptr;
    }
    if (PLib::PropertyOwner* owner = property_->GetOwner())
        owner->SendChange(*property_);
    return inverse;
}
