#pragma once

#include "foundation/properties/property_owner.h"
#include "platform/cstring.h"
#include "platform/export.h"

namespace Flarion
{

// The render states one draw is made with. A material is a property owner,
// so the user edits it in the property window; effects own theirs and show
// it as a child owner.
class FLARX_API Material : public PLib::PropertyOwner
{
public:
    explicit Material(const CString& name = "Material");
    ~Material() override;
};

} // namespace Flarion
