#include "render/material.h"

namespace Flarion
{

Material::Material(const CString& name) : PLib::PropertyOwner(name)
{
}

Material::~Material() = default;

} // namespace Flarion
