#pragma once

#include <cstdint>
#include <vector>

#include "platform/export.h"
#include "selection/undo_redo.h"

namespace PLib
{
class Property;
}

// Puts a property back to the value it had when the command was made. The
// property is not owned: whoever removes it clears the stacks first.
class FLARX_API URPropertyChangeCmd : public UndoRedo::Command
{
public:
    // Takes a copy of the current value in the property's own byte form. A
    // property that reports no data, or whose value cannot be written,
    // gives a command that does nothing.
    explicit URPropertyChangeCmd(PLib::Property* property);

    // Reads the saved value back (no validation, no begin-change, so no new
    // undo entry is recorded) and sends the owner's changed notification.
    // The inverse holds the value being replaced; null when nothing was
    // saved or the value cannot be read.
    Command* Execute() override;

    PLib::Property* GetProperty() const { return property_; }
    // The saved value's bytes; none when nothing was saved.
    const std::vector<uint8_t>& GetSavedData() const { return data_; }

private:
    PLib::Property* property_;
    std::vector<uint8_t> data_;
};
