#pragma once

#include "foundation/properties/property_owner.h"
#include "platform/cstring.h"
#include "platform/export.h"

namespace Flarion
{

class D3D;

// The render and texture-stage states one draw is made with. The draw queue
// calls Activate just before the draw and Restore just after it. A material
// is a property owner, so the user edits it in the property window and the
// document saves it; effects own theirs and show it as a child owner.
//
// The type id is a set of bits: each class adds its own to what its caller
// passes (NoTexMaterial 1, TextureMaterial 2, Texture2Material 4), and a
// derived class may pass further bits.
class FLARX_API Material : public PLib::PropertyOwner
{
public:
    explicit Material(const CString& name = "Material", unsigned typeId = 0);
    ~Material() override;

    unsigned GetTypeId() const { return typeId_; }

    // Sets the material's states on the device of `d3d`; nothing without a
    // device.
    virtual void Activate(D3D* d3d) const = 0;
    // Undoes what Activate set that the next draw must not inherit; the
    // classes here leave nothing behind.
    virtual void Restore(D3D* d3d) const;

    // Releases the material's textures; the next Activate makes them again.
    // Materials without textures have nothing to release.
    virtual void InvalidateTexture();
    // Creates the textures the material names that do not exist yet.
    virtual void InitialiseTexture(D3D* d3d) const;

private:
    unsigned typeId_;
};

} // namespace Flarion
