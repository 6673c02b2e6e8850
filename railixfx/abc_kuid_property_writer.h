#pragma once

#include "persistence/properties/abc_property_writer.h"

// Writes a KUID property's value into a document: `KUID 123 4567 0`.
class ABCKUIDPropertyWriter : public Flarion::ABCPropertyWriter
{
public:
    ABCKUIDPropertyWriter();

    bool Write(ABlockCreator::Writer& writer, const PLib::Property* property,
               Flarion::ABCSave& save) override;
    void GetTagName(CString& tag) const override;
};
