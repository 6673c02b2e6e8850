/*
 * Stores the type id and gives materials without textures or leftover states empty defaults to
 * inherit.
 */
#include "render/material.h"

namespace Flarion
{

Material::Material(const CString& name, unsigned typeId)
    : PLib::PropertyOwner(name), typeId_(typeId)
{
}

Material::~Material() = default;

void Material::Restore(D3D*) const
{
}

void Material::InvalidateTexture()
{
}

void Material::InitialiseTexture(D3D*) const
{
}

} // namespace Flarion
