#pragma once

#include "foundation/properties/property_t.h"

namespace PLib
{

// A yes/no setting, shown with its true and false texts. In the stream it is
// one byte: 0xFF for true, 0x00 for false; any non-zero byte reads as true.
class FOUNDATION_API PropertyBool : public PropertyT<bool>
{
public:
    PropertyBool(const CString& name, bool* value, uint32_t flags, const CString& trueText = "true",
                 const CString& falseText = "false");

    unsigned GetDataSize() const override { return 1; }
    void Reset() override;
    bool WriteData(ByteWriter& out, PropertyError& error) const override;
    bool ReadData(ByteReader& in, PropertyError& error) override;

    const CString& GetTrueText() const { return trueText_; }
    const CString& GetFalseText() const { return falseText_; }
    void SetTrueText(const CString& text) { trueText_ = text; }
    void SetFalseText(const CString& text) { falseText_ = text; }

private:
    CString trueText_;
    CString falseText_;
};

} // namespace PLib
